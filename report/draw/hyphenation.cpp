/*
 * Finds allowed hyphen positions in a word by sorting its bytes into two fixed tables. A break may
 * follow a byte only if both sides keep at least two bytes and a table vowel. hyphenateWord maps
 * the word through upper so it is matched against the tables, then picks the last allowed position
 * that still fits on the line. The tables hold only bytes of 0xA8 and above, so a word of plain
 * ASCII letters gets no hyphen points.
 */
#include "report/draw/hyphenation.h"

#include <string>

namespace report {
namespace {

bool isVowel(unsigned char c) {
    switch (c) {
        case 0xC0:
        case 0xC5:
        case 0xA8:
        case 0xC8:
        case 0xCE:
        case 0xD3:
        case 0xDB:
        case 0xDD:
        case 0xDE:
        case 0xDF:
            return true;
        default:
            return false;
    }
}

bool isConsonant(unsigned char c) {
    switch (c) {
        case 0xC1:
        case 0xC2:
        case 0xC3:
        case 0xC4:
        case 0xC6:
        case 0xC7:
        case 0xC9:
        case 0xCA:
        case 0xCB:
        case 0xCC:
        case 0xCD:
        case 0xCF:
        case 0xD0:
        case 0xD1:
        case 0xD2:
        case 0xD4:
        case 0xD5:
        case 0xD6:
        case 0xD7:
        case 0xD8:
        case 0xD9:
        case 0xDC:
        case 0xDA:
            return true;
        default:
            return false;
    }
}

bool hasVowel(std::string_view s) {
    for (char c : s)
        if (isVowel(static_cast<unsigned char>(c))) return true;
    return false;
}

// Upper case of a Windows-1250 byte (the program's code page).
unsigned char upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A:
        case 0x9C:
        case 0x9D:
        case 0x9E:
        case 0x9F:
            return static_cast<unsigned char>(c - 16);
        case 0xB3:
            return 0xA3;
        case 0xB9:
            return 0xA5;
        case 0xBE:
            return 0xBC;
        case 0xBF:
            return 0xAF;
        default:
            return c;
    }
}

}  // namespace

std::vector<std::size_t> hyphenPoints(std::string_view w) {
    std::vector<std::size_t> points;
    const std::size_t n = w.size();
    // A break needs two bytes on each side, which takes at least four.
    if (n < 4) return points;
    // p is 1-based, so a point p means a break between w[p - 1] and w[p].
    auto at = [&](std::size_t p) { return static_cast<unsigned char>(w[p - 1]); };  // 1-based
    for (std::size_t p = 1; p <= n; ++p) {
        const unsigned char c = at(p);
        bool candidate = false;
        if (isConsonant(c)) {
            // A consonant is a candidate unless a vowel or one of the two listed bytes follows it.
            // The last byte always passes here but fails the length check below.
            candidate = !(p < n && (isVowel(at(p + 1)) || at(p + 1) == 0xDA || at(p + 1) == 0xDC));
        } else if (isVowel(c)) {
            candidate = !(p < n && at(p + 1) == 0xC9);
            // A vowel followed by a doubled consonant and then a vowel gets no break after it. The
            // consonant rule may still allow a break between the doubled pair. p + 2 < n keeps
            // at(p + 3) inside the word.
            if (candidate && p + 2 < n && at(p + 1) == at(p + 2) && isConsonant(at(p + 1)) &&
                isVowel(at(p + 3)))
                candidate = false;
        }
        if (!candidate) continue;
        const std::string_view head = w.substr(0, p), tail = w.substr(p);
        // Example: in a six-byte word, only p = 2, 3 or 4 can pass, and only if both halves
        // contain a table vowel.
        if (head.size() >= 2 && tail.size() >= 2 && hasVowel(head) && hasVowel(tail)) points.push_back(p);
    }
    return points;
}

std::size_t hyphenateWord(std::string_view t, std::size_t from, std::size_t k) {
    // k at or before from means no letter fits, and from at or past the end means there is no
    // word; both return 0.
    if (from >= t.size() || k <= from) return 0;
    // The search for the word's end starts at k, so separators between from and k stay inside the
    // word.
    std::size_t end = t.find_first_of(" .,-;", k);
    if (end == std::string_view::npos) end = t.size();
    std::string word(t.substr(from, end - from));
    for (char& c : word) c = static_cast<char>(upper(static_cast<unsigned char>(c)));
    std::size_t chosen = 0;
    for (std::size_t p : hyphenPoints(word))
        if (p < k - from) chosen = p;
    return chosen;
}

}  // namespace report
