/*
 * Byte-level ASCII helpers that fold only A-Z and a-z and leave all other bytes as they are,
 * compare and trim by unsigned byte value, and convert bytes to and from upper-case hex digits;
 * toHex and fromHex are inverses for any byte string.
 */
#include "text/ascii.h"

namespace text {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upperAscii(c);
    return out;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // Unequal lengths give false at once, without comparing the bytes.
    return a.size() == b.size() && compareIgnoringCase(a, b) == 0;
}

// Bytes are cast to unsigned char so that bytes above 127 order after ASCII. When one string is a
// prefix of the other, the shorter comes first: "memo" against "memo1" matches for 4 bytes and
// then gives -1.
int compareIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(lowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(lowerAscii(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string_view trimmed(std::string_view s) {
    // Every byte up to ' ' counts as blank, so control characters go too, while 0xA0 stays; the
    // result is a view into s and needs s to outlive it.
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

void appendHex(std::string& out, std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    const std::size_t start = out.size();
    // The string is grown once and then filled through a pointer, two digits for each byte.
    out.resize(start + bytes.size() * 2);
    char* to = out.data() + start;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *to++ = digits[b >> 4];
        *to++ = digits[b & 15];
    }
}

std::string toHex(std::string_view bytes) {
    std::string out;
    appendHex(out, bytes);
    return out;
}

std::optional<std::string> fromHex(std::string_view hex) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // An odd count is refused before any digit is read; an empty input gives an empty string.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
        // Any non-digit in a pair, such as the G of "0G" or a space, makes the whole result
        // nullopt.
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<char>(hi * 16 + lo);
    }
    return out;
}

}  // namespace text
