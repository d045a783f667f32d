/*
 * Implements the non-pure parts of the canvas: point and pixel conversion of fonts, the fallback
 * system colours, fine advances derived from partial extents, and the rounding of report geometry.
 */
#include "report/draw/canvas.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace report {
namespace {

// a * b / c rounded to the nearest whole number, halves away from zero.
int mulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    const long long n = static_cast<long long>(a) * b;
    // Works on magnitudes so halves round away from zero, then restores the sign: 3 * 1 / 2 gives
    // 2.
    const long long q = (std::llabs(n) * 2 + std::llabs(c)) / (2LL * std::llabs(c));
    return static_cast<int>((n < 0) != (c < 0) ? -q : q);
}

}  // namespace

int CanvasFont::size() const {
    // A height of -13 at 96 pixels per inch is 9.75 points, so 10.
    return mulDiv(charHeight(), 72, pixelsPerInch);
}

void CanvasFont::setSize(int points) {
    height = -mulDiv(points, pixelsPerInch, 72);
}

Color Canvas::systemColor(int index) const {
    // The classic desktop scheme, for canvases that have no desktop to ask.
    static constexpr std::array<Color, 31> classic = {
        0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xC56A31, 0xC8D0D4};
    // Indexes outside the 31 entries give black.
    if (index < 0 || index >= static_cast<int>(classic.size())) return clBlack;
    return classic[static_cast<std::size_t>(index)];
}

void Canvas::fineAdvances(std::string_view text, std::span<std::int64_t> advances) {
    std::vector<int> partial(text.size());
    partialExtents(text, partial);
    int last = 0;
    for (std::size_t k = 0; k < text.size() && k < advances.size(); ++k) {
        // Partial widths 7, 14, 20 give 448, 448 and 384, whose running sums fromFine turns back
        // into 7, 14 and 20.
        advances[k] = std::int64_t{partial[k] - last} * 64;
        last = partial[k];
    }
}

int roundEven(double v) {
    // nearbyint follows the current rounding mode, which by default rounds 2.5 to 2 and 3.5 to 4.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace report
