// A printer that writes down what the print loop asks of it, and can be told to refuse
// at one step the way a print service does.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "report/print/custom_printer.h"

namespace report::testing {

// Implements CustomPrinter for tests as a 600 dpi A4 printer whose beginJob, endJob, abortJob,
// beginRawJob and setPrintPaper append text to calls, so a test can compare the sequence the print
// loop issued. failAt names one step, "begin", "sheet" or "end", at which check throws before
// anything is recorded or printing changes. A refused begin therefore leaves no "begin" entry and
// printing false. makesCopies reports deviceCopies, which decides whether copies go to
// setPrintPaper or sheets are repeated.
class RecordingPrinter : public CustomPrinter {
  public:
    RecordingPrinter() : CustomPrinter(QStringLiteral("Irodai"), QString()) {
        dpiX = dpiY = 600;
        paperWidth = 210;
        paperHeight = 297;
    }

    std::vector<std::string> calls;
    std::string failAt;  // "begin", "sheet" or "end"
    bool deviceCopies = true;

    void readSettings() override { initialized = true; }
    void abortJob() override {
        calls.push_back("abort");
        printing = false;
    }
    void beginJob() override {
        check("begin");
        calls.push_back("begin");
        printing = true;
    }
    void beginSheet() override {}
    void beginRawJob() override { calls.push_back("raw"); }
    void endJob() override {
        check("end");
        calls.push_back("end");
        printing = false;
    }
    void endSheet() override { check("sheet"); }
    void endRawJob() override {}
    void writeRaw(const QByteArray&) override {}
    void setViewPaper(int, bool, double, double) override {}
    void setPrintPaper(int paperCode, double, double, bool landscape, int printBin, int copies,
                       int duplex) override {
        calls.push_back("paper " + std::to_string(paperCode) + (landscape ? "L" : "P") + " bin " +
                        std::to_string(printBin) + " x" + std::to_string(copies) + " d" +
                        std::to_string(duplex));
    }
    void showPrinterSetup() override {}
    bool makesCopies() const override { return deviceCopies; }

  private:
    // The thrown text is "refused at " plus the step, which the refusal test compares.
    void check(const std::string& step) {
        if (failAt == step) throw PrinterError(QStringLiteral("refused at ") + QString::fromStdString(step));
    }
};

}  // namespace report::testing
