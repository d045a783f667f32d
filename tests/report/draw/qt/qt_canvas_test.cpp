// The QPainter canvas on images and PDF: the pixels its lines, rectangles, pictures and
// text cover, and measuring that does not depend on hinting.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "report/draw/draw_text.h"
#include "report/draw/draw_text_pool.h"
#include "report/draw/qt/font_setup.h"
#include "report/draw/qt/qt_canvas.h"
#include "text/cp1250.h"

namespace report {
namespace {

// The image is RGB32 filled with white, so any pixel a command touches differs from the
// background.
QImage whiteImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// A pixel counts as ink only when its grey level is below 128, so faint antialiased edges are not
// counted.
bool dark(const QImage& img, int x, int y) {
    return qGray(img.pixel(x, y)) < 128;
}

// Columns that have ink in some row.
std::vector<int> inkColumns(const QImage& img) {
    // The looser threshold of 200 also counts faint edge pixels. Each column is added once, in
    // increasing x, because of the break.
    std::vector<int> cols;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 200) {
                cols.push_back(x);
                break;
            }
    return cols;
}

// The start point is always inked and the end point never, in either direction. In the first case
// x = 2..7 is inked, and x = 8 and rows 4 and 6 stay white. The reversed line inks 8 down to 3 and
// leaves 2 white.
TEST(QtCanvas, LinesStopBeforeTheirEndPoint) {
    const struct {
        int x1, y1, x2, y2;
        std::vector<Point> on, off;
    } cases[] = {
        {2, 5, 8, 5, {{2, 5}, {7, 5}}, {{1, 5}, {8, 5}, {7, 4}, {7, 6}}},
        {8, 5, 2, 5, {{8, 5}, {3, 5}}, {{2, 5}, {9, 5}}},
        {4, 1, 4, 9, {{4, 1}, {4, 8}}, {{4, 9}, {4, 0}, {3, 5}, {5, 5}}},
    };
    for (const auto& c : cases) {
        QImage img = whiteImage(12, 12);
        QPainter p(&img);
        QtCanvas canvas(p);
        canvas.setPen({PenStyle::psSolid, 1, clBlack});
        canvas.line(c.x1, c.y1, c.x2, c.y2);
        p.end();
        for (Point q : c.on) EXPECT_TRUE(dark(img, q.x, q.y)) << q.x << "," << q.y;
        for (Point q : c.off) EXPECT_FALSE(dark(img, q.x, q.y)) << q.x << "," << q.y;
    }
}

// At pen width 1, psDot gives 3 pixels of ink and 3 of gap. With a background colour the gaps take
// that colour; 0x0000FF shows as red, as in the rectangle test. The last pixel of each row is '.'
// because the end point is excluded. psDashDot gives 9 of ink, 6 of gap and 3 of ink, then gap up
// to the excluded end.
TEST(QtCanvas, PatternedLinesLeaveGapsOrFillThemWithTheBackground) {
    const struct {
        PenStyle style;
        Color background;
        const char* row;  // '#' ink, '.' white, 'r' red
    } cases[] = {
        {PenStyle::psDot, clNone, "###...###...###."},
        {PenStyle::psDot, 0x0000FF, "###rrr###rrr###."},
        {PenStyle::psDashDot, clNone, "#########......###......."},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(std::string_view(c.row).size());
        QImage img = whiteImage(n, 3);
        QPainter p(&img);
        QtCanvas canvas(p);
        canvas.setPen({c.style, 1, clBlack});
        canvas.setBackground(c.background);
        canvas.line(0, 1, n - 1, 1);
        p.end();
        std::string row;
        for (int x = 0; x < n; ++x) {
            const QRgb px = img.pixel(x, 1);
            // Colours are compared exactly, so any blended or unexpected colour reads as '.' and
            // fails the comparison.
            row += px == qRgb(0, 0, 0) ? '#' : px == qRgb(255, 0, 0) ? 'r' : '.';
        }
        EXPECT_EQ(row, c.row);
    }
}

// A width-3 pen covers rows 9..11 around y = 10. It still stops before the end point: x = 11 is
// inked and x = 12 is not. Rows 8 and 12 stay white.
TEST(QtCanvas, AWidePenCoversItsWidthAroundTheLine) {
    QImage img = whiteImage(20, 20);
    QPainter p(&img);
    QtCanvas canvas(p);
    canvas.setPen({PenStyle::psSolid, 3, clBlack});
    canvas.line(2, 10, 12, 10);
    p.end();
    for (int y = 9; y <= 11; ++y) {
        EXPECT_TRUE(dark(img, 2, y));
        EXPECT_TRUE(dark(img, 11, y));
        EXPECT_FALSE(dark(img, 12, y));
    }
    EXPECT_FALSE(dark(img, 5, 8));
    EXPECT_FALSE(dark(img, 5, 12));
}

// The outline of {2,2,8,8} covers 2..7 and leaves 8 white, with the brush inside. fillRect
// {9,9,11,11} fills 9..10 and leaves 11 white.
TEST(QtCanvas, RectangleOutlineInsideAndFillWithoutTheFarEdges) {
    QImage img = whiteImage(12, 12);
    QPainter p(&img);
    QtCanvas canvas(p);
    canvas.setPen({PenStyle::psSolid, 1, clBlack});
    canvas.setBrush({BrushStyle::bsSolid, 0x0000FF});
    canvas.rectangle({2, 2, 8, 8});
    canvas.fillRect({9, 9, 11, 11});
    p.end();
    EXPECT_TRUE(dark(img, 2, 2));
    EXPECT_TRUE(dark(img, 7, 7));
    EXPECT_FALSE(dark(img, 8, 8));
    EXPECT_EQ(img.pixel(4, 4), qRgb(255, 0, 0));  // 0x0000FF is red
    EXPECT_EQ(img.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(11, 11), qRgb(255, 255, 255));
}

TEST(QtCanvas, InvertAndStretchedPixels) {
    QImage img = whiteImage(8, 4);
    QPainter p(&img);
    QtCanvas canvas(p);
    EXPECT_FALSE(canvas.isPrinter());
    EXPECT_EQ(canvas.pixelsPerInchX(), 96);
    Image picture{2, 1, {255, 0, 0, 0, 0, 255}};  // red, blue
    canvas.stretchImage({0, 0, 4, 2}, picture);
    canvas.invertRect({6, 0, 8, 4});
    canvas.setBrush({BrushStyle::bsSolid, systemColorBase + 13});  // the desktop's highlight
    canvas.fillRect({4, 3, 6, 4});
    p.end();
    EXPECT_EQ(QColor(img.pixel(4, 3)), QGuiApplication::palette().color(QPalette::Highlight));
    for (int x = 0; x < 2; ++x) EXPECT_EQ(img.pixel(x, 1), qRgb(255, 0, 0)) << x;
    for (int x = 2; x < 4; ++x) EXPECT_EQ(img.pixel(x, 1), qRgb(0, 0, 255)) << x;
    EXPECT_EQ(img.pixel(4, 1), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(7, 3), qRgb(0, 0, 0));
}

TEST(QtCanvas, TextSitsAtItsAdvancesAndInsideTheClip) {
    registerFonts();
    CanvasFont font;
    font.name = "Tahoma";
    font.height = -20;
    {
        QImage img = whiteImage(80, 30);
        QPainter p(&img);
        QtCanvas canvas(p);
        canvas.setFont(font);
        const int advances[] = {30, 30};
        canvas.textOut(5, 2, "II", advances, std::nullopt, false);
        p.end();
        const std::vector<int> ink = inkColumns(img);
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.front(), 5);
        EXPECT_LT(ink.front(), 15);
        EXPECT_GE(ink.back(), 35);
        EXPECT_LT(ink.back(), 45);
        bool gap = true;  // nothing between the two letters
        for (int x : ink) gap = gap && (x < 15 || x >= 35);
        EXPECT_TRUE(gap);
    }
    {
        QImage img = whiteImage(80, 30);
        QPainter p(&img);
        QtCanvas canvas(p);
        canvas.setFont(font);
        const int advances[] = {15, 15, 15, 15};
        canvas.textOut(0, 2, "MMMM", advances, Rect{0, 0, 20, 30}, false);
        p.end();
        const std::vector<int> ink = inkColumns(img);
        ASSERT_FALSE(ink.empty());
        EXPECT_LT(ink.back(), 20);
    }
}

