// Fill, frames, lines and pictures of page objects, read from the recorded commands.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "report/draw/recording_canvas.h"
#include "report/draw/view_drawing.h"
#include "report/model/line_view.h"
#include "report/model/memo_view.h"
#include "report/model/picture_view.h"
#include "tests/report/model/make_jpeg.h"

namespace report {
namespace {

// One recorded line as its two end points; the defaulted equality lets whole vectors be compared.
struct Seg {
    int x1, y1, x2, y2;
    bool operator==(const Seg&) const = default;
};

std::vector<Seg> segments(const RecordingCanvas& c) {
    std::vector<Seg> out;
    for (const auto& l : c.all<rec::LineTo>()) out.push_back({l.from.x, l.from.y, l.to.x, l.to.y});
    return out;
}

// gtest calls PrintTo to show a Seg in failure messages.
void PrintTo(const Seg& s, std::ostream* os) {
    *os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

// Width 0 or 1 gives one line. Width w gives w one-pixel lines at offsets from -(w/2) upward: w =
// 2 gives -1 and 0, w = 4 gives -2..1. Lines at least as steep as they are wide are shifted in x,
// others in y.
TEST(ViewDrawing, ThickLineOffsets) {
    struct Case {
        int w;
        int x1, y1, x2, y2;
        std::vector<Seg> lines;
    } cases[] = {
        {0, 0, 5, 10, 5, {{0, 5, 10, 5}}},
        {1, 0, 5, 10, 5, {{0, 5, 10, 5}}},
        {2, 0, 5, 10, 5, {{0, 4, 10, 4}, {0, 5, 10, 5}}},
        {3, 0, 5, 10, 5, {{0, 4, 10, 4}, {0, 5, 10, 5}, {0, 6, 10, 6}}},
        {4, 0, 5, 10, 5, {{0, 3, 10, 3}, {0, 4, 10, 4}, {0, 5, 10, 5}, {0, 6, 10, 6}}},
        // Vertical, and a diagonal as steep as wide: shifted in x.
        {2, 5, 0, 5, 10, {{4, 0, 4, 10}, {5, 0, 5, 10}}},
        {2, 0, 0, 10, 10, {{-1, 0, 9, 10}, {0, 0, 10, 10}}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        thickLine(canvas, c.x1, c.y1, c.x2, c.y2, c.w);
        EXPECT_EQ(segments(canvas), c.lines) << "w=" << c.w;
    }
}

// Builds a memo at (10, 20), 100x50, with the given frame sides, style and width.
std::unique_ptr<MemoView> framed(unsigned typ, FrameStyle style, double width = 1) {
    auto m = std::make_unique<MemoView>();
    m->setBounds(10, 20, 100, 50);
    m->frame.typ = typ;
    m->frame.style = style;
    m->frame.width = width;
    return m;
}

// Lines stop before their end point. At one pixel the bottom is lengthened to 111 so the
// bottom-right corner is inked. At scale 2 the pen is 2 wide and the bottom ends at 220 with no
// extra pixel. Sides are drawn left, right, top, bottom.
TEST(ViewDrawing, SolidFrameClosesTheBottomRightCornerOnlyAtOnePixel) {
    const unsigned all = ftLeft | ftRight | ftTop | ftBottom;
    RecordingCanvas one;
    drawView(one, *framed(all, FrameStyle::fsSolid), 1, 1, 0, 0);
    EXPECT_EQ(segments(one),
              (std::vector<Seg>{{10, 20, 10, 70}, {110, 20, 110, 70}, {10, 20, 110, 20}, {10, 70, 111, 70}}));
    RecordingCanvas two;
    drawView(two, *framed(all, FrameStyle::fsSolid), 2, 2, 0, 0);
    EXPECT_EQ(segments(two).back(), (Seg{20, 140, 220, 140}));
    EXPECT_EQ(two.all<rec::LineTo>().back().pen.width, 2);
}

// A frame with no sides, with colour clNone or with width 0 records no line.
TEST(ViewDrawing, NothingOfTheFrameWithoutSidesColourOrWidth) {
    auto noSides = framed(0, FrameStyle::fsDot);
    auto noColour = framed(ftLeft, FrameStyle::fsSolid);
    noColour->frame.color = clNone;
    auto noWidth = framed(ftLeft, FrameStyle::fsSolid, 0);
    for (MemoView* m : {noSides.get(), noColour.get(), noWidth.get()}) {
        RecordingCanvas c;
        drawView(c, *m, 1, 1, 0, 0);
        EXPECT_TRUE(segments(c).empty());
    }
}

// A width-3 dashed top is three dashed one-pixel lines at y = 19, 20 and 21, not one wide pen.
TEST(ViewDrawing, PatternedWideFrameIsParallelOnePixelLines) {
    RecordingCanvas c;
    drawView(c, *framed(ftTop, FrameStyle::fsDash, 3), 1, 1, 0, 0);
    EXPECT_EQ(segments(c), (std::vector<Seg>{{10, 19, 110, 19}, {10, 20, 110, 20}, {10, 21, 110, 21}}));
    for (const auto& l : c.all<rec::LineTo>()) {
        EXPECT_EQ(l.pen.style, PenStyle::psDash);
        EXPECT_EQ(l.pen.width, 1);
    }
}

// Width 2 with four sides records three lines per side, 12 in all. The outer line is moved out by
// 2 and lengthened by 2 at each end, giving 18..72. The inner line is moved in by 2 and shortened
// by 2, giving 22..68. Without a fill, 4 sides of 2 lines give 8.
TEST(ViewDrawing, DoubleFrameShowsTheFillBetweenItsLines) {
    auto memo = framed(ftLeft | ftRight | ftTop | ftBottom, FrameStyle::fsDouble, 2);
    MemoView& m = *memo;
    m.color = 0x00FF00;
    RecordingCanvas c;
    drawView(c, m, 1, 1, 0, 0);
    const auto lines = c.all<rec::LineTo>();
    ASSERT_EQ(lines.size(), 12u);
    // Left side: outer line lengthened at both ends, the fill on the nominal line, inner
    // line shortened.
    EXPECT_EQ(segments(c)[0], (Seg{8, 18, 8, 72}));
    EXPECT_EQ(segments(c)[1], (Seg{10, 20, 10, 70}));
    EXPECT_EQ(lines[1].pen.color, 0x00FF00);
    EXPECT_EQ(segments(c)[2], (Seg{12, 22, 12, 68}));
    EXPECT_EQ(lines[2].pen.color, clBlack);
    // Right side: the inner line comes first.
    EXPECT_EQ(segments(c)[3], (Seg{108, 22, 108, 68}));
    EXPECT_EQ(segments(c)[5], (Seg{112, 18, 112, 72}));
    // Bottom without the corner pixel (width 2).
    EXPECT_EQ(segments(c)[10], (Seg{10, 70, 110, 70}));
    // Without a fill no line is drawn between the two.
    m.color = clNone;
    RecordingCanvas bare;
    drawView(bare, m, 1, 1, 0, 0);
    EXPECT_EQ(bare.all<rec::LineTo>().size(), 8u);
}

// Shadow width 4 shrinks the object from 110 and 70 to 106 and 66, and the fill covers only that
// rectangle. Four vertical lines at x = 106..109 run from y = 24 to 66. Four horizontal lines at y
// = 66..69 run from x = 14 to 110.
TEST(ViewDrawing, DropShadowShrinksTheObjectAndDrawsTwoStrips) {
    auto memo = framed(0, FrameStyle::fsSolid);
    MemoView& m = *memo;
    m.color = clWhite;
    m.frame.dropShadow = true;
    m.frame.shadowWidth = 4;
    RecordingCanvas c;
    const ViewGeometry g = drawView(c, m, 1, 1, 0, 0);
    EXPECT_EQ(g.x1, 106);
    EXPECT_EQ(g.y1, 66);
    EXPECT_EQ(c.all<rec::FillRect>().at(0).rect, (Rect{10, 20, 106, 66}));
    std::vector<Seg> expected;
    for (int x = 106; x < 110; ++x) expected.push_back({x, 24, x, 66});
    for (int y = 66; y < 70; ++y) expected.push_back({14, y, 110, y});
    EXPECT_EQ(segments(c), expected);
}

std::unique_ptr<LineView> signatureLine() {
    auto l = std::make_unique<LineView>();
    l->setBounds(100, 200, 272, 0);
    l->frame.style = FrameStyle::fsDot;
    return l;
}

TEST(ViewDrawing, DottedSignatureLineOnScreenAndAt600Dpi) {
    RecordingCanvas screen;
    drawLineView(screen, *signatureLine(), 1, 1, 0, 0);
    ASSERT_EQ(segments(screen), (std::vector<Seg>{{100, 200, 372, 200}}));
    EXPECT_EQ(screen.all<rec::LineTo>()[0].pen.style, PenStyle::psDot);

    RecordingCanvas printer(FixedMetrics{}, RecordingDevice{600, 600, true});
    // Scale 6.25 maps 100, 372 and 200 to 625, 2325 and 1250. The frame width of 1 becomes 6
    // pixels, drawn as six one-pixel lines at offsets -3..2.
    drawLineView(printer, *signatureLine(), 6.25, 6.25, 0, 0);
    std::vector<Seg> expected;
    for (int o = -3; o <= 2; ++o) expected.push_back({625, 1250 + o, 2325, 1250 + o});
    EXPECT_EQ(segments(printer), expected);
}

// The longer side decides the direction. A view 3 wide and 40 high becomes a vertical line, and
// its width is set to 0 and its side to ftLeft. A view 40 wide and 3 high becomes a horizontal
// line, and its height is set to 0.
TEST(ViewDrawing, LinesAreStraightenedWhateverTheirTemplateSide) {
    LineView vertical;
    vertical.setBounds(10, 10, 3, 40);
    vertical.frame.typ = ftTop;
    RecordingCanvas c;
    drawLineView(c, vertical, 1, 1, 0, 0);
    EXPECT_EQ(segments(c), (std::vector<Seg>{{10, 10, 10, 50}}));
    EXPECT_EQ(vertical.width(), 0);
    EXPECT_EQ(vertical.frame.typ, unsigned{ftLeft});

    LineView flat;
    flat.setBounds(10, 10, 40, 3);
    RecordingCanvas c2;
    drawLineView(c2, flat, 1, 1, 0, 0);
    EXPECT_EQ(segments(c2), (std::vector<Seg>{{10, 10, 50, 10}}));
    EXPECT_EQ(flat.height(), 0);

    // A diagonal runs from the top-left to the bottom-right corner. It is 40 wide and 30 high, so
    // width 2 shifts the copies in y by -1 and 0.
    LineView diagonal;
    diagonal.diagonal = true;
    diagonal.setBounds(10, 10, 40, 30);
    diagonal.frame.width = 2;
    RecordingCanvas c3;
    drawLineView(c3, diagonal, 1, 1, 0, 0);
    EXPECT_EQ(segments(c3), (std::vector<Seg>{{10, 9, 50, 39}, {10, 10, 50, 40}}));
}

// The 20x10 picture sits in an 80x20 box. Stretched, it keeps its 2:1 aspect at the box height, so
// 40x20, and centring adds (80-40)/2 = 20. Unstretched, it stays 20x10; centring moves it to (30,
// 5). In every case the box is filled first.
TEST(ViewDrawing, PictureKeepsItsAspectInAWideBox) {
    struct Case {
        bool stretched, center;
        Rect expected;
    } cases[] = {
        {true, false, {0, 0, 40, 20}},
        {true, true, {20, 0, 60, 20}},
        {false, false, {0, 0, 20, 10}},
        {false, true, {30, 5, 50, 15}},
    };
    for (const Case& c : cases) {
        PictureView p;
        Picture pic;
        pic.loadJpeg(testing::makeJpeg(20, 10));
        p.setPicture(pic);
        p.setBounds(0, 0, 80, 20);
        p.stretched = c.stretched;
        p.center = c.center;
        RecordingCanvas canvas;
        drawPictureView(canvas, p, 1, 1, 0, 0);
        ASSERT_EQ(canvas.all<rec::StretchImage>().size(), 1u);
        EXPECT_EQ(canvas.all<rec::StretchImage>()[0].dest, c.expected) << c.stretched << c.center;
        EXPECT_EQ(canvas.all<rec::FillRect>().at(0).rect, (Rect{0, 0, 80, 20}));  // white fill first
    }
}

}  // namespace
}  // namespace report
