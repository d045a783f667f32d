// Property values as the object text stores them: numbers in their shortest form, binary
// data as hexadecimal digits, and the comparison of two objects' stored values. The
// serializer and the model's own difference texts share them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace report {

class Persistent;

// Text of a floating-point property value as stored: the shortest form that reads back
// to the same value, "." as decimal separator.
std::string storedFloat(double v);
// The same text written into buf (at least 32 characters); returns its end.
char* formatFloat(char* buf, double v);
// Floating-point text with "," or "." as decimal separator, spaces ignored.
// Throws ReportError when it is not a number.
double parseFloat(std::string_view s);
// Throws ReportError when it is not an integer.
std::int64_t parseInteger(std::string_view s);
// The bytes of stored binary data ("PropData"); throws ReportError for bad digits.
std::string propDataFromHex(std::string_view hex);

// True when a and b have the same class and every stored property (and the stored data)
// has the same value, so that the object text of both is the same; found without writing.
bool sameStoredValues(const Persistent& a, const Persistent& b);

}  // namespace report
