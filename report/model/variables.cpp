/*
 * Keeps named values in insertion order and error texts in sorted order, both matched without
 * regard to letter case. Variables finds a name by a linear scan through indexOf, while ErrorList
 * places each text by binary search, so its list must stay sorted by the case-blind comparison
 * that add uses.
 */
#include "report/model/variables.h"

#include <algorithm>

#include "report/model/component.h"
#include "text/ascii.h"

namespace report {

int Variables::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (text::equalIgnoringCase(items_[i].name, name)) return static_cast<int>(i);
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

void ErrorList::add(const std::string& text) {
    auto it = std::lower_bound(
        lines_.begin(), lines_.end(), text,
        [](const std::string& a, const std::string& b) { return text::compareIgnoringCase(a, b) < 0; });
    // A text equal apart from case to one already kept is dropped, so adding "Error" after "error"
    // keeps only "error".
    if (it != lines_.end() && text::compareIgnoringCase(*it, text) == 0) return;
    lines_.insert(it, text);
}

bool ErrorList::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return text::compareIgnoringCase(l, text) == 0; });
}

void ErrorList::setLines(const std::vector<std::string>& lines) {
    lines_.clear();
    // Going through add sorts the given lines and drops their case-blind duplicates.
    for (const std::string& l : lines) add(l);
}

}  // namespace report
