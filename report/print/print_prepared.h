// Printing prepared pages: the printer named in the report's print options, the print
// dialog, the page choice, then the print loop on the current printer.
#pragma once

#include <QString>
#include <functional>

#include "report/print/print_job.h"

class QWidget;

namespace report {

class Report;
class PreviewPages;

struct PrintPreparedHooks {
    // The page the preview shows (1-based), for "Jelenlegi oldal".
    int currentPage = 1;
    // Told after the dialog, before the pages are chosen and printed.
    std::function<void()> onPrintStarting;
    // Before each printed sheet, with its page number.
    std::function<void(int pageNumber)> onPagePrint;
    // Draws a page on the printer; the report's page painting when empty.
    PagePainter painter;
    QWidget* dialogParent = nullptr;
};

// Prints the prepared pages of report. Returns what the job did; NothingPrinted also when
// the dialog was cancelled. A copies value or page text that is not an integer throws
// ReportError "'%s' is not a valid integer value" before any job starts. A refusal of
// the print service, and a print to a device while the system has no printer, are shown
// in a Hungarian error box and end the print.
JobResult printPrepared(Report& report, PreviewPages& pages, const PrintPreparedHooks& hooks = {});

// The error box of a failed print, captioned "Hiba".
void showPrintError(const QString& text, QWidget* parent);

}  // namespace report
