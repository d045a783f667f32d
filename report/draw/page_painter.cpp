/*
 * Paints prepared pages and answers pointer queries on them. paintPage builds the page, swaps the
 * margins on odd indexes when mirroring is on, and draws the background sized to the area inside
 * the margins. It then draws each view near the visible area through drawObject, which picks the
 * drawing by the view's type; memos share the report's layout pool. objectUnderPointer applies the
 * same margin offset and scaledRect, tries views from the topmost down, and reports cursor, status
 * text and a click action, calling the report's callbacks.
 */
#include "report/draw/page_painter.h"

#include <charconv>
#include <utility>

#include "report/draw/barcode_drawing.h"
#include "report/draw/memo_drawing.h"
#include "report/draw/view_drawing.h"
#include "report/model/line_view.h"
#include "report/model/picture_view.h"

namespace report {

namespace {

constexpr int cullingMargin = 20;

// Exchanges the left and right margins of an odd page with mirror margins while it is
// drawn; the page keeps its margins afterwards, also when drawing fails.
class MirroredMargins {
  public:
    MirroredMargins(ReportPage& page, int pageIndex)
        : page_(page), active_(page.mirrorMargins && pageIndex % 2 == 1) {
        if (active_) std::swap(page_.leftMargin, page_.rightMargin);
    }
    ~MirroredMargins() {
        if (active_) std::swap(page_.leftMargin, page_.rightMargin);
    }
    MirroredMargins(const MirroredMargins&) = delete;
    MirroredMargins& operator=(const MirroredMargins&) = delete;

