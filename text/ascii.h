// ASCII text helpers shared by the whole program: letter case only for A-Z (the bytes of
// accented Windows-1250 letters are left alone, as names and keys in saved files expect),
// trimming, and hexadecimal digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

constexpr char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string lowerAscii(std::string_view s);
std::string upperAscii(std::string_view s);

// Comparison with A-Z and a-z taken as the same letters; other bytes compare by their
// unsigned value. compareIgnoringCase is negative, zero or positive.
bool equalIgnoringCase(std::string_view a, std::string_view b);
int compareIgnoringCase(std::string_view a, std::string_view b);

// s without the blanks and control characters (bytes up to ' ') at either end.
std::string_view trimmed(std::string_view s);

// Two upper-case hexadecimal digits per byte, appended to out.
void appendHex(std::string& out, std::string_view bytes);
std::string toHex(std::string_view bytes);
// The bytes of pairs of hexadecimal digits (either case); nullopt for an odd count or a
// character that is not a digit.
std::optional<std::string> fromHex(std::string_view hex);

}  // namespace text
