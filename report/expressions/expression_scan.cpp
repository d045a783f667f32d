/*
 * Finds delimited expressions in text and replaces each with its expanded text, counting positions
 * from 1 throughout. splitDelimiters turns a memo's delimiter setting into open and close strings.
 * extractExpression walks forward from a start position, tracking quotes and nesting depth.
 * expandExpressions repeats that walk, erasing each expression with its delimiters and inserting
 * the replacement in the same place.
 */
#include "report/expressions/expression_scan.h"

namespace report {
namespace {

// Whether the text at 1-based position pos starts with what.
bool startsAt(std::string_view s, std::size_t pos, std::string_view what) {
    // pos - 1 may equal the size; the rest is then empty and only an empty 'what' matches.
    return pos >= 1 && pos - 1 <= s.size() && s.substr(pos - 1).starts_with(what);
}

}  // namespace

Delimiters splitDelimiters(std::string_view d) {
    const std::size_t comma = d.find(',');
    // Without a comma the whole text, cut to 255 characters, becomes the closing delimiter.
    if (comma == std::string_view::npos) return {{}, std::string(d.substr(0, 255))};
    return {std::string(d.substr(0, comma)), std::string(d.substr(comma + 1, 255))};
}

Extracted extractExpression(std::string_view s, std::string_view open, std::string_view close,
                            std::size_t i) {
    std::size_t j = i;
    // A start beyond the text gives start and end equal, which means no expression.
    if (s.empty() || s.size() < j) return {{}, i, i};
    int depth = 0;
    bool outsideDouble = true;
    bool outsideSingle = true;
    for (;;) {
        if (outsideDouble && outsideSingle) {
            if (startsAt(s, j, open)) {
                if (depth == 0) i = j;
                ++depth;
            } else if (startsAt(s, j, close)) {
                --depth;
            }
        }
        const char c = s[j - 1];
        // A double quote toggles only outside single quotes and the other way round, so an
        // apostrophe inside double quotes does not open a single-quoted run.
        if (outsideSingle && c == '"') outsideDouble = !outsideDouble;
        if (outsideDouble && c == '\'') outsideSingle = !outsideSingle;
        // Stops once the pair that opened closes. For "[a[b]c]" from 1, depth goes 1, 2, 1, 0 and
        // j stops at 7 on the final ']'.
        if (depth == 0 || j == s.size()) break;
        ++j;
    }
    Extracted r{{}, i, j};
    const std::size_t from = i + open.size();  // 1-based
    // For "[a[b]c]" the expression is "a[b]c" (from 2, length 5) and end is 7.
    if (j > from && from >= 1) r.expression = std::string(s.substr(from - 1, j - from));
    if (i != j) r.end = j + close.size() - 1;
    return r;
}

bool expandExpressions(std::string& s, std::string_view open, std::string_view close,
                       const std::function<std::string(const std::string&)>& expand) {
    if (open.empty() || s.find(open) == std::string::npos) return false;
    std::size_t i = 1;
    for (;;) {
        while (i < s.size() && !startsAt(s, i, open)) ++i;
        Extracted x = extractExpression(s, open, close, i);
        i = x.start;
        std::size_t j = x.end;
        if (j != i) {
            // An unbalanced delimiter near the end can reach past the text; clamp it.
            const std::size_t last = std::min(j, s.size());
            // Erases from the opening delimiter through the closing one, then inserts the value at
            // the same place.
            s.erase(i - 1, last - i + 1);
            const std::string r = expand(x.expression);
            s.insert(i - 1, r);
            // Moves i past the inserted text, so the scan resumes after it and never rescans the
            // value; j = 0 keeps the loop going.
            i += r.size();
            j = 0;
        }
        // The loop ends when the last extraction found no pair, that is, when start and end
        // coincide.
        if (i == j) return true;
    }
}

}  // namespace report
