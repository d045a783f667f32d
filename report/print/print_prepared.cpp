/*
 * Joins a report's print options, the print dialog and the print loop. printPrepared starts from
 * the stored options and selects the printer they name. If the options ask for the dialog, its
 * values replace the stored ones. It then checks that the current printer can print, builds
 * PrintSettings and hands them to runPrintJob. Printing uses the report's page painter unless a
 * hook supplies another. A PrinterError from the job is shown in an error box rather than passed
 * on.
 */
#include "report/print/print_prepared.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

#include "report/model/report.h"
#include "report/model/report_error.h"
#include "report/prepared/preview_pages.h"
#include "report/print/custom_printer.h"
#include "report/print/page_painter.h"
#include "report/print/print_dialog.h"
#include "report/print/printers.h"
#include "text/qt_text.h"

namespace report {

namespace {

// The text is trimmed, then parsed; text that does not parse throws ReportError quoting it
// untrimmed. Zero and negative values pass, and the print loop treats them as 1.
int toCopies(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw ReportError("'" + text::toCp1250(text) + "' is not a valid integer value");
    return n;
}

}  // namespace

// With no parent given, the box uses the active window; the object name lets code find the box.
void showPrintError(const QString& text, QWidget* parent) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Hiba"), text, QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("PrintErrorBox"));
    box.exec();
}

JobResult printPrepared(Report& report, PreviewPages& pages, const PrintPreparedHooks& hooks) {
    const PrintOptions& options = report.printOptions;
    int copies = options.copies;
    bool collate = options.collate;
    QString pageText = text::fromCp1250(options.pageNumbers);
    int mode = static_cast<int>(options.printPages);
    // Only the dialog sets reverse, so printing without it always runs forward.
    bool reverse = false;

    Printers& printers = Printers::instance();
    // A name that matches no printer leaves the current selection as it was.
    const int named = printers.indexOfName(text::fromCp1250(options.printer));
    if (named >= 0) printers.selectIndex(named);

    if (options.showDialog) {
        auto dialog = std::make_unique<PrintDialog>(hooks.dialogParent);
        dialog->setCopies(copies);
        dialog->setCollate(collate);
        dialog->setPageNumbers(pageText);
        // A dialog closed any way but OK ends here, before any job or page selection.
        if (dialog->exec() != QDialog::Accepted) return JobResult::NothingPrinted;
        copies = toCopies(dialog->copiesText());
        collate = dialog->collate();
        // CurrentPage prints only the preview's page number; All leaves an empty page text for the
        // parser.
        switch (dialog->pageChoice()) {
            case PrintDialog::PageChoice::All:
                pageText.clear();
                break;
            case PrintDialog::PageChoice::CurrentPage:
                pageText = QString::number(hooks.currentPage);
                break;
            case PrintDialog::PageChoice::PageNumbers:
                pageText = dialog->pageNumbers();
                break;
        }
        // The index is mapped at the settings: 1 is odd, 2 is even, and any other value prints
        // every page.
        mode = dialog->printPagesIndex();
        reverse = dialog->reverse();
    }

    // Read after the dialog, whose close may have changed the current printer.
    CustomPrinter* printer = printers.current();
    if (printer == nullptr) return JobResult::NothingPrinted;
    // Without any printer only a file can be printed; say so rather than print nothing.
    if (!printers.hasRealPrinters() && printer->fileName.isEmpty()) {
        showPrintError(QStringLiteral("Nincs nyomtató telepítve"), hooks.dialogParent);
        return JobResult::NothingPrinted;
    }

    // Runs only once the checks have passed, before the page text is parsed.
    if (hooks.onPrintStarting) hooks.onPrintStarting();
    PrintSettings settings;
    settings.copies = copies;
    settings.collate = collate;
    // The page text is parsed against the prepared page count.
    settings.pages = PageSelection::parse(text::toCp1250(pageText), pages.pageCount());
    settings.mode = mode == 1 ? PrintPages::ppOdd : mode == 2 ? PrintPages::ppEven : PrintPages::ppAll;
    settings.reverse = reverse;

    PrintJobHooks jobHooks;
    jobHooks.onPagePrint = hooks.onPagePrint;
    // Lets pending GUI events run between sheets.
    jobHooks.processEvents = [] { QApplication::processEvents(); };
    const PagePainter& paint = hooks.painter ? hooks.painter : reportPagePainter();
    try {
        return runPrintJob(*printer, pages, settings, paint, jobHooks);
    } catch (const PrinterError& e) {
        showPrintError(e.text(), hooks.dialogParent);
        return JobResult::NothingPrinted;
    }
}

}  // namespace report
