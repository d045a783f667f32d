// Report values: what scripts, expressions, variables and the variable callback pass around.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace report {

// The callback leaves a value Unassigned for a name it does not answer; Null is a
// real answer (it prints as nothing).
struct Unassigned {
    bool operator==(const Unassigned&) const = default;
};
struct Null {
    bool operator==(const Null&) const = default;
};
// Days since 30 December 1899, the fraction being the time of day.
struct DateTime {
    double days = 0;
    bool operator==(const DateTime&) const = default;
};

using Value = std::variant<Unassigned, Null, std::string, std::int64_t, double, DateTime, bool>;

inline bool isUnassigned(const Value& v) {
    return std::holds_alternative<Unassigned>(v);
}
inline bool isNull(const Value& v) {
    return std::holds_alternative<Null>(v);
}

}  // namespace report
