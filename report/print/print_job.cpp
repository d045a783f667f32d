/*
 * Prints prepared pages on a CustomPrinter. runPrintJob builds a short-lived Job that holds
 * references to the printer, pages, settings, painter and hooks, and calls run. run chooses
 * whether copies come from repeated passes (collated) or from repeated sheets. Each pass walks the
 * pages forward or backward and skips those the selection or the odd/even mode rejects. It builds
 * one page at a time, begins the printer job only on the first built page, and drops the page
 * after its sheets. A stop request or an exception drops built pages and aborts an open job.
 */
#include "report/print/print_job.h"

#include "report/model/report_page.h"
#include "report/prepared/preview_pages.h"
#include "report/print/custom_printer.h"
#include "text/qt_text.h"

namespace report {

SheetPlacement sheetPlacement(const CustomPrinter& printer) {
    SheetPlacement p;
    p.scaleX = printer.dpiX / 96.0;
    p.scaleY = printer.dpiY / 96.0;
    p.offsetX = -printer.leftMargin * printer.dpiX / 25.4;
    p.offsetY = -printer.topMargin * printer.dpiY / 25.4;
    return p;
}

namespace {

class Job {
  public:
    Job(CustomPrinter& printer, PreviewPages& pages, const PrintSettings& settings, const PagePainter& paint,
        const PrintJobHooks& hooks)
        : printer_(printer), pages_(pages), settings_(settings), paint_(paint), hooks_(hooks) {}

    JobResult run() {
        // Cleared first, so a stop left over from an earlier run does not cancel this one at once.
        pages_.run().stopRequested = false;
        printer_.title = text::fromCp1250(pages_.report().reportOptions.name);
        const int copies = settings_.copies < 1 ? 1 : settings_.copies;
        // With 3 copies, collated gives 3 passes of 1 2 3, each sheet once; uncollated gives one
        // pass of 1 1 1 2 2 2 3 3 3.
        sheetCopies_ = settings_.collate ? 1 : copies;
        try {
            const int passes = settings_.collate ? copies : 1;
            for (int pass = 0; pass < passes && !pages_.run().stopRequested; ++pass) {
                if (!pagePass()) {
                    pages_.dropBuiltPages();
                    return JobResult::Cancelled;
                }
                // A pass that printed nothing says the same for every later copy; do not
                // spin through a typed-in million of them.
                if (!started_) break;
            }
            // started_ stays false when no page was built, for example when every page was
            // filtered out, so endJob is never reached.
            if (!started_) return JobResult::NothingPrinted;
            printer_.endJob();
        } catch (...) {
            pages_.dropBuiltPages();
            if (printer_.printing) printer_.abortJob();
            throw;
        }
        return JobResult::Printed;
    }

  private:
    // pageNumber is 1-based; ppOdd rejects even numbers and ppEven rejects odd ones.
    bool wanted(int pageNumber) const {
        if (!settings_.pages.contains(pageNumber)) return false;
        if (settings_.mode == PrintPages::ppOdd && pageNumber % 2 == 0) return false;
        if (settings_.mode == PrintPages::ppEven && pageNumber % 2 != 0) return false;
        return true;
    }

    // false when the job was cancelled.
    bool pagePass() {
        const int count = pages_.pageCount();
        for (int k = 0; k < count; ++k) {
            // In reverse, with count 5, k = 0 gives i = 4, the last page.
            const int i = settings_.reverse ? count - 1 - k : k;
            if (!wanted(i + 1)) continue;
            // The stop flag is checked only before a wanted page; aborting here also ends a job
            // already begun in an earlier pass.
            if (pages_.run().stopRequested) {
                if (printer_.printing) printer_.abortJob();
                return false;
            }
            if (hooks_.onPagePrint) hooks_.onPagePrint(i + 1);
            printSheet(i);
        }
        return true;
    }

    void printSheet(int i) {
        // A page that cannot be built is skipped and does not count as printed.
        ReportPage* page = pages_.buildPage(i);
        if (page == nullptr) return;
        // The job begins lazily, so a run that prints nothing never opens one.
        if (!started_) printer_.beginJob();
        // If the device copies by itself, one sheet is drawn with copy count sheetCopies_;
        // otherwise the sheet is drawn sheetCopies_ times. In collated mode both mean one sheet.
        const bool deviceCopies = printer_.makesCopies();
        const int repeats = deviceCopies ? 1 : sheetCopies_;
        // The first page takes page->bin and later pages take binOtherPages; the duplex value is
        // shifted by one for the printer's numbering.
        printer_.setPrintPaper(page->paperSize(), page->paperWidth(), page->paperHeight(),
                               page->orientation() == Orientation::poLandscape,
                               i == 0 ? page->bin : page->binOtherPages, deviceCopies ? sheetCopies_ : 1,
                               static_cast<int>(page->duplex) + 1);
        // Computed after setPrintPaper, because that call reads back the resolution and margins
        // the placement uses.
        const SheetPlacement placement = sheetPlacement(printer_);
        for (int r = 0; r < repeats; ++r) {
            printer_.beginSheet();
            paint_(pages_, i, printer_, placement);
            printer_.endSheet();
        }
        if (hooks_.processEvents) hooks_.processEvents();
        started_ = true;
        // Dropping the page here keeps at most one built page alive.
        pages_.dropBuiltPages();
    }

    // These are references; they must outlive run, which holds because runPrintJob only uses the
    // Job as a temporary.
    CustomPrinter& printer_;
    PreviewPages& pages_;
    const PrintSettings& settings_;
    const PagePainter& paint_;
    const PrintJobHooks& hooks_;
    int sheetCopies_ = 1;
    bool started_ = false;
};

}  // namespace

JobResult runPrintJob(CustomPrinter& printer, PreviewPages& pages, const PrintSettings& settings,
                      const PagePainter& paint, const PrintJobHooks& hooks) {
    return Job(printer, pages, settings, paint, hooks).run();
}

}  // namespace report
