/*
 * Resolves each canvas font once into a raw Qt font with glyph indexes and design-metric advances
 * for all 256 Windows-1250 byte values, plus the cell and line metrics. qtFont looks an entry up
 * by name, style, height and charset and on a miss calls fill once or twice to size it. fill maps
 * bytes to characters through unicodeOf.
 */
#include "report/draw/qt/qt_font_cache.h"

#include <QString>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "text/qt_text.h"

namespace report {
namespace {

using Key = std::tuple<std::string, unsigned, int, int>;  // name, style, height, charset

// Hinting is off and outlines preferred so advances are design widths, and kerning is off so a
// line's width is just the sum of its characters' advances; pixel size is at least 1.
QFont qfontFor(const CanvasFont& f, int pixelSize) {
    QFont font(QString::fromLatin1(f.name.c_str()));
    font.setPixelSize(std::max(pixelSize, 1));
    font.setBold(f.style & fsBold);
    font.setItalic(f.style & fsItalic);
    font.setUnderline(f.style & fsUnderline);
    font.setStrikeOut(f.style & fsStrikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setKerning(false);
    return font;
}

void fill(QtFontEntry& e, const CanvasFont& f, int pixelSize) {
    e.font = qfontFor(f, pixelSize);
    e.raw = QRawFont::fromFont(e.font);
    QString chars;
    // All 256 bytes are looked up in one call, in byte order; fine holds each advance in 64ths of
    // a pixel, so 6.53 pixels becomes 418.
    for (int b = 0; b < 256; ++b) chars.append(unicodeOf(static_cast<unsigned char>(b)));
    const QList<quint32> glyphs = e.raw.glyphIndexesForString(chars);
    const QList<QPointF> advances = e.raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    for (int b = 0; b < 256 && b < glyphs.size(); ++b) {
        e.glyph[static_cast<std::size_t>(b)] = glyphs[b];
        e.advance[static_cast<std::size_t>(b)] = b < advances.size() ? advances[b].x() : 0.0;
        e.fine[static_cast<std::size_t>(b)] = std::llround(e.advance[static_cast<std::size_t>(b)] * 64);
    }
    e.ascent = e.raw.ascent();
    e.descent = e.raw.descent();
    // The character cell is the font's Windows ascent and descent, which cover the
    // accents of capitals; the typographic ones Qt reports may not.
    const QByteArray os2 = e.raw.fontTable("OS/2");
    const double units = e.raw.unitsPerEm();
    // The table must reach byte 78 to hold both 16-bit words, read big-endian and scaled from font
    // units to pixels: at 2048 units per em and 13 pixels, 2000 becomes about 12.7. When both are
    // zero Qt's values stay.
    if (os2.size() >= 78 && units > 0) {
        auto word = [&](int at) {
            return static_cast<int>(static_cast<unsigned char>(os2[at])) << 8 |
                   static_cast<unsigned char>(os2[at + 1]);
        };
        const double scale = e.raw.pixelSize() / units;
        if (word(74) + word(76) > 0) {
            e.ascent = word(74) * scale;
            e.descent = word(76) * scale;
        }
    }
    e.underlinePosition = e.raw.underlinePosition();
    e.lineThickness = e.raw.lineThickness();
    e.xHeight = e.raw.xHeight();
}

}  // namespace

QChar unicodeOf(unsigned char byte) {
    // The table is built once from all 256 bytes; if the conversion does not give 256 characters,
    // the byte itself is the code point.
    static const QString table = [] {
        std::string all(256, '\0');
        for (int b = 0; b < 256; ++b) all[static_cast<std::size_t>(b)] = static_cast<char>(b);
        return text::fromCp1250(all);
    }();
    return table.size() == 256 ? table[byte] : QChar(byte);
}

const QtFontEntry& qtFont(const CanvasFont& f) {
    // Entries are never removed, so returned references stay valid for the process; style bits
    // outside the four in the key do not split entries.
    static std::map<Key, std::unique_ptr<QtFontEntry>> cache;
    const Key key{f.name, f.style & (fsBold | fsItalic | fsUnderline | fsStrikeOut), f.height, f.charset};
    auto it = cache.find(key);
    if (it != cache.end()) return *it->second;
    auto e = std::make_unique<QtFontEntry>();
    // Height 0 uses a 13-pixel em; -15 uses an em of 15.
    if (f.height < 0 || f.height == 0) {
        // A character height is the em size.
        fill(*e, f, f.height == 0 ? 13 : -f.height);
    } else {
        // A cell height: the em size that gives a cell of that many pixels.
        fill(*e, f, f.height);
        const double cell = e->ascent + e->descent;
        // The second pass rescales the em by the cell found at the first: height 16 with an
        // 18.6-pixel cell at em 16 gives em lround(256 / 18.6) = 14.
        if (cell > 0) fill(*e, f, static_cast<int>(std::lround(f.height * f.height / cell)));
    }
    return *cache.emplace(key, std::move(e)).first->second;
}

}  // namespace report
