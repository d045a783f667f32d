// A print job drawn into a PDF at the printer's resolution, sheet by sheet, each sheet
// with its own paper. The printers use it for files and for the document they hand to
// the print service. Failures come back as the reason, in Hungarian, for the printer to
// report under its own name.
#pragma once

#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>

#include "report/draw/canvas.h"

class QPainter;
class QPdfWriter;

namespace report {

class PdfOutput {
  public:
    PdfOutput();
    ~PdfOutput();

    // Opens the file for writing; the reason when it cannot be written.
    std::optional<QString> open(const QString& fileName, const QString& title, int dpi);
    // The paper of the sheets from the next one on.
    void setPaper(const QPageLayout& layout);
    // Starts a sheet; drawing coordinates start at (originX, originY) device dots from the
    // sheet's corner. Returns the canvas to draw on, or the reason of a failure.
    std::optional<QString> beginSheet(double originX, double originY);
    Canvas* canvas() const { return canvas_.get(); }
    std::optional<QString> endSheet();
    // Completes the document.
    std::optional<QString> finish();
    // Drops the document; the file is removed.
    void abandon();
    bool isOpen() const { return writer_ != nullptr; }

  private:
    QString fileName_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<Canvas> canvas_;
    bool sheetStarted_ = false;
};

}  // namespace report
