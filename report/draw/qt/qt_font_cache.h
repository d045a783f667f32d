// Fonts as the Qt canvas uses them: each canvas font resolved once to a raw font with the
// glyph and the unhinted design advance of every Windows-1250 byte, so measuring a line
// is a sum over a table and drawing needs no shaping. Design metrics keep the layout
// independent of the machine's hinting settings.
#pragma once

#include <QFont>
#include <QRawFont>
#include <array>
#include <memory>

#include "report/draw/canvas.h"

namespace report {

struct QtFontEntry {
    QFont font;
    QRawFont raw;
    std::array<quint32, 256> glyph{};
    std::array<double, 256> advance{};  // pixels, design metrics
    double ascent = 0;
    double descent = 0;
};

// The entry for a font (colour and rotation play no part); entries live for the process.
const QtFontEntry& qtFont(const CanvasFont& font);

// The Unicode character of a Windows-1250 byte.
QChar unicodeOf(unsigned char byte);

}  // namespace report
