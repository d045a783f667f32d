// The printer that stands in when the system has none: it knows the paper table and
// a 600 dpi resolution, so pages can be laid out. It has no device: its job operations
// do nothing, except that with an output file name the job is written to that file as
// a PDF, so printing to a file works without any printer.
#pragma once

#include "report/print/custom_printer.h"
#include "report/print/pdf_output.h"

namespace report {

class VirtualPrinter : public CustomPrinter {
  public:
    VirtualPrinter(QString name, QString port);
    ~VirtualPrinter() override;

    void readSettings() override;
    void abortJob() override;
    void beginJob() override;
    void beginSheet() override;
    void beginRawJob() override {}
    void endJob() override;
    void endSheet() override;
    void endRawJob() override {}
    void writeRaw(const QByteArray&) override {}
    void setViewPaper(int paperCode, bool landscape, double widthMm, double heightMm) override;
    void setPrintPaper(int paperCode, double widthMm, double heightMm, bool landscape, int bin, int copies,
                       int duplex) override;
    void showPrinterSetup() override {}
    bool makesCopies() const override { return false; }

  private:
    [[noreturn]] void fail(const QString& reason);
    PdfOutput output_;
};

}  // namespace report
