// Property values as the object text stores them: numbers, and binary data as hexadecimal digits.
#include <charconv>

#include "report/model/report_error.h"
#include "report/model/xml_serializer.h"

namespace report {

std::string storedFloat(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

double parseFloat(std::string_view s) {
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

void appendHex(std::string& out, std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    const std::size_t start = out.size();
    out.resize(start + bytes.size() * 2);
    char* to = out.data() + start;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *to++ = digits[b >> 4];
        *to++ = digits[b & 15];
    }
}

std::string bytesToHex(std::string_view bytes) {
    std::string out;
    appendHex(out, bytes);
    return out;
}

std::string hexToBytes(std::string_view hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) throw ReportError("Invalid binary data");
    std::string out(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) throw ReportError("Invalid binary data");
        out[i] = static_cast<char>(hi * 16 + lo);
    }
    return out;
}

}  // namespace report
