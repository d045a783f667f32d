/*
 * Writes a PDF with a QPdfWriter and one QPainter begun on the first sheet and kept for the later
 * ones, with a fresh device canvas per sheet. open comes first, then beginSheet and endSheet per
 * sheet, then finish or abandon; the destructor abandons a document still open. Failures come back
 * as a reason text rather than an exception.
 */
#include "report/print/pdf_output.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "report/print/device_canvas.h"

namespace report {

PdfOutput::PdfOutput() = default;

PdfOutput::~PdfOutput() {
    if (writer_) abandon();
}

std::optional<QString> PdfOutput::open(const QString& fileName, const QString& title, int dpi) {
    // Opening the file once catches an unwritable path before the writer exists; WriteOnly also
    // creates or truncates the file.
    QFile probe(fileName);
    if (!probe.open(QIODevice::WriteOnly))
        return QStringLiteral("a(z) „%1” fájl nem írható (%2)").arg(fileName, probe.errorString());
    probe.close();
    fileName_ = fileName;
    writer_ = std::make_unique<QPdfWriter>(fileName);
    writer_->setResolution(dpi);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("VA0602"));
    // Reset so finish() checks the file size only when a sheet was begun.
    sheetStarted_ = false;
    return std::nullopt;
}

void PdfOutput::setPaper(const QPageLayout& layout) {
    // Applies to the next sheet of the open document.
    if (writer_) writer_->setPageLayout(layout);
}

std::optional<QString> PdfOutput::beginSheet(double originX, double originY) {
    if (!writer_) return QStringLiteral("nincs nyitott dokumentum");
    // Beginning the painter opens the first page, so only later sheets ask the writer for a new
    // page.
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(writer_.get())) {
            painter_.reset();
            return QStringLiteral("a nyomtatási dokumentum nem nyitható meg");
        }
    } else if (!writer_->newPage()) {
        return QStringLiteral("új lap nem kezdhető");
    }
    // Resetting first keeps the origins of earlier sheets from adding up.
    painter_->resetTransform();
    painter_->translate(originX, originY);
    // The canvas is dropped in endSheet, finish or abandon, always before the painter it draws
    // with.
    canvas_ = makeDeviceCanvas(*painter_, writer_->resolution(), writer_->resolution());
    sheetStarted_ = true;
    return std::nullopt;
}

std::optional<QString> PdfOutput::endSheet() {
    canvas_.reset();
    if (!painter_ || !painter_->isActive()) return QStringLiteral("a lap nem készült el");
    return std::nullopt;
}

std::optional<QString> PdfOutput::finish() {
    canvas_.reset();
    // A painter never begun means no sheet was drawn, which counts as written.
    const bool written = painter_ ? painter_->end() : true;
    painter_.reset();
    writer_.reset();
    if (!written) return QStringLiteral("a nyomtatási dokumentum nem írható");
    QFile result(fileName_);
    // A sheet was begun, yet the file is missing or empty after the painter ended.
    if (sheetStarted_ && (!result.exists() || result.size() == 0))
        return QStringLiteral("a nyomtatási dokumentum üres maradt");
    return std::nullopt;
}

void PdfOutput::abandon() {
    canvas_.reset();
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    writer_.reset();
    // Removes the file named by the last open; before any open the name is empty and nothing is
    // removed.
    if (!fileName_.isEmpty()) QFile::remove(fileName_);
}

}  // namespace report
