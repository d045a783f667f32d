/*
 * Lays out and draws memo views through pooled DrawText objects. assignMemo copies the font,
 * options and spacing. prepareLayout wraps at the memo's scale-1 text rectangle and maps the text
 * to the device rectangle, after resizing an AutoWidth memo to its measured text. drawMemoView
 * then paints fill, frame, ruled lines and text. The calc functions measure at scale 1 and add
 * gaps, frame lines and shadow. Each function's lease returns its layout object to the pool when
 * the function returns.
 */
#include "report/draw/memo_drawing.h"

#include <cctype>
#include <string>
#include <string_view>

namespace report {

namespace {

// This fixed 10000-unit square serves as both layout and device bounds whenever the width comes
// from the text.
constexpr Rect autoWidthBounds{0, 0, 10000, 10000};

void assignMemo(DrawText& layout, const CustomMemoView& memo) {
    // An active highlight replaces the memo's font for both measuring and drawing.
    layout.assignFont(memo.highlight.active ? memo.highlight.font : memo.font());
    layout.assignOptions(memo.wordWrap, memo.allowHTMLTags, memo.rotation(), memo.wordBreak, memo.rtlReading);
    layout.assignSpacing(memo.paragraphGap, memo.charSpacing, memo.lineSpacing);
}

double horizontalExtras(const CustomMemoView& memo) {
    const Frame& f = memo.frame;
    double e = 2 * memo.gapX;
    // Only framed sides add to the extra space, and a drop shadow adds its full width. Example:
    // gapX 2 with only a 3-wide left line gives 4 + 1 = 5.
    if (f.typ & ftLeft) e += (f.width - 1) / 2;
    if (f.typ & ftRight) e += f.width / 2;
    if (f.dropShadow) e += f.shadowWidth;
    return e;
}

double verticalExtras(const CustomMemoView& memo) {
    const Frame& f = memo.frame;
    double e = 2 * memo.gapY;
    if (f.typ & ftTop) e += (f.width - 1) / 2;
    if (f.typ & ftBottom) e += f.width / 2;
    if (f.dropShadow) e += f.shadowWidth;
    return e;
}

// The text rectangle at scale 1 without offset: where the layout wraps.
Rect layoutRect(const CustomMemoView& memo) {
    return memoTextRect(memo, beginDraw(memo, 1, 1, 0, 0));
}

std::size_t findIgnoringCase(std::string_view text, std::string_view what) {
    // Compares bytes with std::toupper under the current C locale and returns the first match.
    if (what.size() > text.size()) return std::string_view::npos;
    for (std::size_t i = 0; i + what.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < what.size() && std::toupper(static_cast<unsigned char>(text[i + k])) ==
                                      std::toupper(static_cast<unsigned char>(what[k])))
            ++k;
        if (k == what.size()) return i;
    }
    return std::string_view::npos;
}

void replaceTotalPages(CustomMemoView& memo, int totalPages) {
    static constexpr std::string_view token = "[TOTALPAGES#]";
    // The replacement is written into memo.memo itself, so later calls no longer find that token.
    for (std::string& line : memo.memo) {
        const std::size_t at = findIgnoringCase(line, token);
        if (at != std::string::npos) {
            line.replace(at, token.size(), std::to_string(totalPages));
            return;  // only the first
        }
    }
}

// While the highlight is on, the memo's fill is the highlight's colour for the drawing.
class HighlightColour {
  public:
    // The destructor restores the saved fill colour even when drawing throws.
    explicit HighlightColour(CustomMemoView& memo) : memo_(memo), saved_(memo.color) {
        if (memo.highlight.active) memo.color = memo.highlight.color;
    }
    ~HighlightColour() { memo_.color = saved_; }
    HighlightColour(const HighlightColour&) = delete;
    HighlightColour& operator=(const HighlightColour&) = delete;

  private:
    CustomMemoView& memo_;
    Color saved_;
};

}  // namespace

DrawTextPool& drawTextPoolOf(const Component& object) {
    // Components attached to a report share that report's pool; all others use the process-wide
    // pool.
    if (Report* r = object.report()) return drawTextPool(*r);
    return sharedDrawTextPool();
}