// The clip starts at y = 10 and is exactly one cell high, taken from the extent of "OO". The
// accents must therefore fit inside the cell's top rows, and the underline inside its bottom half.
TEST(QtCanvas, AccentsAndUnderlineStayInsideTheCellAndTheClip) {
    registerFonts();
    CanvasFont font;
    font.name = "Tahoma";
    font.height = -20;
    font.style = fsBold | fsUnderline;
    QImage img = whiteImage(60, 60);
    QPainter p(&img);
    QtCanvas canvas(p);
    canvas.setFont(font);
    const int advances[] = {20, 20};
    const Extent cell = canvas.textExtent("OO");
    const std::string text = text::cp1250("ŐŐ");
    canvas.textOut(5, 10, text, advances, Rect{0, 10, 60, 10 + cell.cy}, false);
    p.end();
    // The double acute above the capital is drawn: ink in the cell's top quarter.
    bool accent = false;
    for (int y = 10; y < 10 + cell.cy / 4; ++y)
        for (int x = 5; x < 45; ++x) accent = accent || dark(img, x, y);
    EXPECT_TRUE(accent);
    // One row below the letters is inked across both advances.
    bool underline = false;
    for (int y = 10 + cell.cy / 2; y < 10 + cell.cy; ++y) {
        bool full = true;
        for (int x = 5; x < 45; ++x) full = full && dark(img, x, y);
        underline = underline || full;
    }
    EXPECT_TRUE(underline);
}

