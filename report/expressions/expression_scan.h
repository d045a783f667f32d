// Finding bracketed expressions in text: the delimiters of a memo, the extraction of one
// expression (quotes and nesting respected) and the scan that replaces each expression
// by its value. Positions count characters from 1, as the memo text is addressed.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace report {

struct Delimiters {
    std::string open;
    std::string close;
};

// "[,]" gives "[" and "]"; the text is split at its first comma and the closing part is
// cut to 255 characters. Without a comma the opening delimiter is empty, which turns
// expansion off.
Delimiters splitDelimiters(std::string_view expressionDelimiters);

struct Extracted {
    std::string expression;  // the text between the delimiters
    std::size_t start;       // position of the opening delimiter (may move forward)
    std::size_t end;         // last position of the closing delimiter; equals start when none
};

// Extracts the expression whose opening delimiter is at or after 'start'. Delimiters
// inside quoted strings do not count and nested pairs are balanced; an opening delimiter
// without its closing one takes the text up to the last character.
Extracted extractExpression(std::string_view s, std::string_view open, std::string_view close,
                            std::size_t start);

// Replaces every expression of s by expand(expression) and returns whether s contained
// the opening delimiter at all. Replacements are not scanned again, so delimiters inside a
// value stay as they are.
bool expandExpressions(std::string& s, std::string_view open, std::string_view close,
                       const std::function<std::string(const std::string&)>& expand);

}  // namespace report
