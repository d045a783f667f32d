// The virtual printer's paper table and settings, and the printer canvas's font rule.
#include <gtest/gtest.h>

#include "report/draw/recording_canvas.h"
#include "report/print/printer_canvas.h"
#include "report/print/virtual_printer.h"

namespace report {
namespace {

// Checks VirtualPrinter's built-in paper table and settings, and how PrinterCanvas rescales fonts.
// A code from the table takes its stored size, swapped for landscape. A gap or unknown code falls
// back to custom code 256 with the asked size. SettingsAndLists reads settings twice to show the
// lists are filled once. The canvas cases turn a font height from its own pixels per inch into the
// printer's 600.
TEST(VirtualPrinter, PaperFromTheTable) {
    const struct {
        int code;
        bool landscape;
        double width, height;  // asked for
        int paper;
        double paperWidth, paperHeight;
    } cases[] = {
        {9, false, 0, 0, 9, 210, 297},        {9, true, 0, 0, 9, 297, 210},
        {1, false, 0, 0, 1, 215.9, 279.4},    {66, true, 0, 0, 66, 594, 420},
        {48, false, 100, 150, 256, 100, 150},  // a gap in the table
        {999, false, 120, 80, 256, 120, 80},   // unknown code
        {256, true, 150, 100, 256, 150, 100},  // custom keeps the given size as given
    };
    for (const auto& c : cases) {
        VirtualPrinter p(QStringLiteral("Virtuális"), QString());
        p.readSettings();
        // The asked width and height only count when the code falls back to custom. A table code
        // such as 9 takes 210 × 297 mm, or 297 × 210 in landscape.
        p.setViewPaper(c.code, c.landscape, c.width, c.height);
        EXPECT_EQ(p.paper, c.paper) << c.code;
        EXPECT_DOUBLE_EQ(p.paperWidth, c.paperWidth) << c.code;
        EXPECT_DOUBLE_EQ(p.paperHeight, c.paperHeight) << c.code;
        EXPECT_EQ(p.orientation, c.landscape);
        // Whatever the paper, the four margins add up to exactly 20 mm.
        EXPECT_EQ(p.leftMargin + p.topMargin + p.rightMargin + p.bottomMargin, 20.0);
    }
}

TEST(VirtualPrinter, SettingsAndLists) {
    VirtualPrinter p(QStringLiteral("Virtuális"), QString());
    p.readSettings();
    p.readSettings();  // once only: the lists do not grow
    EXPECT_EQ(p.dpiX, 600);
    EXPECT_EQ(p.dpiY, 600);
    EXPECT_EQ(p.defaultPaper, 9);
    // The first entry is the custom paper, followed by 66 table entries between code 1 and code
    // 68; 48 is not among them.
    ASSERT_EQ(p.papers.size(), 67u);
    EXPECT_EQ(p.papers[0].name, QStringLiteral("Egyéni"));
    EXPECT_EQ(p.papers[0].code, 256);
    EXPECT_EQ(p.papers[1].code, 1);
    EXPECT_EQ(p.papers.back().code, 68);
    ASSERT_EQ(p.bins.size(), 1u);
    EXPECT_EQ(p.bins[0].name, QStringLiteral("Alapértelmezett"));
    EXPECT_EQ(p.bins[0].code, 7);
    // A4 landscape with bin 4, 2 copies and duplex 1 stores the bin and turns the width to 297 mm.
    p.setPrintPaper(9, 0, 0, true, 4, 2, 1);
    EXPECT_EQ(p.bin, 4);
    EXPECT_DOUBLE_EQ(p.paperWidth, 297);
}

TEST(PrinterCanvas, FontsKeepTheirPointSizeAtThePrinterResolution) {
    VirtualPrinter printer(QStringLiteral("Virtuális"), QString());
    printer.readSettings();  // 600 dpi
    RecordingCanvas device;
    PrinterCanvas canvas(printer);
    canvas.setTarget(&device);
    const struct {
        int height, ppi;
        int expectedHeight;
    } cases[] = {
        {-15, 96, -92},   // 11 points
        {-11, 96, -67},   // 8 points
        {-92, 600, -92},  // already counted at the printer's resolution
        {-16, 72, -133},  // 16 points
    };
    // Heights go through whole points. -15 px at 96 ppi is 11.25 pt, rounded to 11, and 11 pt at
    // 600 dpi is 91.7, stored as -92. Likewise -11 at 96 gives 8 pt and -67, and -16 at 72 gives
    // 16 pt and -133. A height already at 600 ppi stays as it is.
    for (const auto& c : cases) {
        CanvasFont f;
        f.height = c.height;
        f.pixelsPerInch = c.ppi;
        canvas.setFont(f);
        EXPECT_EQ(canvas.font().height, c.expectedHeight) << c.height << "@" << c.ppi;
        EXPECT_EQ(canvas.font().pixelsPerInch, 600);
        // The canvas stores the printer's 600 ppi in the font and passes that same font to its
        // target.
        EXPECT_EQ(device.font(), canvas.font());
    }
    EXPECT_TRUE(canvas.isPrinter());
    EXPECT_EQ(canvas.pixelsPerInchY(), 600);
}

}  // namespace
}  // namespace report
