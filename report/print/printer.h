// A printer of the system's print service. Its device settings live in a QPrinter; a
// job is drawn into a PDF at the printer's resolution and handed to the print service
// with libcups, whose answer is checked when the job starts and when it is submitted,
// so a refused job is reported instead of looking printed. With an output file name the
// PDF is the file.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <memory>

#include "report/print/custom_printer.h"
#include "report/print/pdf_output.h"

class QPrinter;
class QTemporaryFile;

namespace report {

class Printer : public CustomPrinter {
  public:
    Printer(QString name, QString port);
    ~Printer() override;

    void readSettings() override;
    void abortJob() override;
    void beginJob() override;
    void beginSheet() override;
    void beginRawJob() override;
    void endJob() override;
    void endSheet() override;
    void endRawJob() override;
    void writeRaw(const QByteArray& bytes) override;
    void setViewPaper(int paperCode, bool landscape, double widthMm, double heightMm) override;
    void setPrintPaper(int paperCode, double widthMm, double heightMm, bool landscape, int bin, int copies,
                       int duplex) override;
    void showPrinterSetup() override;
    bool makesCopies() const override { return fileName.isEmpty(); }

    // The device settings (for the settings dialog).
    QPrinter* device() const { return device_.get(); }
    // The print service's job number of the last submitted job (0 for a file).
    int lastJobId() const { return lastJobId_; }

  private:
    struct Options;
    void readBack();
    [[noreturn]] void fail(const QString& reason, bool withServiceText);
    void applyLayout(int paperCode, bool landscape, double widthMm, double heightMm);
    void submit(const QString& pdfFile);
    void closeJob();

    std::unique_ptr<QPrinter> device_;
    PdfOutput output_;
    std::unique_ptr<QTemporaryFile> spool_;
    std::unique_ptr<Options> options_;
    int lastJobId_ = 0;
    bool duplexOffered_ = false;
    int rawJobId_ = 0;
    bool rawToFile_ = false;
    QByteArray rawBytes_;
};

}  // namespace report
