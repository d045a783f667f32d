// The print loop: prints prepared pages sheet by sheet on a printer, with copies,
// collation, reverse order, odd or even pages and a page choice. It knows the printer
// only through CustomPrinter and draws a page through one painting call, so it runs
// the same on a real queue, into a file and against a recording printer.
#pragma once

#include <functional>

#include "report/model/report_options.h"
#include "report/print/page_numbers.h"

namespace report {

class CustomPrinter;
class PreviewPages;

// Where a page lands on the sheet: page pixels (96 per inch) times the scale give device
// dots, and the offsets take off the margins the device cannot print on.
struct SheetPlacement {
    double scaleX = 1, scaleY = 1;
    double offsetX = 0, offsetY = 0;
};

// Draws prepared page pageIndex on the printer's canvas.
using PagePainter = std::function<void(PreviewPages& pages, int pageIndex, CustomPrinter& printer,
                                       const SheetPlacement& placement)>;

struct PrintSettings {
    int copies = 1;
    bool collate = true;
    PageSelection pages;
    PrintPages mode = PrintPages::ppAll;
    bool reverse = false;
};

struct PrintJobHooks {
    std::function<void(int pageNumber)> onPagePrint;  // before each sheet, 1-based
    std::function<void()> processEvents;              // after each sheet
};

enum class JobResult { NothingPrinted, Printed, Cancelled };

// Prints the chosen pages. The stop request is pages.run().stopRequested: the loop clears it
// when it starts and aborts the job at the next page once it is set. A refusal of the
// print service aborts the open job and leaves as PrinterError. At most one built page
// is held at a time.
JobResult runPrintJob(CustomPrinter& printer, PreviewPages& pages, const PrintSettings& settings,
                      const PagePainter& paint, const PrintJobHooks& hooks = {});

// The placement of a page on a printer whose settings have been read back.
SheetPlacement sheetPlacement(const CustomPrinter& printer);

}  // namespace report
