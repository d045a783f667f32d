// Drawing and measuring of text objects through the memo layout: the text rectangle
// inside frame and gaps, the layout set-up, the drawing with ruled lines, and the height
// and width the text needs.
#pragma once

#include "report/draw/canvas.h"
#include "report/draw/draw_text.h"
#include "report/draw/draw_text_pool.h"
#include "report/draw/view_drawing.h"
#include "report/model/memo_view.h"

namespace report {

// The layout objects a memo uses: its report's, or the shared ones without a report.
DrawTextPool& drawTextPoolOf(const Component& object);

// The device rectangle inside the frame lines and gaps where text is laid out and clipped.
Rect memoTextRect(const CustomMemoView& memo, const ViewGeometry& g);

// Gives the layout object (already acquired) the memo's font, options and spacing, and
// lays the text out for that scale: wrapped in the text rectangle at scale 1 whatever the
// zoom or device, drawn into the device's text rectangle. With AutoWidth the memo first
// takes the width of its text.
void prepareLayout(DrawText& layout, CustomMemoView& memo, double sx, double sy, double ox, double oy);

// Draws the memo: fill, frame, ruled lines and text. totalPages replaces the first
// "[TOTALPAGES#]" of the text (any letter case); a negative number leaves it alone.
void drawMemoView(Canvas& canvas, CustomMemoView& memo, double sx, double sy, double ox, double oy,
                  DrawTextPool& pool, int totalPages = -1);

// Height and width the text needs with gaps, frame and shadow, in whole pixels.
double memoCalcHeight(CustomMemoView& memo, DrawTextPool& pool);
double memoCalcWidth(CustomMemoView& memo, DrawTextPool& pool);

}  // namespace report
