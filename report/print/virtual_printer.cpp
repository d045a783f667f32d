#include "report/print/virtual_printer.h"

#include <utility>

#include "report/model/report_page.h"
#include "report/print/printer_canvas.h"

namespace report {

CustomPrinter::CustomPrinter(QString printerName, QString printerPort)
    : name(std::move(printerName)), port(std::move(printerPort)) {
    bins.push_back({QStringLiteral("Alapértelmezett"), binAutomatic});
    papers.push_back({QStringLiteral("Egyéni"), paperCustom});
    canvas_ = std::make_unique<PrinterCanvas>(*this);
}

CustomPrinter::~CustomPrinter() = default;

VirtualPrinter::VirtualPrinter(QString printerName, QString printerPort)
    : CustomPrinter(std::move(printerName), std::move(printerPort)) {}

VirtualPrinter::~VirtualPrinter() = default;

void VirtualPrinter::readSettings() {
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
    const auto size = paperCode == paperCustom ? std::nullopt : paperSizeOf(paperCode);
    if (size) {
        paper = paperCode;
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

void VirtualPrinter::setPrintPaper(int paperCode, double widthMm, double heightMm, bool landscape,
                                   int printBin, int /*copies*/, int /*duplex*/) {
    setViewPaper(paperCode, landscape, widthMm, heightMm);
    bin = printBin;
}

}  // namespace report
