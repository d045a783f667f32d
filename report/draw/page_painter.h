// Painting of prepared pages: the preview, printing, PDF output and the renderer draw a
// page only through paintPage, so they show the same thing. objectUnderPointer finds the
// object under the mouse for the preview.
#pragma once

#include <string>

#include "report/draw/canvas.h"
#include "report/draw/draw_text_pool.h"
#include "report/model/component.h"
#include "report/prepared/preview_pages.h"

namespace report {

// Draws one page object with its own drawing (memo, line, picture, barcode; any other
// view as fill and frame). Memos take their layout object from pool and put totalPages in
// place of their first "[TOTALPAGES#]".
void drawObject(Canvas& canvas, Component& object, double sx, double sy, double ox, double oy,
                DrawTextPool& pool, int totalPages);

// Draws page pageIndex with sx, sy device pixels per report pixel and the paper's top-left
// corner at (ox, oy): the page background, then every view in template order. Views whose
// rectangle, widened by 20 device pixels, does not touch the canvas's visible area are
// skipped, and so are views that are not Printable on a printer canvas. With mirror
// margins, odd pages exchange the left and right margins. Nothing for an index that is
// not a page.
void paintPage(PreviewPages& pages, int pageIndex, Canvas& canvas, double sx, double sy, double ox,
               double oy);

// The pointer shapes objectUnderPointer may ask for (the platform's numbers).
inline constexpr int crDefault = 0;
inline constexpr int crHandPoint = -21;

// What the preview is to do for the pointer at a point of a page.
struct PointerHit {
    Component* object = nullptr;  // the topmost view there; owned by the pages' cache
    int cursor = crDefault;       // crDefault keeps the preview's own shape
    std::string statusText;       // the object's URL; empty clears the status text
    enum class Action { none, goToPage, goToAnchorPage, openUrl } action = Action::none;
    int page = 0;           // goToPage, goToAnchorPage: 1-based page number
    std::string url;        // openUrl: what the system's shell opens
    bool modified = false;  // a click callback changed the page: repaint it
};

// The view under (x, y) of a page drawn at scale with the paper's corner at (ox, oy),
// trying the views from the last drawn to the first. On a click, a URL "@n" goes to page
// n, "#name" to the page of that anchor, any other URL is to be opened, and the report's
// onClickObject runs; without a click the report's onMouseOverObject runs. Nothing while
// the engine runs or for an index that is not a page.
PointerHit objectUnderPointer(PreviewPages& pages, int pageIndex, int x, int y, bool click, int button,
                              unsigned shiftState, double scale, double ox, double oy);

}  // namespace report
