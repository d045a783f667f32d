/*
 * Maps the engine's colour names to Color values. colorNames builds one fixed table on its first
 * call and returns it, and colorByName looks a name up in that table. Plain colours keep red in
 * the low byte (clRed is 0x0000FF, the byte order cutOverflow reads), and system colours are
 * offsets from systemColorBase.
 */
#include "report/draw/color_names.h"

#include <algorithm>

namespace report {
namespace {

// Equal only when the lengths match and each byte pair matches after folding A to Z, so "CLRED"
// matches "clRed" but "clRed " does not; bytes that are not ASCII letters compare unchanged.
bool sameLetters(std::string_view a, std::string_view b) {
    // Folds by plain arithmetic, so the result does not depend on the locale or on whether char is
    // signed.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

const std::vector<NamedColor>& colorNames() {
    // A function-local static is initialised once, even when the first calls come at the same
    // time, and the returned reference stays valid for the rest of the program.
    static const std::vector<NamedColor> names = {
        {"clBlack", 0x000000},
        {"clMaroon", 0x000080},
        {"clGreen", 0x008000},
        {"clOlive", 0x008080},
        {"clNavy", 0x800000},
        {"clPurple", 0x800080},
        {"clTeal", 0x808000},
        {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},
        {"clLime", 0x00FF00},
        {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},
        {"clFuchsia", 0xFF00FF},
        {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0},
        {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},
        {"clMedGray", 0xA4A0A0},
        {"clNone", clNone},
        {"clDefault", clDefault},
        {"clScrollBar", systemColorBase + 0},
        {"clBackground", systemColorBase + 1},
        {"clActiveCaption", systemColorBase + 2},
        {"clInactiveCaption", systemColorBase + 3},
        {"clMenu", systemColorBase + 4},
        {"clWindow", systemColorBase + 5},
        {"clWindowFrame", systemColorBase + 6},
        {"clMenuText", systemColorBase + 7},
        {"clWindowText", systemColorBase + 8},
        {"clCaptionText", systemColorBase + 9},
        {"clActiveBorder", systemColorBase + 10},
        {"clInactiveBorder", systemColorBase + 11},
        {"clAppWorkSpace", systemColorBase + 12},
        {"clHighlight", systemColorBase + 13},
        {"clHighlightText", systemColorBase + 14},
        {"clBtnFace", systemColorBase + 15},
        {"clBtnShadow", systemColorBase + 16},
        {"clGrayText", systemColorBase + 17},
        {"clBtnText", systemColorBase + 18},
        {"clInactiveCaptionText", systemColorBase + 19},
        {"clBtnHighlight", systemColorBase + 20},
        {"cl3DDkShadow", systemColorBase + 21},
        {"cl3DLight", systemColorBase + 22},
        {"clInfoText", systemColorBase + 23},
        {"clInfoBk", systemColorBase + 24},
        {"clHotLight", systemColorBase + 26},
        {"clGradientActiveCaption", systemColorBase + 27},
        {"clGradientInactiveCaption", systemColorBase + 28},
        {"clMenuHighlight", systemColorBase + 29},
        {"clMenuBar", systemColorBase + 30},
    };
    return names;
}

std::optional<Color> colorByName(std::string_view name) {
    // Scans the table in order and returns the value of the first entry whose name matches.
    for (const NamedColor& c : colorNames())
        if (sameLetters(c.name, name)) return c.value;
    // An unknown name gives no colour rather than a default one, so the caller picks the fallback.
    return std::nullopt;
}

}  // namespace report
