// Memo text layout. Text is laid out once on a layout surface at 600 units per inch and
// then drawn on any canvas, so a line breaks at the same character and has the same
// width on the screen at every zoom and on paper: drawing only redistributes whole
// device pixels between characters.
//
// One DrawText serves one layout at a time; DrawTextPool (draw_text_pool.h) hands them
// out, so nested drawings never share one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/draw/canvas.h"
#include "report/draw/html_tags.h"
#include "report/model/memo_view.h"

namespace report {

// Paragraph flags of a laid-out line.
enum ParaFlag : unsigned { ParaFirst = 1, ParaLast = 2 };

struct WrappedLine {
    std::string text;  // without tags
    unsigned flags = 0;
    int sourceStart = 1;  // source position where the line's text begins
};

// Spreads count single steps delta over a[first..last] (0-based, inclusive) evenly, by
// halving: one step goes to the last entry of the first half.
void spreadDelta(std::vector<int>& a, int first, int last, int delta, int count);

class DrawText {
  public:
    static constexpr int unitsPerInch = 600;

    // The layout surface measures only; its vertical resolution is the display's.
    explicit DrawText(std::unique_ptr<Canvas> layoutCanvas);
    DrawText(const DrawText&) = delete;
    DrawText& operator=(const DrawText&) = delete;

    void assignFont(const Font& font);
    void assignOptions(bool wordWrap, bool tagsEnabled, int rotation, bool wordBreak, bool rtlReading);
    void assignSpacing(double paragraphGap, double charSpacing, double lineSpacing);
    // layoutRect: the text rectangle at scale 1 (pixels); deviceRect: on the target
    // canvas (device pixels), also the clip rectangle.
    void assignBounds(double scaleX, double scaleY, const Rect& layoutRect, const Rect& deviceRect);

    // Parses the tags of the source lines and wraps them.
    void layOut(const std::vector<std::string>& lines);
    void drawLines(Canvas& canvas, HAlign hAlign, VAlign vAlign);

    double textHeight() const;  // pixels
    double textWidth();         // pixels, the widest line
    double linePitch() const;   // font height plus line spacing, pixels
    // Height left below the last whole line that fits the layout rectangle; an exact
    // fit gives 0.0001 so that it differs from a box where no line fits.
    double spareHeight() const;
    // Removes the lines below the layout rectangle and returns their source text,
    // prefixed (with tags on) so that it starts in the style of its first character.
    std::string cutOverflow();
    const std::string& laidOutText() const { return sourceText_; }

    const std::vector<WrappedLine>& wrappedLines() const { return lines_; }
    const HTMLTagsList& runs() const { return runs_; }
    int fontSize() const { return fontSize_; }
    int screenPPI() const { return screenPPI_; }
    // Character height of the layout font, in layout units.
    int layoutHeight() const { return -layoutFont_.height; }
    Canvas& layoutCanvas() { return *layoutCanvas_; }

    // Marked by DrawTextPool while a caller holds it.
    bool busy() const { return busy_; }
    void setBusy(bool b) { busy_ = b; }

  private:
    void wrapLine(std::string_view s, int fullWidth, int firstWidth, int spacing);
    void addLine(std::string text, int sourceStart);
    int measureLine(Canvas& canvas, std::string_view t, int spacing, const HTMLTags* entry, bool running,
                    std::vector<int>& out);
    void setStyle(Canvas& canvas, unsigned style);
    void drawLine(Canvas& canvas, const std::string& text, int x, int y, int w, HAlign align,
                  HTMLTags& entry);
    void switchFont(Canvas& canvas, HTMLTag& record);
    int toUnits(double pixels) const;

    std::unique_ptr<Canvas> layoutCanvas_;
    CanvasFont layoutFont_;
    int screenPPI_ = 96;
    int fontSize_ = 0;
    HTMLTagsList runs_;
    double charSpacing_ = 0, lineSpacing_ = 0, paragraphGap_ = 0;
    bool wordWrap_ = true, tagsEnabled_ = false, wordBreak_ = false, rtl_ = false;
    int rotation_ = 0;
    Rect layoutRect_, deviceRect_;
    double scaleX_ = 1, scaleY_ = 1;
    std::vector<WrappedLine> lines_;
    std::string sourceText_;
    // Per-character positions or advances of the line in hand; they grow with the line.
    std::vector<int> chars_, deviceChars_;
    std::vector<std::int64_t> fine_;
    // Set while drawing: whether the canvas counts font points at its own resolution.
    bool printer_ = false;
    bool busy_ = false;
};

}  // namespace report
