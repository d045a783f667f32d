// The report engine's view of a printer: the settings it reads back (resolution, paper,
// unprintable margins), its paper and bin lists, and the job operations the print loop
// calls. Printer talks to the system's print service, VirtualPrinter stands in when there
// is none; the print loop is written against this class alone.
#pragma once

#include <QString>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace report {

class Canvas;
class PrinterCanvas;

// Paper codes of the platform's paper numbering.
inline constexpr int paperA4 = 9;
inline constexpr int paperCustom = 256;
inline constexpr int binAutomatic = 7;

// A failure the print service reported. The text names the printer and the reason in
// Hungarian, ready to be shown.
class PrinterError : public std::runtime_error {
  public:
    explicit PrinterError(const QString& message)
        : std::runtime_error(message.toStdString()), text_(message) {}
    const QString& text() const { return text_; }

  private:
    QString text_;
};

struct PaperItem {
    QString name;
    int code;
};

class CustomPrinter {
  public:
    CustomPrinter(QString name, QString port);
    virtual ~CustomPrinter();
    CustomPrinter(const CustomPrinter&) = delete;
    CustomPrinter& operator=(const CustomPrinter&) = delete;

    // Settings are read once; a printer whose settings cannot be fetched stays
    // uninitialized and tries again on the next call.
    virtual void readSettings() = 0;
    // Job operations. beginJob, endSheet and endJob throw PrinterError when the print
    // service refuses; abortJob never throws.
    virtual void abortJob() = 0;
    virtual void beginJob() = 0;
    virtual void beginSheet() = 0;
    virtual void beginRawJob() = 0;
    virtual void endJob() = 0;
    virtual void endSheet() = 0;
    virtual void endRawJob() = 0;
    virtual void writeRaw(const QByteArray& bytes) = 0;
    virtual void setViewPaper(int paperCode, bool landscape, double widthMm, double heightMm) = 0;
    virtual void setPrintPaper(int paperCode, double widthMm, double heightMm, bool landscape, int bin,
                               int copies, int duplex) = 0;
    virtual void showPrinterSetup() = 0;
    // Whether the device makes the copies of a sheet that setPrintPaper asks for; a file has
    // no device behind it, so the print loop then repeats the sheet itself.
    virtual bool makesCopies() const { return true; }

    PrinterCanvas* canvas() const { return canvas_.get(); }

    int bin = binAutomatic;
    std::vector<PaperItem> bins;
    bool defaultOrientation = false;
    int defaultPaper = 0;
    double defaultPaperHeight = 0, defaultPaperWidth = 0;
    int dpiX = 0, dpiY = 0;
    QString fileName;  // empty: output goes to the printer
    bool initialized = false;
    QString name;
    int paper = 0;
    std::vector<PaperItem> papers;
    double paperHeight = 0, paperWidth = 0;
    double leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    bool orientation = false;  // true: landscape
    QString port;
    bool printing = false;
    QString title;

  protected:
    std::unique_ptr<PrinterCanvas> canvas_;
};

// Device dots to millimetres.
inline double dotsToMm(double dots, int dpi) {
    return dpi > 0 ? dots / dpi * 25.4 : 0.0;
}

}  // namespace report
