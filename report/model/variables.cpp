#include "report/model/variables.h"

#include <algorithm>

#include "report/model/component.h"

namespace report {

int Variables::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (sameTextIgnoringCase(items_[i].name, name)) return static_cast<int>(i);
    return -1;
}

Value Variables::value(std::string_view name) const {
    int i = indexOf(name);
    return i < 0 ? Value{Null{}} : items_[static_cast<std::size_t>(i)].value;
}

void Variables::setValue(std::string_view name, Value value) {
    int i = indexOf(name);
    if (i < 0)
        items_.push_back({std::string(name), std::move(value)});
    else
        items_[static_cast<std::size_t>(i)].value = std::move(value);
}

namespace {

unsigned char lower(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + 32) : u;
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (lower(a[i]) != lower(b[i])) return lower(a[i]) < lower(b[i]) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

void ErrorList::add(const std::string& text) {
    auto it = std::lower_bound(
        lines_.begin(), lines_.end(), text,
        [](const std::string& a, const std::string& b) { return compareIgnoringCase(a, b) < 0; });
    if (it != lines_.end() && compareIgnoringCase(*it, text) == 0) return;
    lines_.insert(it, text);
}

bool ErrorList::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return compareIgnoringCase(l, text) == 0; });
}

void ErrorList::setLines(const std::vector<std::string>& lines) {
    lines_.clear();
    for (const std::string& l : lines) add(l);
}

}  // namespace report