  private:
    ReportPage& page_;
    bool active_;
};

Rect scaledRect(const Component& view, double sx, double sy, double ox, double oy) {
    const double l = view.absLeft(), t = view.absTop();
    // Each coordinate and offset is rounded on its own. Example: left 10.4, width 20, sx 1 and ox
    // 0.6 give left 10 + 1 = 11 and right 30 + 1 = 31.
    return {roundEven(l * sx) + roundEven(ox), roundEven(t * sy) + roundEven(oy),
            roundEven((l + view.width()) * sx) + roundEven(ox),
            roundEven((t + view.height()) * sy) + roundEven(oy)};
}

int anchorPage(PreviewPages& pages, std::string_view name) {
    const XMLItem& anchors = pages.anchorsItem();
    for (std::size_t i = 0; i < anchors.count(); ++i) {
        // Anchors match on their exact text. The page is read as 0-based and returned 1-based, so
        // an unreadable page gives 1; no match gives 0.
        if (anchors[i].prop("text") != name) continue;
        int page = 0;
        const std::string p = anchors[i].prop("page");
        std::from_chars(p.data(), p.data() + p.size(), page);
        return page + 1;
    }
    return 0;
}

}  // namespace

void drawObject(Canvas& canvas, Component& object, double sx, double sy, double ox, double oy,
                DrawTextPool& pool, int totalPages) {
    // The memo, line, picture and barcode types are tested before the generic View. A component
    // that is no View is not drawn.
    if (auto* memo = dynamic_cast<CustomMemoView*>(&object))
        drawMemoView(canvas, *memo, sx, sy, ox, oy, pool, totalPages);
    else if (auto* line = dynamic_cast<CustomLineView*>(&object))
        drawLineView(canvas, *line, sx, sy, ox, oy);
    else if (auto* picture = dynamic_cast<PictureView*>(&object))
        drawPictureView(canvas, *picture, sx, sy, ox, oy);
    else if (auto* barcode = dynamic_cast<BarCodeView*>(&object))
        drawBarCodeView(canvas, *barcode, sx, sy, ox, oy);
    else if (auto* view = dynamic_cast<View*>(&object))
        drawView(canvas, *view, sx, sy, ox, oy);
}

void paintPage(PreviewPages& pages, int pageIndex, Canvas& canvas, double sx, double sy, double ox,
               double oy) {
    // buildPage can return null, and that index draws nothing.
    ReportPage* page = pages.buildPage(pageIndex);
    if (!page) return;
    // The swap applies to everything below and is undone when paintPage returns or throws.
    const MirroredMargins mirrored(*page, pageIndex);

    PictureView& background = page->background();
    // The background covers the paper minus margins, converted from mm by pixelsPerMm, less one.
    // Example: 210 mm paper with 10 mm side margins gives 190 * pixelsPerMm - 1.
    background.setWidth((page->paperWidth() - page->leftMargin - page->rightMargin) * pixelsPerMm - 1);
    background.setHeight((page->paperHeight() - page->topMargin - page->bottomMargin) * pixelsPerMm - 1);
    // From here on, ox and oy point at the top-left corner inside the margins, for the background
    // and every object.
    ox += page->leftMargin * pixelsPerMm * sx;
    oy += page->topMargin * pixelsPerMm * sy;
    drawPictureView(canvas, background, sx, sy, ox, oy);

    // The pool and page count are fetched once for the whole page, and each memo receives the
    // count.
    DrawTextPool& pool = drawTextPool(pages.report());
    const int totalPages = pages.pageCount();
    const Rect visible = canvas.visibleArea();
    const bool printer = canvas.isPrinter();
    for (Component* object : page->allObjects()) {
        auto* view = dynamic_cast<View*>(object);
        if (!view) continue;
        Rect r = scaledRect(*view, sx, sy, ox, oy);
        r = {r.left - cullingMargin, r.top - cullingMargin, r.right + cullingMargin,
             r.bottom + cullingMargin};
        if (!r.intersects(visible)) continue;
        // Views that are not printable still show on screen; only a printer canvas skips them.
        if (printer && !view->printable) continue;
        drawObject(canvas, *view, sx, sy, ox, oy, pool, totalPages);
    }
}

PointerHit objectUnderPointer(PreviewPages& pages, int pageIndex, int x, int y, bool click, int button,
                              unsigned shiftState, double scale, double ox, double oy) {
    PointerHit hit;
    if (pages.engineRunning || pageIndex < 0 || pageIndex >= pages.pageCount()) return hit;
    ReportPage* page = pages.buildPage(pageIndex);
    if (!page) return hit;
    // This is the same rule as MirroredMargins, applied only to the offset; the page's margins are
    // not swapped here.
    const bool mirrored = page->mirrorMargins && pageIndex % 2 == 1;
    ox += scale * (mirrored ? page->rightMargin : page->leftMargin) * pixelsPerMm;
    oy += scale * page->topMargin * pixelsPerMm;

    const std::vector<Component*> objects = page->allObjects();
    // paintPage draws in allObjects order, so walking backwards finds the view drawn on top first.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        auto* view = dynamic_cast<View*>(*it);
        if (!view) continue;
        const Rect r = scaledRect(*view, scale, scale, ox, oy);
        // The test is half-open: a point on the right or bottom edge is outside.
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
        hit.object = view;
        // A view's own cursor wins; a URL brings the hand pointer only when the view sets none.
        if (view->cursor != 0) hit.cursor = view->cursor;
        if (!view->url.empty()) {
            hit.statusText = view->url;
            if (view->cursor == 0) hit.cursor = crHandPoint;
        }
        Report& report = pages.report();
        if (click) {
            const std::string& url = view->url;
            if (!url.empty() && url[0] == '@') {
                hit.action = PointerHit::Action::goToPage;
                // Digits after '@' give the page; unreadable digits leave hit.page at 0.
                std::from_chars(url.data() + 1, url.data() + url.size(), hit.page);
            } else if (!url.empty() && url[0] == '#') {
                hit.action = PointerHit::Action::goToAnchorPage;
                // anchorPage gives 0 when no anchor has that name.
                hit.page = anchorPage(pages, std::string_view(url).substr(1));
            } else if (!url.empty()) {
                hit.action = PointerHit::Action::openUrl;
                hit.url = url;
            }
            // The click callback runs for every clicked view, with or without a URL, and may set
            // hit.modified.
            if (report.onClickObject) report.onClickObject(*view, button, shiftState, hit.modified);
        } else if (report.onMouseOverObject) {
            report.onMouseOverObject(*view);
        }
        // Only the topmost view under the pointer is handled.
        break;
    }
    return hit;
}

}  // namespace report
