#include "report/model/stored_values.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "report/model/report_error.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {

char* formatFloat(char* buf, double v) {
    // A whole number below 100000 has no shorter form than its digits, so the shortest
    // form is those digits; the integer conversion gives them much faster. Negative zero
    // keeps its sign through the general conversion.
    if (v > -100000.0 && v < 100000.0 && v == static_cast<double>(static_cast<int>(v)) &&
        !(v == 0.0 && std::signbit(v)))
        return std::to_chars(buf, buf + 32, static_cast<int>(v)).ptr;
    return std::to_chars(buf, buf + 32, v).ptr;
}

std::string storedFloat(double v) {
    char buf[32];
    return std::string(buf, formatFloat(buf, v));
}

// The two conversion messages keep their established wording: the zoom box and the print
// dialog show exactly these texts, as the cipher shows its two.
double parseFloat(std::string_view s) {
    if (!s.empty() && s.find_first_of(" ,+") == std::string_view::npos) {
        // Nothing to clean: read it in place.
        double v = 0;
        auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        if (res.ec != std::errc() || res.ptr != s.data() + s.size())
            throw ReportError("'" + std::string(s) + "' is not a valid floating point value");
        return v;
    }
    std::string clean;
    for (char c : s) {
        if (c == ' ') continue;
        clean += c == ',' ? '.' : c;
    }
    if (!clean.empty() && clean[0] == '+') clean.erase(0, 1);
    double v = 0;
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    if (clean.empty() || res.ec != std::errc() || res.ptr != clean.data() + clean.size())
        throw ReportError("'" + std::string(s) + "' is not a valid floating point value");
    return v;
}

std::int64_t parseInteger(std::string_view s) {
    std::string_view t = s;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int64_t v = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size())
        throw ReportError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

std::string propDataFromHex(std::string_view hex) {
    std::optional<std::string> bytes = text::fromHex(hex);
    if (!bytes) throw ReportError(text::cp1250("Hibás bináris adat"));
    return std::move(*bytes);
}

}  // namespace report
