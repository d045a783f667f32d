// Turning an expression's value into the text a memo prints: the memo's display format
// or the format written after " #" inside the brackets ("[Sum #N%2,2f]").
#pragma once

#include <string>
#include <string_view>

#include "report/model/font.h"
#include "report/script/value.h"

namespace report {

struct ValueFormat {
    FormatKind kind = FormatKind::fkText;
    std::string formatStr;
    std::string decimalSeparator;
};

struct SplitExpression {
    std::string expression;
    bool hasFormat = false;  // false: the memo's display format applies
    ValueFormat format;
};

// Splits "expr #Kformat" at the first " #". A suffix without a format letter counts as no
// format at all.
SplitExpression splitFormatSuffix(const std::string& e);

// Null gives the empty text; a value the format cannot take is printed as plain text.
std::string formatValue(const Value& value, const ValueFormat& format);

// Number pictures: sections "positive;negative;zero", digits '0' and '#', '.' for the
// decimal point, ',' for grouping, quoted literals. Throws ValueError for a bad picture.
std::string formatNumberPicture(std::string_view picture, double value);

// One printf-style conversion (%[-][width][.precision] d f e g n m x s) applied to one
// number; anything else throws ValueError. Parsed here rather than handed to the C
// library, so a stored format can never read arguments that are not there.
std::string formatPrintf(std::string_view format, double value);

}  // namespace report
