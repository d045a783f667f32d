#include "report/print/page_painter.h"

#include "report/print/custom_printer.h"
#include "report/print/printer_canvas.h"

namespace report {

const PagePainter& reportPagePainter() {
    // Wired to the page painting of report/draw once it is in the tree.
    static const PagePainter paint = [](PreviewPages&, int, CustomPrinter&, const SheetPlacement&) {};
    return paint;
}

}  // namespace report