// With rotation 90, each advance of 20 moves up from y = 90, so three letters span y = 30..90. The
// glyphs lie to the right of x = 10, within 25 pixels.
TEST(QtCanvas, RotatedTextRunsUpwardsFromItsStart) {
    registerFonts();
    CanvasFont font;
    font.name = "Tahoma";
    font.height = -20;
    font.rotation = 90;
    QImage img = whiteImage(60, 100);
    QPainter p(&img);
    QtCanvas canvas(p);
    canvas.setFont(font);
    const int advances[] = {20, 20, 20};
    canvas.textOut(10, 90, "MMM", advances, std::nullopt, false);
    p.end();
    int top = 100, bottom = 0, left = 60, right = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 60; ++x)
            if (dark(img, x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // The baseline runs up from (10, 90); the cell lies to its right.
    EXPECT_GE(top, 30);
    EXPECT_LE(bottom, 90);
    EXPECT_GE(left, 10);
    EXPECT_LE(right, 35);
}

// This is a layout canvas with no painter. Height -920 is ten times -92, so the width must be ten
// times as large, within 10 units.
TEST(QtCanvas, MeasuringIgnoresHinting) {
    registerFonts();
    QtCanvas canvas(QtDevice{});
    const std::string line = text::cp1250("Alulírott munkáltató igazolom, hogy");
    CanvasFont font;
    font.name = "Tahoma";
    font.height = -92;
    canvas.setFont(font);
    const int small = canvas.textExtent(line).cx;
    font.height = -920;
    canvas.setFont(font);
    const int large = canvas.textExtent(line).cx;
    // Design advances scale with the size; hinted ones drift by whole pixels per letter.
    EXPECT_NEAR(large, 10 * small, 10);
    // The last partial extent must equal the whole line's extent in the same font, so both
    // measures agree.
    std::vector<int> partial(line.size());
    canvas.partialExtents(line, partial);
    EXPECT_EQ(partial.back(), large);
}

// 600 dpi is 6.25 times 96, so the layout bounds 400x50 map to 2500x312 on the printer. The first
// line is bold through the <b> tags, which assignOptions allows.
TEST(QtCanvas, PdfKeepsTheTextWithItsHungarianLetters) {
    installQtLayoutCanvas();
    QTemporaryDir dir;
    const QString file = dir.filePath("text.pdf");
    const std::string words = text::cp1250("Árvíztűrő tükörfúrógép őrzője");
    {
        // The writer and painter live only in this block. The PDF is finished when they are
        // destroyed, before the external programs read the file.
        QPdfWriter writer(file);
        writer.setResolution(600);
        QPainter p(&writer);
        QtCanvas canvas(p);
        ASSERT_TRUE(canvas.isPrinter());
        ASSERT_EQ(canvas.pixelsPerInchY(), 600);
        DrawText dt(makeLayoutCanvas());
        Font f;
        f.name = "Tahoma";
        f.height = -15;
        dt.assignFont(f);
        dt.assignOptions(true, true, 0, false, false);
        dt.assignSpacing(0, 0, 2);
        dt.assignBounds(6.25, 6.25, {0, 0, 400, 50}, {0, 0, 2500, 312});
        dt.layOut({"<b>" + words + "</b>", words});
        dt.drawLines(canvas, HAlign::haLeft, VAlign::vaTop);
    }
    // pdftotext and pdffonts must be on the path; if a program cannot start, waitForFinished
    // returns false and the assertion fails.
    QProcess pdftotext;
    pdftotext.start("pdftotext", {file, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished());
    const QString out = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_EQ(out.count(QString::fromUtf8("Árvíztűrő tükörfúrógép őrzője")), 2) << out.toStdString();
    QProcess pdffonts;
    pdffonts.start("pdffonts", {file});
    ASSERT_TRUE(pdffonts.waitForFinished());
    const QString fonts = QString::fromUtf8(pdffonts.readAllStandardOutput());
    EXPECT_TRUE(fonts.contains("Tahoma")) << fonts.toStdString();
    // Every font embedded: the column after the encoding says yes.
    const QStringList rows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty());
    for (const QString& row : rows) {
        const QStringList fields = row.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(fields.size(), 5);
        // The type column can contain spaces, so fields are counted from the end. The embedded
        // flag is the fifth field from the end, before the sub, uni, object and ID fields.
        EXPECT_EQ(fields[fields.size() - 5], "yes") << row.toStdString();
    }
}

}  // namespace
}  // namespace report
