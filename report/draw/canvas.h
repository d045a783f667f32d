// The one drawing surface the report core knows. Page objects and memo text draw only
// through Canvas, so the preview, printing, PDF output and the tests share one drawing
// path; the Qt adapter in report/draw/qt and the recording canvas implement it.
//
// Coordinates are integer device pixels, x to the right and y downwards. Rectangles are
// half-open: right and bottom are the first column and row outside.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/model/font.h"
#include "report/model/picture.h"
#include "report/model/view.h"

namespace report {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool intersects(const Rect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool operator==(const Rect&) const = default;
};

struct Extent {
    int cx = 0;
    int cy = 0;
    bool operator==(const Extent&) const = default;
};

// A font as drawing selects it. The height follows the stored fonts' convention: a
// negative height -n is a character height (em) of n device pixels, a positive one the
// height of the whole character cell. pixelsPerInch only serves the conversion between
// points and pixels; a printer canvas counts points at its own resolution.
struct CanvasFont {
    std::string name = "Arial";
    unsigned style = 0;  // FontStyle bits
    Color color = clBlack;
    int height = -13;
    int pixelsPerInch = 96;
    int charset = 1;
    int rotation = 0;  // escapement and orientation, degrees counter-clockwise, 0..359

    // Whole points of the height at pixelsPerInch, halves away from zero.
    int size() const;
    // Sets the height (a character height) for that many points at pixelsPerInch.
    void setSize(int points);
    // The character height in pixels whatever the sign of height.
    int charHeight() const { return height < 0 ? -height : height; }

    bool operator==(const CanvasFont&) const = default;
};

// The five line patterns of frames plus a pen that draws nothing.
enum class PenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

struct CanvasPen {
    PenStyle style = PenStyle::psSolid;
    int width = 1;  // device pixels; 0 draws like 1
    Color color = clBlack;
    bool operator==(const CanvasPen&) const = default;
};

// Brush styles are the views' own (solid, clear and the six hatchings).
struct CanvasBrush {
    BrushStyle style = BrushStyle::bsSolid;
    Color color = clWhite;
    bool operator==(const CanvasBrush&) const = default;
};

// System colours are stored as 0xFF000000 plus the desktop's colour index and resolved
// to the desktop's current colour only when something is drawn.
inline constexpr Color systemColorBase = 0xFF000000;
inline bool isSystemColor(Color c) {
    return (c & 0xFF000000) == systemColorBase;
}

class Canvas {
  public:
    virtual ~Canvas() = default;

    // --- state ---------------------------------------------------------------------
    virtual void setFont(const CanvasFont& font) { font_ = font; }
    const CanvasFont& font() const { return font_; }
    virtual void setPen(const CanvasPen& pen) { pen_ = pen; }
    const CanvasPen& pen() const { return pen_; }
    virtual void setBrush(const CanvasBrush& brush) { brush_ = brush; }
    const CanvasBrush& brush() const { return brush_; }
    // Colour of the gaps of patterned pens and hatched brushes; clNone leaves them
    // transparent. Text is always drawn without filling its cells.
    virtual void setBackground(Color color) { background_ = color; }
    Color background() const { return background_; }
    // Limits all later drawing to the rectangle; nullopt removes the limit.
    virtual void setClip(std::optional<Rect> clip) { clip_ = clip; }
    const std::optional<Rect>& clip() const { return clip_; }

    // --- text ----------------------------------------------------------------------
    // Width and cell height of the text in the current font (rotation ignored), in
    // whole device pixels. Text is Windows-1250, one byte per character.
    virtual Extent textExtent(std::string_view text) = 0;
    // partial[k] := width of the first k + 1 characters, for every k of text, in one
    // measurement. partial must hold text.size() entries.
    virtual void partialExtents(std::string_view text, std::span<int> partial) = 0;
    // The advance of every character in 64ths of a pixel, such that the running sums,
    // rounded to whole pixels (halves up), are the partial extents of the text. Lets a
    // line in several styles be measured a piece at a time. The base derives them from
    // partialExtents.
    virtual void fineAdvances(std::string_view text, std::span<std::int64_t> advances);
    // Draws the characters with their cell's top-left corner at (x, y) before rotation;
    // character k is followed by advances[k] pixels along the baseline, whatever the
    // font's own widths. advances holds text.size() entries. Drawing is limited to clip
    // when given (on top of setClip). rtl draws in right-to-left reading order.
    virtual void textOut(int x, int y, std::string_view text, std::span<const int> advances,
                         const std::optional<Rect>& clip, bool rtl = false) = 0;

    // --- lines and areas --------------------------------------------------------------
    // A line from the current position up to, not including, (x, y) with the pen; the
    // current position moves there.
    virtual void moveTo(int x, int y) { position_ = {x, y}; }
    virtual void lineTo(int x, int y) = 0;
    Point position() const { return position_; }
    void line(int x1, int y1, int x2, int y2) {
        moveTo(x1, y1);
        lineTo(x2, y2);
    }
    // Outline with the pen, inside filled with the brush; the right and bottom edges
    // are the last column and row outside the outline.
    virtual void rectangle(const Rect& r) = 0;
    // Fills with the brush, nothing of the pen.
    virtual void fillRect(const Rect& r) = 0;
    // Copies the pixels into dest, stretched or shrunk by repeating or dropping whole
    // rows and columns (no blending), plain copy.
    virtual void stretchImage(const Rect& dest, const Image& image) = 0;
    // Exclusive-or inversion of the rectangle's pixels (a search hit in the preview).
    virtual void invertRect(const Rect& r) = 0;

    // --- device ------------------------------------------------------------------------
    virtual int pixelsPerInchX() const = 0;
    virtual int pixelsPerInchY() const = 0;
    virtual bool isPrinter() const = 0;
    // The part of the device that can be seen (the widget's exposed area, the page).
    virtual Rect visibleArea() const = 0;

    // The colour that a system colour stands for on this device; other colours unchanged.
    Color resolve(Color c) const { return isSystemColor(c) ? systemColor(static_cast<int>(c & 0xFF)) : c; }
    // The desktop's colour of that index; the base gives the classic defaults.
    virtual Color systemColor(int index) const;

  private:
    CanvasFont font_;
    CanvasPen pen_;
    CanvasBrush brush_;
    Color background_ = clNone;
    std::optional<Rect> clip_;
    Point position_;
};

// A running sum of fine advances in whole pixels.
inline int fromFine(std::int64_t sum) {
    return static_cast<int>((sum + 32) >> 6);
}

// Rounds to the nearest integer, halves to the even neighbour: the rounding of all report
// geometry.
int roundEven(double v);

}  // namespace report
