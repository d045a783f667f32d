// Memo drawing around the layout: text rectangle, ruled lines, highlight colour, the
// height and width the text needs, and AutoWidth, on a layout surface of fixed advances
// (10 units a character at 96 pixels per inch, so 6.25 units make a pixel).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "report/draw/memo_drawing.h"
#include "report/draw/recording_canvas.h"

namespace report {
namespace {

struct MemoDrawing : ::testing::Test {
    DrawTextPool pool{[] { return std::make_unique<RecordingCanvas>(); }};
    std::unique_ptr<MemoView> memo = std::make_unique<MemoView>();

    void SetUp() override { memo->setBounds(10, 20, 100, 50); }
};

TEST_F(MemoDrawing, TextRectangleLiesInsideFrameAndGaps) {
    struct Case {
        unsigned typ;
        double width, scale;
        Rect expected;
    } cases[] = {
        {0, 1, 1, {12, 21, 109, 70}},
        {ftLeft | ftRight | ftTop | ftBottom, 2, 1, {12, 21, 108, 69}},
        {ftLeft | ftTop, 3, 2, {26, 44, 217, 139}},
    };
    for (const Case& c : cases) {
        memo->frame.typ = c.typ;
        memo->frame.width = c.width;
        EXPECT_EQ(memoTextRect(*memo, beginDraw(*memo, c.scale, c.scale, 0, 0)), c.expected) << c.typ;
    }
}

TEST_F(MemoDrawing, RuledLinesFollowTheLinePitchAcrossTheWholeObject) {
    memo->underlines = true;
    memo->memo = {"a"};
    RecordingCanvas canvas;
    drawMemoView(canvas, *memo, 1, 1, 0, 0, pool);
    // Arial 10 points: 83 layout units high, 13.28 pixels, plus the line spacing of 2.
    std::vector<int> rows;
    for (const auto& l : canvas.all<rec::LineTo>()) {
        EXPECT_EQ(l.from.x, 10);
        EXPECT_EQ(l.to.x, 110);
        rows.push_back(l.from.y);
    }
    EXPECT_EQ(rows, (std::vector<int>{35, 51, 66}));
    memo->setRotation(90);
    RecordingCanvas turned;
    drawMemoView(turned, *memo, 1, 1, 0, 0, pool);
    EXPECT_TRUE(turned.all<rec::LineTo>().empty());
}

TEST_F(MemoDrawing, HighlightFillsWithItsColourForTheDrawingOnly) {
    memo->color = 0x123456;
    memo->highlight.active = true;
    memo->highlight.color = 0x00FF00;
    memo->memo = {"x"};
    RecordingCanvas canvas;
    drawMemoView(canvas, *memo, 1, 1, 0, 0, pool);
    ASSERT_FALSE(canvas.all<rec::FillRect>().empty());
    EXPECT_EQ(canvas.all<rec::FillRect>()[0].brush.color, 0x00FF00);
    EXPECT_EQ(memo->color, 0x123456);
    EXPECT_EQ(canvas.all<rec::TextOut>().at(0).font.color, clRed);  // the highlight's font
}

TEST_F(MemoDrawing, CalcHeightAndWidthAddGapsFrameAndShadow) {
    memo->memo = {"abc", "de", "f"};
    // 3 lines of 15.28 pixels plus twice GapY.
    EXPECT_EQ(memoCalcHeight(*memo, pool), 48);
    // The widest line, 30 units = 4.8 pixels, plus twice GapX.
    EXPECT_EQ(memoCalcWidth(*memo, pool), 9);
    memo->frame.typ = ftTop | ftBottom | ftLeft;
    memo->frame.width = 3;
    memo->frame.dropShadow = true;
    memo->frame.shadowWidth = 4;
    EXPECT_EQ(memoCalcHeight(*memo, pool), 54);  // 47.84 + 1 + 1.5 + 4
    EXPECT_EQ(memoCalcWidth(*memo, pool), 14);   // 8.8 + 1 + 4
    memo->memo.clear();
    EXPECT_EQ(memoCalcHeight(*memo, pool), 8);  // no lines: 8.5 of extras, halves to even
}

TEST_F(MemoDrawing, AutoWidthResizesTheObjectAroundItsAnchor) {
    struct Case {
        HAlign align;
        double left;
    } cases[] = {{HAlign::haLeft, 10}, {HAlign::haRight, 101.2}, {HAlign::haCenter, 55.6}};
    for (const Case& c : cases) {
        auto m = std::make_unique<MemoView>();
        m->setBounds(10, 20, 100, 50);
        m->autoWidth = true;
        m->hAlign = c.align;
        m->memo = {"abc"};
        RecordingCanvas canvas;
        drawMemoView(canvas, *m, 1, 1, 0, 0, pool);
        EXPECT_NEAR(m->width(), 8.8, 1e-9);
        EXPECT_NEAR(m->left(), c.left, 1e-9);
    }
}

// A layout surface whose measuring fails, as a broken font would.
struct FailingSurface : RecordingCanvas {
    Extent textExtent(std::string_view) override { throw std::runtime_error("no font"); }
    void partialExtents(std::string_view, std::span<int>) override { throw std::runtime_error("no font"); }
};

TEST(MemoDrawingFailure, AnErrorInTheLayoutReleasesItAndRestoresTheColour) {
    DrawTextPool pool{[] { return std::make_unique<FailingSurface>(); }};
    auto memo = std::make_unique<MemoView>();
    memo->setBounds(0, 0, 100, 50);
    memo->memo = {"two words"};
    memo->color = 0x123456;
    memo->highlight.active = true;
    memo->highlight.color = 0x00FF00;
    memo->autoWidth = true;  // measures the text's width
    RecordingCanvas canvas;
    EXPECT_THROW(drawMemoView(canvas, *memo, 1, 1, 0, 0, pool), std::runtime_error);
    EXPECT_EQ(memo->color, 0x123456);
    EXPECT_THROW(memoCalcWidth(*memo, pool), std::runtime_error);
    // Every failure gave the layout object back: the pool never needed a second one.
    EXPECT_EQ(pool.size(), 1u);
}

}  // namespace
}  // namespace report