Rect memoTextRect(const CustomMemoView& memo, const ViewGeometry& g) {
    const double w = memo.frame.width;
    const unsigned typ = memo.frame.typ;
    // Each framed side moves inward by its share of the scaled frame width, then the scaled gap is
    // taken off. Unframed sides stay on the view's edge. Example: x0 = 10, frame width 3, sx = 1,
    // gapX 2 with a left line gives left = 10 + 1 + 2 = 13.
    const int left = (typ & ftLeft) ? g.x0 + roundEven((w * g.sx - 1) / 2) : g.x0;
    const int right = (typ & ftRight) ? g.x1 - roundEven(w * g.sx / 2) : g.x1;
    const int top = (typ & ftTop) ? g.y0 + roundEven((w * g.sy - 1) / 2) : g.y0;
    const int bottom = (typ & ftBottom) ? g.y1 - roundEven(w * g.sy / 2) : g.y1;
    const int gx = roundEven(memo.gapX * g.sx);
    const int gy = roundEven(memo.gapY * g.sy);
    // Right and bottom are one past the last coordinate left after the gap.
    return {left + gx, top + gy, right - gx + 1, bottom - gy + 1};
}

void prepareLayout(DrawText& layout, CustomMemoView& memo, double sx, double sy, double ox, double oy) {
    assignMemo(layout, memo);
    // With AutoWidth, the text is laid out in the large bounds and the memo's width becomes the
    // text width plus extras. Every rectangle below is then taken from the resized memo.
    if (memo.autoWidth) {
        layout.assignBounds(1, 1, autoWidthBounds, autoWidthBounds);
        layout.layOut(memo.memo);
        const double old = memo.width();
        // Example: text 80 wide, extras 6 and old width 100 give now = 86; haRight moves left by
        // 14 and haCenter by 7.
        const double now = layout.textWidth() + horizontalExtras(memo);
        memo.setWidth(now);
        // The text stays anchored at the right edge or the centre.
        if (memo.hAlign == HAlign::haRight) memo.setLeft(memo.left() + (old - now));
        if (memo.hAlign == HAlign::haCenter) memo.setLeft(memo.left() + (old - now) / 2);
    }
    // The rectangle is taken after any AutoWidth change, and the text is laid out again against
    // both the scale-1 and the device rectangles.
    const Rect device = memoTextRect(memo, beginDraw(memo, sx, sy, ox, oy));
    layout.assignBounds(sx, sy, layoutRect(memo), device);
    layout.layOut(memo.memo);
}

void drawMemoView(Canvas& canvas, CustomMemoView& memo, double sx, double sy, double ox, double oy,
                  DrawTextPool& pool, int totalPages) {
    // The page count is written into the text before layout, so it is what gets measured and
    // wrapped.
    if (memo.allowExpressions && totalPages >= 0) replaceTotalPages(memo, totalPages);
    // Declared before the lease, so the layout object is released first and the colour restored
    // last. The highlight colour is in place for drawView's fill.
    const HighlightColour highlight(memo);
    const DrawTextPool::Lease layout = pool.acquire();
    prepareLayout(*layout, memo, sx, sy, ox, oy);
    // Fill and frame first, so that text lies on top of frame lines.
    const ViewGeometry g = drawView(canvas, memo, sx, sy, ox, oy);
    // Ruled lines are drawn only for unrotated memos with a frame colour, using the frame's pen
    // width and colour.
    if (memo.underlines && memo.rotation() == 0 && memo.frame.color != clNone) {
        canvas.setPen({PenStyle::psSolid, g.fw, memo.frame.color});
        // Lines start one scaled pitch below y0 and stop before y1, and pitch > 0 keeps the loop
        // finite. Example: y0 = 0, pitch 12, y1 = 40 draws at 12, 24 and 36.
        const double pitch = layout->linePitch() * sy;
        if (pitch > 0) {
            for (int k = 1;; ++k) {
                const int y = roundEven(g.y0 + k * pitch);
                if (y >= g.y1) break;
                canvas.line(g.x0, y, g.x1, y);
            }
        }
    }
    layout->drawLines(canvas, memo.hAlign, memo.vAlign);
}

double memoCalcHeight(CustomMemoView& memo, DrawTextPool& pool) {
    const DrawTextPool::Lease layout = pool.acquire();
    assignMemo(*layout, memo);
    // Height wraps at the memo's scale-1 text rectangle, or in the large bounds for AutoWidth,
    // without resizing the memo as prepareLayout does.
    if (memo.autoWidth) {
        layout->assignBounds(1, 1, autoWidthBounds, autoWidthBounds);
    } else {
        const Rect r = layoutRect(memo);
        layout->assignBounds(1, 1, r, r);
    }
    layout->layOut(memo.memo);
    return roundEven(layout->textHeight() + verticalExtras(memo));
}

double memoCalcWidth(CustomMemoView& memo, DrawTextPool& pool) {
    const DrawTextPool::Lease layout = pool.acquire();
    assignMemo(*layout, memo);
    // Width is always measured in the large bounds, whether or not the memo has AutoWidth.
    layout->assignBounds(1, 1, autoWidthBounds, autoWidthBounds);
    layout->layOut(memo.memo);
    return roundEven(layout->textWidth() + horizontalExtras(memo));
}

}  // namespace report
