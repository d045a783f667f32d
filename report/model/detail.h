// Helpers shared by the model's own sources: common property entries and the writing of
// difference pairs. Not for use outside report/model.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "report/model/persistent.h"

namespace report {

Property visibleProperty();
Property fontProperty();
Property parentFontProperty();

namespace diff {
bool floatDiffers(double a, double b);
void pair(std::string& out, std::string_view name, std::string_view value);
void floatPair(std::string& out, std::string_view name, double v, double src);
void intPair(std::string& out, std::string_view name, std::int64_t v, std::int64_t src);
void boolPair(std::string& out, std::string_view name, bool v, bool src);
void textPair(std::string& out, std::string_view name, const std::string& v, const std::string& src);
}  // namespace diff

}  // namespace report

namespace report::detail {
PropertyList viewProperties(const PropertyList& base, bool brushStyle, bool color);
// Moves the named entries, in the order given, to the end of the list: a class that
// publishes inherited properties again lists them after its own.
void moveToEnd(PropertyList& list, std::initializer_list<std::string_view> names);
}  // namespace report::detail
