/*
 * Every CustomPrinter starts with one automatic bin, one custom paper and its canvas.
 * VirtualPrinter fills in fixed settings on the first readSettings and lays out paper from the
 * paper table with 5 mm margins. A job runs through PdfOutput only when fileName is set: beginJob
 * opens the output, each sheet points the canvas at the output's canvas, and endJob finishes it.
 * Each failure reason from PdfOutput becomes a PrinterError through fail.
 */
#include "report/print/virtual_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <utility>

#include "report/model/report_page.h"
#include "report/print/printer_canvas.h"

namespace report {

CustomPrinter::CustomPrinter(QString printerName, QString printerPort)
    : name(std::move(printerName)), port(std::move(printerPort)) {
    // These entries come before anything that readSettings appends, so bins[0] and papers[0] are
    // the automatic bin and the custom paper.
    bins.push_back({QStringLiteral("Alapértelmezett"), binAutomatic});
    papers.push_back({QStringLiteral("Egyéni"), paperCustom});
    canvas_ = std::make_unique<PrinterCanvas>(*this);
}

CustomPrinter::~CustomPrinter() = default;

VirtualPrinter::VirtualPrinter(QString printerName, QString printerPort)
    : CustomPrinter(std::move(printerName), std::move(printerPort)) {}

VirtualPrinter::~VirtualPrinter() = default;

void VirtualPrinter::readSettings() {
    // The guard keeps a repeated call from appending the paper table a second time.
    if (initialized) return;
    dpiX = dpiY = 600;
    defaultPaper = paperA4;
    defaultOrientation = false;
    defaultPaperWidth = 210;
    defaultPaperHeight = 297;
    // The table's rows carry no display names in this program.
    for (int code : paperNumbers()) papers.push_back({QString(), code});
    bin = binAutomatic;
    initialized = true;
}

void VirtualPrinter::setViewPaper(int paperCode, bool landscape, double widthMm, double heightMm) {
    // The custom code, or a code the table lacks, falls back to the given millimetre size.
    const auto size = paperCode == paperCustom ? std::nullopt : paperSizeOf(paperCode);
    if (size) {
        paper = paperCode;
        // Landscape swaps the table's sides: A4 at 210 x 297 becomes paperWidth 297 and
        // paperHeight 210.
        paperWidth = landscape ? size->height : size->width;
        paperHeight = landscape ? size->width : size->height;
    } else {
        paper = paperCustom;
        paperWidth = widthMm;
        paperHeight = heightMm;
    }
    leftMargin = topMargin = rightMargin = bottomMargin = 5;
    orientation = landscape;
}

void VirtualPrinter::fail(const QString& reason) {
    throw PrinterError(QStringLiteral("A(z) „%1” nyomtatón a nyomtatás nem sikerült: %2").arg(name, reason));
}

void VirtualPrinter::beginJob() {
    // Without a file name no output is opened and printing stays false, so the sheet calls return
    // early.
    if (fileName.isEmpty()) return;
    if (!initialized) readSettings();
    if (auto reason = output_.open(fileName, title, dpiX)) fail(*reason);
    printing = true;
}

void VirtualPrinter::beginSheet() {
    if (!printing) return;
    // Margins are turned from millimetres into dots: 5 mm at 600 dpi is 5 * 600 / 25.4 = 118.1.
    if (auto reason = output_.beginSheet(leftMargin * dpiX / 25.4, topMargin * dpiY / 25.4)) fail(*reason);
    canvas_->setTarget(output_.canvas());
}

void VirtualPrinter::endSheet() {
    // The canvas is detached before the printing check, so drawing after a sheet goes nowhere even
    // outside a job.
    canvas_->setTarget(nullptr);
    if (!printing) return;
    if (auto reason = output_.endSheet()) fail(*reason);
}

void VirtualPrinter::endJob() {
    if (!printing) return;
    canvas_->setTarget(nullptr);
    // printing is cleared before finish, so a throwing finish still leaves the printer out of the
    // job.
    printing = false;
    if (auto reason = output_.finish()) fail(*reason);
}

void VirtualPrinter::abortJob() {
    if (!printing) return;
    canvas_->setTarget(nullptr);
    output_.abandon();
    printing = false;
}

void VirtualPrinter::setPrintPaper(int paperCode, double widthMm, double heightMm, bool landscape,
                                   int printBin, int /*copies*/, int /*duplex*/) {
    setViewPaper(paperCode, landscape, widthMm, heightMm);
    bin = printBin;
    if (printing) {
        // paperWidth and paperHeight are already turned for landscape; swapping them back gives
        // the portrait size, and the orientation is passed separately: landscape A4 gives 210 x
        // 297 with Landscape.
        const QSizeF fed = landscape ? QSizeF(paperHeight, paperWidth) : QSizeF(paperWidth, paperHeight);
        output_.setPaper(QPageLayout(QPageSize(fed, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF()));
    }
}

}  // namespace report
