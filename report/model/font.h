// Fonts, frames, display formats and highlights: the small owned settings of report objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/model/persistent.h"

namespace report {

// Colours are 0x00BBGGRR, red in the low byte.
using Color = std::int64_t;
inline constexpr Color clNone = 0x1FFFFFFF;
inline constexpr Color clBlack = 0;
inline constexpr Color clWhite = 0x00FFFFFF;
inline constexpr Color clRed = 0x000000FF;

// Font style set, written as its bit sum.
enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A font. A negative height -n is a character height of n pixels at 96 pixels per inch;
// the point size is derived from it.
class Font : public Persistent {
  public:
    std::string name = "Arial";
    int height = -13;  // 10 points
    Color color = clBlack;
    unsigned style = 0;
    int charset = 1;

    int size() const;          // whole points
    void setSize(int points);  // sets the height for that point size

    bool operator==(const Font& other) const;

    const PropertyList& properties() const override;
    std::string className() const override { return "TFont"; }
};

// Frame side set.
enum FrameSide : unsigned { ftLeft = 1, ftRight = 2, ftTop = 4, ftBottom = 8 };
enum class FrameStyle { fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble };

const std::vector<std::string>& frameStyleNames();

class Frame : public Persistent {
  public:
    unsigned typ = 0;
    Color color = clBlack;
    FrameStyle style = FrameStyle::fsSolid;
    double width = 1.0;
    bool dropShadow = false;
    Color shadowColor = clBlack;
    double shadowWidth = 4.0;

    bool operator==(const Frame&) const = default;

    const PropertyList& properties() const override;
    std::string className() const override { return "Frame"; }
};

enum class FormatKind { fkText, fkNumeric, fkDateTime, fkBoolean };

class Format : public Persistent {
  public:
    FormatKind kind = FormatKind::fkText;
    std::string formatStr;
    std::string decimalSeparator;

    const PropertyList& properties() const override;
    std::string className() const override { return "Format"; }
};

class Highlight : public Persistent {
  public:
    Highlight() { font.color = clRed; }
    bool active = false;
    Color color = clNone;
    std::string condition;
    Font font;

    const PropertyList& properties() const override;
    std::string className() const override { return "Highlight"; }
};

}  // namespace report
