// Feeds arbitrary memo texts and delimiters to the bracket extraction and the expansion.
// Positions stay inside the text, every expression is a piece of the text, and the expansion
// ends, hands each expression over once and only takes pieces out of the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "report/expressions/expression_scan.h"

namespace {

// Whether every character of 'part' occurs in 'whole' in the same order.
bool isSubsequence(std::string_view part, std::string_view whole) {
    std::size_t at = 0;
    for (char c : part) {
        at = whole.find(c, at);
        if (at == std::string_view::npos) return false;
        ++at;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // Byte 0: lengths of the two delimiters; byte 1: the start position.
    const std::size_t openLength = data[0] & 3;
    const std::size_t closeLength = 1 + (data[0] >> 2 & 1);
    if (size < 2 + openLength + closeLength) return 0;
    const char* chars = reinterpret_cast<const char*>(data + 2);
    const std::string open(chars, openLength);
    const std::string close(chars + openLength, closeLength);
    const std::string s(chars + openLength + closeLength, size - 2 - openLength - closeLength);
    // The replacement marks where an expression was; a text that holds it already is skipped.
    constexpr char kMark = '\x01';
    if (s.find(kMark) != std::string::npos || open.find(kMark) != std::string::npos) return 0;

    if (!s.empty()) {
        const std::size_t start = 1 + data[1] % s.size();  // positions count from 1
        const report::Extracted x = report::extractExpression(s, open, close, start);
        if (x.start < start || x.start > s.size() || x.end < x.start) std::abort();
        if (s.find(x.expression) == std::string::npos) std::abort();
        if (x.expression.size() > s.size() - (x.start - 1)) std::abort();
    }

    std::string expanded = s;
    std::size_t calls = 0;
    const bool found = report::expandExpressions(expanded, open, close, [&](const std::string& e) {
        ++calls;
        if (s.find(e) == std::string::npos) std::abort();
        return std::string(1, kMark);
    });
    if (found != (!open.empty() && s.find(open) != std::string::npos)) std::abort();
    std::string rest;
    std::size_t marks = 0;
    for (char c : expanded) {
        if (c == kMark)
            ++marks;
        else
            rest += c;
    }
    if (marks != calls || !isSubsequence(rest, s)) std::abort();
    if (!found && expanded != s) std::abort();
    return 0;
}
