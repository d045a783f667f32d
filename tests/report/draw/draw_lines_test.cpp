// Drawing a layout: the layout surface has characters of 100 units (bold 125), the
// device characters of 16 pixels (bold 20) at a 15-pixel font, scaled with the font.
#include <gtest/gtest.h>

#include <stdexcept>

#include "report/draw/draw_text.h"
#include "report/draw/draw_text_pool.h"
#include "report/draw/recording_canvas.h"

namespace report {
namespace {

std::unique_ptr<Canvas> layoutSurface() {
    return std::make_unique<RecordingCanvas>(FixedMetrics{.advance = 100, .boldAdvance = 125});
}

RecordingCanvas device(int ppi = 96, bool printer = false) {
    return RecordingCanvas(FixedMetrics{.advance = 16, .boldAdvance = 20, .referenceHeight = 15},
                           RecordingDevice{ppi, ppi, printer});
}

struct Memo {
    std::vector<std::string> lines;
    HAlign align = HAlign::haLeft;
    VAlign vAlign = VAlign::vaTop;
    double scale = 1;
    int rotation = 0;
    bool rtl = false;
    double paragraphGap = 0;
    bool wordWrap = true;
};

// Lays the memo out in a 100 x 99 pixel text rectangle and draws it.
std::vector<rec::TextOut> draw(const Memo& m, RecordingCanvas& canvas) {
    DrawText dt(layoutSurface());
    Font font;
    font.name = "Tahoma";
    font.height = -15;
    dt.assignFont(font);
    dt.assignOptions(m.wordWrap, true, m.rotation, false, m.rtl);
    dt.assignSpacing(m.paragraphGap, 0, 6);
    const Rect layout{0, 0, 100, 99};
    const Rect dev{0, 0, roundEven(100 * m.scale), roundEven(99 * m.scale)};
    dt.assignBounds(m.scale, m.scale, layout, dev);
    dt.layOut(m.lines);
    dt.drawLines(canvas, m.align, m.vAlign);
    return canvas.all<rec::TextOut>();
}

TEST(DrawLines, JustifiedLineWithABoldRun) {
    RecordingCanvas canvas = device();
    const auto out = draw({{"<b>aa</b> bb cc dd"}, HAlign::haBlock}, canvas);
    ASSERT_EQ(out.size(), 3u);
    // The bold run keeps its advances; the space takes the rest, one pixel more than
    // the rectangle's width.
    EXPECT_EQ(out[0].text, "aa");
    EXPECT_EQ(out[0].at, (Point{0, 0}));
    EXPECT_EQ(out[0].advances, (std::vector<int>{20, 20}));
    EXPECT_TRUE(out[0].font.style & fsBold);
    EXPECT_EQ(out[1].text, " bb");
    EXPECT_EQ(out[1].at, (Point{40, 0}));
    EXPECT_EQ(out[1].advances, (std::vector<int>{29, 16, 16}));
    EXPECT_EQ(out[1].font.style, 0u);
    EXPECT_EQ(out[0].width() + out[1].width(), 101);
    // The last line of the paragraph is not justified; the block of two lines is 41
    // pixels high, so the second starts at 20.
    EXPECT_EQ(out[2].text, "cc dd");
    EXPECT_EQ(out[2].at, (Point{0, 20}));
    EXPECT_EQ(out[2].advances, (std::vector<int>(5, 16)));
    EXPECT_EQ(out[2].clip, (Rect{0, 0, 100, 99}));
}

TEST(DrawLines, JustifiedLinesEndOnePixelPastTheRectangle) {
    const struct {
        int deviceAdvance;
        std::vector<int> advances;
    } cases[] = {
        // 100 - 6 x 16 = 4 over two spaces: 2 each, and the first one 1 more.
        {16, {16, 19, 16, 18, 16, 16}},
        // Device text wider than the rectangle: 120 shrinks to 101, not to 99.
        {20, {20, 10, 20, 11, 20, 20}},
        // 6 x 17 = 102: one pixel to take, from the first space.
        {17, {17, 16, 17, 17, 17, 17}},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas(
            FixedMetrics{.advance = c.deviceAdvance, .boldAdvance = 20, .referenceHeight = 15});
        const auto out = draw({{"a b cd eeeee"}, HAlign::haBlock}, canvas);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].text, "a b cd");
        EXPECT_EQ(out[0].advances, c.advances) << c.deviceAdvance;
        EXPECT_EQ(out[0].width(), 101);
    }
}

