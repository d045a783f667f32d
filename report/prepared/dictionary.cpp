#include "report/prepared/dictionary.h"

#include <algorithm>
#include <iterator>

#include "text/ascii.h"

namespace report {

namespace {

unsigned char lowerKeyLetter(char c) {
    return static_cast<unsigned char>(text::lowerAscii(c));
}

// The number of a key made of one character and a number written without leading zeros
// (the form nextKey produces), or 0 for any other key. Longer numbers than nine digits
// are never reached by counting and are left out.
long keyNumber(std::string_view key) {
    if (key.size() < 2 || key.size() > 10 || key[1] < '1' || key[1] > '9') return 0;
    long n = 0;
    for (std::size_t i = 1; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return 0;
        n = n * 10 + (key[i] - '0');
    }
    return n;
}

}  // namespace

bool Dictionary::KeyLess::operator()(std::string_view a, std::string_view b) const {
    return text::compareIgnoringCase(a, b) < 0;
}

void Dictionary::clear() {
    names_.clear();
    sourceNames_.clear();
    numbers_.clear();
}

bool Dictionary::hasKey(std::string_view key) const {
    return source(key) != nullptr;
}

void Dictionary::add(const std::string& key, const std::string& sourceName, Component* source) {
    sourceNames_.emplace_back(sourceName, source);
    // In front of any equal key, so that lookups find the newest one.
    names_.emplace_hint(names_.lower_bound(key), key, sourceNames_.size() - 1);
    // A key counts as used while its newest entry names an object.
    if (const long n = keyNumber(key)) {
        if (source)
            addNumber(lowerKeyLetter(key[0]), n);
        else
            removeNumber(lowerKeyLetter(key[0]), n);
    }
}

Component* Dictionary::source(std::string_view key) const {
    auto it = names_.lower_bound(key);
    if (it == names_.end() || KeyLess{}(key, it->first)) return nullptr;
    return sourceNames_[it->second].second;
}

std::vector<std::pair<std::string, std::string>> Dictionary::sortedNames() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(names_.size());
    for (const auto& [key, index] : names_) out.emplace_back(key, sourceNames_[index].first);
    return out;
}

bool Dictionary::hasNumber(unsigned char letter, long n) const {
    return firstFreeNumber(letter, n) != n;
}

long Dictionary::firstFreeNumber(unsigned char letter, long n) const {
    auto runs = numbers_.find(letter);
    if (runs == numbers_.end()) return n;
    auto after = runs->second.upper_bound(n);  // the first run starting above n
    if (after == runs->second.begin()) return n;
    const auto& [first, last] = *std::prev(after);
    return n <= last ? last + 1 : n;
}

void Dictionary::addNumber(unsigned char letter, long n) {
    std::map<long, long>& runs = numbers_[letter];
    auto after = runs.upper_bound(n);
    if (after != runs.begin()) {
        auto before = std::prev(after);
        if (n <= before->second) return;  // already in use
        if (n == before->second + 1) {
            before->second = n;
            if (after != runs.end() && after->first == n + 1) {
                before->second = after->second;
                runs.erase(after);
            }
            return;
        }
    }
    if (after != runs.end() && after->first == n + 1) {
        const long last = after->second;
        runs.erase(after);
        runs.emplace(n, last);
        return;
    }
    runs.emplace(n, n);
}

void Dictionary::removeNumber(unsigned char letter, long n) {
    auto letterRuns = numbers_.find(letter);
    if (letterRuns == numbers_.end()) return;
    std::map<long, long>& runs = letterRuns->second;
    auto after = runs.upper_bound(n);
    if (after == runs.begin()) return;
    auto run = std::prev(after);
    const auto [first, last] = *run;
    if (n > last) return;
    runs.erase(run);
    if (first < n) runs.emplace(first, n - 1);
    if (n < last) runs.emplace(n + 1, last);
}

std::string Dictionary::nextKey(char letter) const {
    const unsigned char lower = lowerKeyLetter(letter);
    long n = 10000;
    while (n > 1 && !hasNumber(lower, n)) n /= 2;
    return std::string(1, letter) + std::to_string(firstFreeNumber(lower, n));
}

}  // namespace report
