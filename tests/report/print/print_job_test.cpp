// The print loop over a recording printer: which sheets go out, in which order, with
// which copies, and what happens on a stop request or a refusal.
#include <gtest/gtest.h>

#include <QString>

#include "report/model/report_error.h"
#include "report/prepared/preview_pages.h"
#include "report/print/print_job.h"
#include "tests/report/print/prepared_report.h"
#include "tests/report/print/recording_printer.h"

namespace report {
namespace {

using testing::RecordingPrinter;

using testing::PreparedReport;

// Drives runPrintJob over a ten-page prepared report with a RecordingPrinter and compares the call
// trace it leaves. run builds PrintSettings from a page text, copies, collate, odd/even mode and
// reverse flag. Its painter writes each sheet as "page N" into the printer's own call list, and
// the onPagePrint hook can raise the stop request at a chosen page. sheets flattens the trace into
// one string. The tests check that string and the JobResult for page ranges, copy counts, device
// versus repeated copies, a stop request, a refusal at each printer step, and the sheet placement
// arithmetic.
struct JobRun {
    std::vector<std::string> calls;
    JobResult result;
};

JobRun run(const std::string& pageText, int copies, bool collate, PrintPages mode, bool reverse,
           bool deviceCopies = true, int stopAfterPage = 0) {
    // Ten pages, so every page text below is parsed against a count of 10: "5-" runs to page 10,
    // and "99" selects nothing.
    PreparedReport r(10);
    RecordingPrinter printer;
    printer.deviceCopies = deviceCopies;
    PrintSettings s;
    s.copies = copies;
    s.collate = collate;
    s.pages = PageSelection::parse(pageText, r.pages().pageCount());
    s.mode = mode;
    s.reverse = reverse;
    PrintJobHooks hooks;
    // The hook gets the 1-based page number: the stop test at 2 shows "page 2" printed before the
    // abort. Raising stopRequested here lets that page finish and stops the job at the next one.
    hooks.onPagePrint = [&](int n) {
        if (n == stopAfterPage) r.pages().run().stopRequested = true;
    };
    // The painter receives a 0-based index, so it records i + 1. The cast holds because
    // runPrintJob is given this RecordingPrinter, and writing into its calls interleaves the
    // sheets with the printer's own entries.
    const PagePainter paint = [&](PreviewPages&, int i, CustomPrinter& p, const SheetPlacement&) {
        static_cast<RecordingPrinter&>(p).calls.push_back("page " + std::to_string(i + 1));
    };
    const JobResult result = runPrintJob(printer, r.pages(), s, paint, hooks);
    return {printer.calls, result};
}

// Sheets only: "paper" lines dropped unless asked for.
std::string sheets(const JobRun& run, bool withPaper = false) {
    std::string out;
    for (const std::string& c : run.calls) {
        // rfind at position 0 is a prefix test, so only entries beginning with "paper", the
        // setPrintPaper records, are dropped.
        if (!withPaper && c.rfind("paper", 0) == 0) continue;
        // Entries are joined by "; ". An empty trace stays "", which the cases use for a job that
        // never began.
        out += (out.empty() ? "" : "; ") + c;
    }
    return out;
}

// Each case gives a page text, copies and mode with the exact trace. A reversed range ("7-3"),
// page 0, page 99 and an odd filter over page 2 all select nothing and leave no "begin". "3,3"
// prints page 3 once, and three collated copies repeat the whole set. Reverse works within each
// pass, so 2 copies of 1-2 give 2, 1, 2, 1.
TEST(PrintJob, SheetsOfEachRequest) {
    using enum PrintPages;
    const struct {
        const char* pages;
        int copies;
        bool collate;
        PrintPages mode;
        bool reverse;
        const char* sheets;
    } cases[] = {
        {"1,3,5-12", 1, true, ppAll, false,
         "begin; page 1; page 3; page 5; page 6; page 7; page 8; page 9; page 10; end"},
        {"2 - 4", 1, true, ppAll, false, "begin; page 2; page 3; page 4; end"},
        {"5-", 1, true, ppAll, false, "begin; page 5; page 6; page 7; page 8; page 9; page 10; end"},
        {"7-3", 1, true, ppAll, false, ""},
        {"3,3", 1, true, ppAll, false, "begin; page 3; end"},
        {"0", 1, true, ppAll, false, ""},
        {"99", 1, true, ppAll, false, ""},
        {"1-6", 1, true, ppOdd, false, "begin; page 1; page 3; page 5; end"},
        {"", 1, true, ppEven, false, "begin; page 2; page 4; page 6; page 8; page 10; end"},
        {"2", 1, true, ppOdd, false, ""},
        {"1-2", 3, true, ppAll, false, "begin; page 1; page 2; page 1; page 2; page 1; page 2; end"},
        {"1-3", 1, true, ppAll, true, "begin; page 3; page 2; page 1; end"},
        {"1-2", 2, true, ppAll, true, "begin; page 2; page 1; page 2; page 1; end"},
        {"99", 2000000000, true, ppAll, false, ""},  // no copy holds a page: no two billion empty passes
    };
    for (const auto& c : cases) {
        const JobRun r = run(c.pages, c.copies, c.collate, c.mode, c.reverse);
        EXPECT_EQ(sheets(r), c.sheets) << '"' << c.pages << "\" x" << c.copies;
        // The first character of the expected trace decides the result: an empty trace means
        // NothingPrinted, anything else means Printed.
        EXPECT_EQ(r.result, *c.sheets ? JobResult::Printed : JobResult::NothingPrinted) << c.pages;
    }
}

// With collate off, each sheet gets its own setPrintPaper call before it: paper 9 portrait, bin 2
// for page 1 and bin 3 for page 2, the copy count, and duplex 1. When makesCopies is true the
// count goes into that call. Otherwise the call carries x1 and the sheet is painted once per copy.
// A count of 0 or below prints one copy.
TEST(PrintJob, CopiesBinsAndDuplexPerSheet) {
    const struct {
        int copies;
        bool collate;
        bool deviceCopies;
        const char* calls;
    } cases[] = {
        // The device makes the copies of each sheet.
        {3, false, true, "begin; paper 9P bin 2 x3 d1; page 1; paper 9P bin 3 x3 d1; page 2; end"},
        // A file cannot: the sheet is repeated.
        {2, false, false,
         "begin; paper 9P bin 2 x1 d1; page 1; page 1; paper 9P bin 3 x1 d1; page 2; page 2; end"},
        {0, false, true, "begin; paper 9P bin 2 x1 d1; page 1; paper 9P bin 3 x1 d1; page 2; end"},
        {-4, true, true, "begin; paper 9P bin 2 x1 d1; page 1; paper 9P bin 3 x1 d1; page 2; end"},
    };
    for (const auto& c : cases) {
        // Passing true keeps the paper entries that sheets otherwise drops.
        EXPECT_EQ(sheets(run("1-2", c.copies, c.collate, PrintPages::ppAll, false, c.deviceCopies), true),
                  c.calls)
            << c.copies;
    }
}

TEST(PrintJob, StopRequestAbortsAtTheNextPage) {
    // Stop asked while page 2 prints: page 3 aborts the job, and no further copy starts.
    const JobRun collated = run("", 3, true, PrintPages::ppAll, false, true, 2);
    EXPECT_EQ(sheets(collated), "begin; page 1; page 2; abort");
    EXPECT_EQ(collated.result, JobResult::Cancelled);
    // A stop on the last page that passes leaves nothing to abort: the job ends normally
    // after the pass, and the next copy is not started.
    const JobRun last = run("1-2", 2, true, PrintPages::ppAll, false, true, 2);
    EXPECT_EQ(sheets(last), "begin; page 1; page 2; end");
}

// Each step is refused in its own run, with a fresh three-page report and printer.
TEST(PrintJob, RefusalOfThePrintServiceAbortsAndIsReported) {
    for (const char* step : {"begin", "sheet", "end"}) {
        PreparedReport r(3);
        RecordingPrinter printer;
        // failAt makes the RecordingPrinter throw PrinterError "refused at <step>" at that step.
        printer.failAt = step;
        const PagePainter paint = [](PreviewPages&, int, CustomPrinter&, const SheetPlacement&) {};
        try {
            // Default settings and no hooks. The error must come out of runPrintJob itself, so
            // reaching ADD_FAILURE means nothing was thrown.
            runPrintJob(printer, r.pages(), PrintSettings{}, paint);
            ADD_FAILURE() << step << ": no error";
        } catch (const PrinterError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("refused at ") + step);
        }
        // After any refusal printing must be false. For "begin" it never became true; for the
        // other two steps abortJob cleared it.
        EXPECT_FALSE(printer.printing) << step;
        // A refused begin opened no job, so nothing is aborted. A refusal at a sheet end or at end
        // comes after begin, so the last call must be "abort".
        const bool opened = std::string(step) != "begin";
        EXPECT_EQ(!printer.calls.empty() && printer.calls.back() == "abort", opened) << step;
    }
}

TEST(PrintJob, PlacementTakesOffTheUnprintableMargins) {
    RecordingPrinter printer;
    printer.dpiX = 300;
    printer.dpiY = 600;
    printer.leftMargin = 4.2333;
    printer.topMargin = 2.54;
    // The expected numbers show the rule. Scale is device dots per 96 pixels: 300/96 = 3.125 and
    // 600/96 = 6.25. The offset is the unprintable margin in device dots, negated: 4.2333 mm /
    // 25.4 × 300 ≈ 50, and 2.54 mm / 25.4 × 600 = 60.
    const SheetPlacement p = sheetPlacement(printer);
    EXPECT_DOUBLE_EQ(p.scaleX, 3.125);
    EXPECT_DOUBLE_EQ(p.scaleY, 6.25);
    // 4.2333 mm comes to 50 dots only to about four digits, hence the looser tolerance on X.
    EXPECT_NEAR(p.offsetX, -50.0, 0.001);
    EXPECT_NEAR(p.offsetY, -60.0, 1e-9);
}

}  // namespace
}  // namespace report
