// Paper sizes, orientation, columns and alignment of report pages.
#include <gtest/gtest.h>

#include "report/model/memo_view.h"
#include "report/model/report_page.h"

namespace report {
namespace {

TEST(Paper, A4IsTheDefaultAndGivesItsPixelSize) {
    ReportPage page;
    EXPECT_EQ(page.paperSize(), 9);
    EXPECT_EQ(page.paperWidth(), 210);
    EXPECT_EQ(page.paperHeight(), 297);
    // Pixel sizes are the millimetres times 3.77953, rounded: 210 gives 793.7, so 794, and 297
    // gives 1122.5, so 1123.
    EXPECT_EQ(page.width(), 794);
    EXPECT_EQ(page.height(), 1123);
}

TEST(Paper, TableRows) {
    const struct {
        int paper;
        double width, height;
    } rows[] = {{1, 215.9, 279.4}, {8, 297, 420},      {19, 98.4, 225.4}, {26, 863.6, 1117.6},
                {47, 220, 220},    {50, 235.5, 304.8}, {68, 322, 445}};
    for (const auto& r : rows) {
        ReportPage page;
        page.setPaperSize(r.paper);
        EXPECT_DOUBLE_EQ(page.paperWidth(), r.width) << r.paper;
        EXPECT_DOUBLE_EQ(page.paperHeight(), r.height) << r.paper;
    }
    // paperSizeOf returns an empty optional for a number with no table row.
    EXPECT_FALSE(paperSizeOf(48).has_value());  // 48 and 49 are not in the table
    EXPECT_FALSE(paperSizeOf(69).has_value());
}

TEST(Paper, WidthOrHeightMakeTheSizeCustomAndALaterSizeWins) {
    ReportPage page;
    page.setPaperSize(9);
    page.setPaperWidth(200);
    // Giving a width switches the size number to 256 and keeps the height. A later table size
    // replaces both: 11 gives 148 mm, and 148 × 3.77953 ≈ 559.4 rounds to 559 pixels.
    EXPECT_EQ(page.paperSize(), 256);
    EXPECT_EQ(page.paperHeight(), 297);
    EXPECT_EQ(page.width(), 756);  // round(200 * 3.77953)
    page.setPaperSize(11);
    EXPECT_EQ(page.paperSize(), 11);
    EXPECT_EQ(page.paperWidth(), 148);
    EXPECT_EQ(page.width(), 559);
}

TEST(Paper, NumberNotInTheTableKeepsThePaperButIsStored) {
    ReportPage page;
    page.setPaperWidth(100);
    // 48 has no row, so the number is stored but the 100 × 297 paper set before stays.
    page.setPaperSize(48);
    EXPECT_EQ(page.paperSize(), 48);
    EXPECT_EQ(page.paperWidth(), 100);
    EXPECT_EQ(page.paperHeight(), 297);
}

TEST(Orientation, TurnsPaperAndMarginsAndBack) {
    ReportPage page;
    page.leftMargin = 22;
    page.rightMargin = 20;
    page.topMargin = 10;
    page.bottomMargin = 25;
    // Landscape moves each margin one side around: the old top becomes left, right becomes top,
    // bottom becomes right and left becomes bottom, as 10, 20, 25 and 22 show; portrait reverses
    // this.
    page.setOrientation(Orientation::poLandscape);
    EXPECT_EQ(page.leftMargin, 10);
    EXPECT_EQ(page.rightMargin, 25);
    EXPECT_EQ(page.topMargin, 20);
    EXPECT_EQ(page.bottomMargin, 22);
    EXPECT_EQ(page.paperWidth(), 297);
    EXPECT_EQ(page.width(), 1123);
    EXPECT_EQ(page.height(), 794);

    page.setOrientation(Orientation::poLandscape);  // the same value changes nothing
    EXPECT_EQ(page.leftMargin, 10);

    page.setPaperSize(9);  // a table size is turned for landscape
    EXPECT_EQ(page.paperWidth(), 297);
    EXPECT_EQ(page.paperHeight(), 210);

    page.setOrientation(Orientation::poPortrait);
    EXPECT_EQ(page.leftMargin, 22);
    EXPECT_EQ(page.rightMargin, 20);
    EXPECT_EQ(page.topMargin, 10);
    EXPECT_EQ(page.bottomMargin, 25);
    EXPECT_EQ(page.paperWidth(), 210);
}

TEST(Columns, SplitThePrintableWidth) {
    ReportPage page;
    page.leftMargin = 10;
    page.rightMargin = 20;
    page.setColumns(3);
    // The printable width is 210 - 10 - 20 = 180 mm, so three columns are 60 each, starting at 0,
    // 60 and 120, stored as text; zero columns clears the positions.
    EXPECT_EQ(page.columnWidth, 60);
    EXPECT_EQ(page.columnPositions, (std::vector<std::string>{"0", "60", "120"}));
    page.setColumns(0);
    EXPECT_TRUE(page.columnPositions.empty());
}

TEST(Arrange, CentresAndBottomAlignsWithinThePrintableWidth) {
    ReportPage page;
    page.leftMargin = 22;
    page.rightMargin = 20;
    auto* centred = page.create<MemoView>();
    centred->setBounds(0, 0, 100, 10);
    centred->align = Align::baCenter;
    auto* bottom = page.create<MemoView>();
    bottom->setBounds(5, 0, 100, 23);
    bottom->align = Align::baBottom;
    page.arrangeChildren();
    // Centring uses the printable width, 210 - 22 - 20 = 168 mm in pixels, minus the memo's 100.
    // Bottom alignment uses the full page height, 1123 - 23 = 1100, and leaves left alone.
    EXPECT_NEAR(centred->left(), (168 * pixelsPerMm - 100) / 2, 1e-9);
    EXPECT_EQ(bottom->top(), 1123 - 23);
    EXPECT_EQ(bottom->left(), 5);
    EXPECT_EQ(page.width(), 794);  // the paper's width again afterwards
}

}  // namespace
}  // namespace report
