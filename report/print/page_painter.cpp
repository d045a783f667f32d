#include "report/print/page_painter.h"

#include "report/draw/page_painter.h"
#include "report/print/custom_printer.h"
#include "report/print/printer_canvas.h"

namespace report {

// Returns one shared painter that draws the prepared page on the printer's canvas with the
// placement's scale and offset.
const PagePainter& reportPagePainter() {
    static const PagePainter paint = [](PreviewPages& pages, int pageIndex, CustomPrinter& printer,
                                        const SheetPlacement& at) {
        paintPage(pages, pageIndex, *printer.canvas(), at.scaleX, at.scaleY, at.offsetX, at.offsetY);
    };
    return paint;
}

}  // namespace report
