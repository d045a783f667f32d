/*
 * Turns typed page choices into one flag per existing page and answers whether a page number is
 * chosen.
 */
#include "report/print/page_numbers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "report/model/report_error.h"
#include "report/model/xml_serializer.h"

namespace report {

namespace {

// The integer conversion of the typed items: plain decimal with an optional "+", within
// the range of a 32-bit integer.
int toInt(const std::string& item) {
    // Values outside the int range throw here, so the range arithmetic below works on ints only.
    const std::int64_t v = parseInteger(item);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw ReportError("'" + item + "' is not a valid integer value");
    return static_cast<int>(v);
}

}  // namespace

PageSelection PageSelection::parse(const std::string& text, int pageCount) {
    PageSelection result;
    std::string s;
    // Blanks are dropped anywhere, so "1 - 3" reads as "1-3".
    for (char c : text) {
        if (c != ' ') s += c;
    }
    if (s.empty()) return result;
    // A trailing "-" gets the page count appended: "5-" with 12 pages becomes "5-12".
    if (s.back() == '-') s += std::to_string(pageCount);
    // The appended comma ends the last item like every other, so the loop below closes it.
    s += ',';

    result.restricted_ = true;
    // A restricted selection starts with no page set; a negative page count gives an empty vector.
    result.pages_.assign(static_cast<std::size_t>(std::max(pageCount, 0)), false);
    const auto add = [&](std::int64_t from, std::int64_t to) {
        // Clamping to 1..pageCount keeps the writes inside pages_: "0-3" with 2 pages sets pages 1
        // and 2, and a start past the end sets nothing.
        from = std::max<std::int64_t>(from, 1);
        to = std::min<std::int64_t>(to, pageCount);
        for (std::int64_t n = from; n <= to; ++n) result.pages_[static_cast<std::size_t>(n - 1)] = true;
    };

    std::size_t itemStart = 0;
    bool range = false;
    int rangeStart = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '-') {
            rangeStart = toInt(s.substr(itemStart, i - itemStart));
            range = true;
            itemStart = i + 1;
        } else if (s[i] == ',') {
            // A comma closes the item: after a "-" it is the range end, otherwise a single page
            // added as the range n..n.
            const int n = toInt(s.substr(itemStart, i - itemStart));
            if (range)
                add(rangeStart, n);
            else
                add(n, n);
            range = false;
            itemStart = i + 1;
        }
    }
    return result;
}

bool PageSelection::contains(int pageNumber) const {
    // Without a restriction every number is accepted, even 0 or one past the page count.
    if (!restricted_) return true;
    return pageNumber >= 1 && static_cast<std::size_t>(pageNumber) <= pages_.size() &&
           pages_[static_cast<std::size_t>(pageNumber - 1)];
}

}  // namespace report
