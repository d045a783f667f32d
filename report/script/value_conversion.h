// Conversions between report values (text, numbers, dates, Booleans) as expressions and
// the script engine need them. Text is Windows-1250 bytes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "report/script/value.h"

namespace report {

DateTime makeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0);
DateTime currentDateTime();  // local wall-clock time

struct DateParts {
    int year, month, day, hour, minute, second, millisecond, dayOfWeek;  // dayOfWeek: 1 = Sunday
};
DateParts splitDateTime(DateTime value);

inline bool isString(const Value& v) {
    return std::holds_alternative<std::string>(v);
}
bool isNumeric(const Value& v);  // integer, floating point or date-time

// The separators and pictures that text conversions follow. The application fills them
// from the user's locale at start; the defaults are neutral.
struct FormatSettings {
    char decimalSeparator = '.';
    char thousandSeparator = ',';
    char dateSeparator = '.';
    char timeSeparator = ':';
    std::string shortDateFormat = "yyyy/mm/dd";
    std::string longTimeFormat = "hh:nn:ss";
};
FormatSettings& formatSettings();

// Raised when a value cannot be converted to the type an operation needs.
class ValueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The usual value-to-text conversion: strings unchanged, numbers in the locale's decimal
// form, date-times by the short date (and the time when it is not midnight), Booleans as
// "True"/"False", unassigned and Null as the empty text.
std::string toText(const Value& v);
double toDouble(const Value& v);
std::int64_t toInteger(const Value& v);
bool toBool(const Value& v);
DateTime toDateTime(const Value& v);

std::string floatToText(double value, char decimalSeparator);
// Date-time picture: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz c,
// '/' and ':' for the locale's separators, quoted literals.
std::string formatDateTime(std::string_view picture, DateTime value);

// Equality as the script's "=" sees it: numbers by value, texts byte-wise.
bool valuesEqual(const Value& a, const Value& b);

}  // namespace report