TEST(DrawLines, AlignmentOffsets) {
    const struct {
        HAlign align;
        bool rtl;
        int x;
    } cases[] = {
        {HAlign::haLeft, false, 0},  {HAlign::haRight, false, 53}, {HAlign::haCenter, false, 26},
        {HAlign::haBlock, false, 0},  // a paragraph's last line is drawn left-aligned
        {HAlign::haBlock, true, 53},  // or right-aligned when reading right to left
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas = device();
        const auto out = draw({{"abc"}, c.align, VAlign::vaTop, 1, 0, c.rtl}, canvas);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].at.x, c.x) << static_cast<int>(c.align);
        EXPECT_EQ(out[0].rtl, c.rtl);
    }
}

TEST(DrawLines, ParagraphGapIndentsFirstLinesOfLeftAndJustifiedText) {
    const struct {
        HAlign align;
        int x;
    } cases[] = {{HAlign::haLeft, 8}, {HAlign::haBlock, 8}, {HAlign::haCenter, 26}, {HAlign::haRight, 53}};
    for (const auto& c : cases) {
        RecordingCanvas canvas = device();
        Memo m{{"abc"}, c.align};
        m.paragraphGap = 8;
        const auto out = draw(m, canvas);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].at.x, c.x) << static_cast<int>(c.align);
    }
}

TEST(DrawLines, DrawnWidthIsTheLayoutWidthScaled) {
    const struct {
        int ppi;
        bool printer;
        double scale;
        std::vector<int> advances;
    } cases[] = {
        {96, false, 1, {16, 16, 16}},        // the device measures the same
        {96, false, 2, {32, 32, 32}},        // a 29-pixel font gives 31 each, stretched to 96
        {96, false, 0.5, {8, 8, 8}},         // a 7-pixel font gives 7 each, stretched to 24
        {600, true, 6.25, {100, 100, 100}},  // a 92-pixel font gives 98 each, stretched to 300
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas = device(c.ppi, c.printer);
        Memo m{{"abc"}};
        m.scale = c.scale;
        const auto out = draw(m, canvas);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].advances, c.advances) << c.scale;
    }
}

TEST(DrawLines, LineHeightsSpreadOverWholePixels) {
    const struct {
        int ppi;
        bool printer;
        double scale;
        std::vector<int> tops;
    } cases[] = {
        {96, false, 1, {0, 21, 41, 62, 83}},         // block 104 = 5 x 21 - 1
        {600, true, 6.25, {0, 129, 259, 388, 518}},  // block 648 = 5 x 130 - 2
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas = device(c.ppi, c.printer);
        Memo m{{"a", "b", "c", "d", "e"}};
        m.scale = c.scale;
        const auto out = draw(m, canvas);
        std::vector<int> tops;
        for (const auto& t : out) tops.push_back(t.at.y);
        EXPECT_EQ(tops, c.tops) << c.ppi;
    }
}

TEST(DrawLines, VerticalAlignment) {
    const struct {
        VAlign v;
        int y;
    } cases[] = {{VAlign::vaTop, 0}, {VAlign::vaCenter, 39}, {VAlign::vaBottom, 78}};
    for (const auto& c : cases) {
        RecordingCanvas canvas = device();
        const auto out = draw({{"abc"}, HAlign::haLeft, c.v}, canvas);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].at.y, c.y);
    }
}

TEST(DrawLines, SubscriptIsSmallerAndLower) {
    RecordingCanvas canvas = device();
    const auto out = draw({{"H<sub>2</sub>O"}}, canvas);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].text, "2");
    EXPECT_EQ(out[1].at, (Point{16, 7}));
    EXPECT_EQ(out[1].font.height, -9);  // 7 points
    EXPECT_EQ(out[2].at.y, 0);
    EXPECT_EQ(out[2].font.height, -15);
}

