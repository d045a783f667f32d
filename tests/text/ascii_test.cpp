// The shared ASCII helpers: only A-Z and a-z fold, accented Windows-1250 letters and other
// bytes stay as they are and order by their unsigned value.
#include <gtest/gtest.h>

#include "text/ascii.h"

namespace {

int sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(Ascii, CaseFoldingAndComparison) {
    const struct {
        std::string_view a, b;
        int order;  // sign of compareIgnoringCase(a, b)
    } cases[] = {
        {"Memo1", "mEMO1", 0}, {"", "", 0},   {"a", "", 1},
        {"memo", "memo1", -1}, {"Z", "a", 1},  // folded: 'z' after 'a', though 'Z' < 'a' as bytes
        {"[", "a", -1},                        // '[' lies between 'Z' and 'a': not a letter, not folded
        {"\xC1", "\xE1", -1},                  // Á and á are not folded
        {"\xE1", "z", 1},                      // bytes above 127 order after ASCII
        {"@", "`", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(sign(text::compareIgnoringCase(c.a, c.b)), c.order);
        EXPECT_EQ(sign(text::compareIgnoringCase(c.b, c.a)), -c.order);
        EXPECT_EQ(text::equalIgnoringCase(c.a, c.b), c.order == 0);
    }
    EXPECT_EQ(text::lowerAscii("AZaz@[`{\xC1\xE1"), "azaz@[`{\xC1\xE1");
    EXPECT_EQ(text::upperAscii("AZaz@[`{\xC1\xE1"), "AZAZ@[`{\xC1\xE1");
}

TEST(Ascii, Trimming) {
    const struct {
        std::string_view in, out;
    } cases[] = {
        {"  a b \t\r\n", "a b"},
        {"", ""},
        {" \x01\x1F ", ""},
        {"\xA0x\xA0", "\xA0x\xA0"},  // no-break space stays
    };
    for (const auto& c : cases) EXPECT_EQ(text::trimmed(c.in), c.out) << c.in;
}

TEST(Ascii, HexRoundTripAndBadDigits) {
    const std::string all = [] {
        std::string s;
        for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
        return s;
    }();
    const std::string hex = text::toHex(all);
    EXPECT_EQ(hex.substr(0, 8), "00010203");
    EXPECT_EQ(hex.substr(hex.size() - 4), "FEFF");
    EXPECT_EQ(text::fromHex(hex), all);
    std::string appended = "x";
    text::appendHex(appended, "\x0A\xF0");
    EXPECT_EQ(appended, "x0AF0");
    const struct {
        std::string_view in;
        std::optional<std::string> out;
    } cases[] = {
        {"", std::string()},   {"aBcD", std::string("\xAB\xCD")},
        {"ABC", std::nullopt}, {"0G", std::nullopt},
        {"0 ", std::nullopt},  {"/0", std::nullopt},
        {":0", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(text::fromHex(c.in), c.out) << c.in;
}

}  // namespace
