// Fonts as the Qt canvas uses them: each canvas font resolved once to a raw font with the
// glyph and the unhinted design advance of every Windows-1250 byte, so measuring a line
// is a sum over a table and drawing needs no shaping. Design metrics keep the layout
// independent of the machine's hinting settings.
#pragma once

#include <QFont>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <memory>

#include "report/draw/canvas.h"

namespace report {

struct QtFontEntry {
    QFont font;
    QRawFont raw;
    std::array<quint32, 256> glyph{};
    std::array<double, 256> advance{};     // pixels, design metrics
    std::array<std::int64_t, 256> fine{};  // the same in 64ths of a pixel
    double ascent = 0;                     // the character cell above and below the baseline
    double descent = 0;
    double underlinePosition = 0;  // below the baseline
    double lineThickness = 1;
    double xHeight = 0;
};

// The entry for a font (colour and rotation play no part); entries live for the process.
const QtFontEntry& qtFont(const CanvasFont& font);

// The Unicode character of a Windows-1250 byte.
QChar unicodeOf(unsigned char byte);

}  // namespace report