TEST(DrawLines, TagOnlyLinesTakeTheirHeightAndDrawNothing) {
    RecordingCanvas canvas = device();
    const auto out = draw({{"a", "<u><b></b></u>", "", "b"}}, canvas);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].text, " ");  // an empty line is a space
    EXPECT_EQ(out[2].text, "b");
    EXPECT_EQ(out[2].at.y, 62);
}

TEST(DrawLines, RotatedTextStartsAtTheBottomAndTheFontTurnsBack) {
    RecordingCanvas canvas = device();
    const auto out = draw({{"abc"}, HAlign::haLeft, VAlign::vaTop, 1, 90}, canvas);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].at, (Point{0, 99}));
    EXPECT_EQ(out[0].font.rotation, 90);
    EXPECT_EQ(canvas.font().rotation, 0);
}

TEST(DrawLines, ALineLongerThanAnyFixedTableIsDrawnWhole) {
    RecordingCanvas canvas = device();
    Memo m{{"<b>" + std::string(4000, 'x') + "</b>" + std::string(2000, 'y')}};
    m.wordWrap = false;
    const auto out = draw(m, canvas);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].text.size(), 4000u);
    EXPECT_EQ(out[1].text.size(), 2000u);
    EXPECT_EQ(out[1].advances.size(), 2000u);
    // Bold 125 units and plain 100 units: the device draws the layout's width.
    EXPECT_EQ(out[0].width() + out[1].width(), roundEven((4000 * 125 + 2000 * 100) * 0.16));
}

TEST(DrawLines, NothingToDraw) {
    RecordingCanvas canvas = device();
    EXPECT_TRUE(draw({{}}, canvas).empty());
    EXPECT_TRUE(canvas.commands().empty());
}

TEST(SpreadDelta, HalvesEvenly) {
    const struct {
        int size, count, delta;
        std::vector<int> expected;
    } cases[] = {
        {5, 0, 1, {0, 0, 0, 0, 0}}, {5, 1, 1, {0, 1, 0, 0, 0}},
        {5, 2, 1, {1, 0, 1, 0, 0}}, {5, 3, -1, {-1, 0, -1, -1, 0}},
        {4, 1, 1, {0, 1, 0, 0}},    {4, 4, 1, {1, 1, 1, 1}},
        {5, 5, 1, {1, 1, 1, 1, 1}}, {1, 1, 1, {1}},
    };
    for (const auto& c : cases) {
        std::vector<int> a(static_cast<std::size_t>(c.size), 0);
        spreadDelta(a, 0, c.size - 1, c.delta, c.count);
        EXPECT_EQ(a, c.expected) << c.size << " " << c.count;
    }
}

TEST(DrawTextPool, ANestedDrawingGetsItsOwnLayoutObject) {
    DrawTextPool pool(layoutSurface);
    auto outer = pool.acquire();
    {
        auto inner = pool.acquire();  // must not wait for the outer one
        EXPECT_NE(&*inner, &*outer);
        EXPECT_TRUE(inner->busy());
    }
    EXPECT_EQ(pool.size(), 2u);
    auto again = pool.acquire();  // the freed one is reused
    EXPECT_EQ(pool.size(), 2u);
}

TEST(DrawTextPool, AnErrorReleasesTheLayoutObject) {
    DrawTextPool pool(layoutSurface);
    DrawText* first = nullptr;
    try {
        auto lease = pool.acquire();
        first = &*lease;
        throw std::runtime_error("layout failed");
    } catch (const std::runtime_error&) {
    }
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->busy());
    EXPECT_EQ(&*pool.acquire(), first);
}

TEST(DrawTextPool, AReportKeepsItsPool) {
    Report report;
    DrawTextPool& pool = drawTextPool(report);
    EXPECT_EQ(&drawTextPool(report), &pool);
    setLayoutCanvasFactory({});
    EXPECT_THROW(pool.acquire(), std::logic_error);  // nothing installed: no silent stand-in
    setLayoutCanvasFactory(layoutSurface);
    EXPECT_EQ(pool.acquire()->screenPPI(), 96);
    setLayoutCanvasFactory({});
}

}  // namespace
}  // namespace report
