// Painting prepared pages: culling, printer-only rules, mirror margins, the total page
// count, and finding the object under the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "report/draw/page_painter.h"
#include "report/draw/recording_canvas.h"
#include "report/model/band.h"
#include "report/model/line_view.h"
#include "report/model/memo_view.h"

namespace report {
namespace {

struct Painter : ::testing::Test {
    Report report;
    ReportPage* page = nullptr;
    PreviewPages& pages = report.previewPages();

    void SetUp() override {
        // The pool is installed before the page is created, so every test in this fixture paints
        // memos through layout surfaces that are RecordingCanvas objects.
        report.setPart(ReportPartSlot::DrawText,
                       std::make_unique<DrawTextPool>([] { return std::make_unique<RecordingCanvas>(); }));
        page = report.create<ReportPage>();
        page->setName("Page1");
    }

    LineView* line(const char* name, double left, double top, double width) {
        auto* l = page->create<LineView>();
        l->setName(name);
        l->setBounds(left, top, width, 0);
        return l;
    }

    // Stores pageCount pages of the template as preparation does.
    void run(int pageCount) {
        // Each prepared page gets every object the template holds at this moment, listed on a
        // NullBand carrier. Objects must therefore be created before run is called; views added
        // afterwards never reach the stored pages.
        pages.beginRun();
        pages.registerSourcePage(*page);
        for (int i = 0; i < pageCount; ++i) {
            pages.startPreparedPage(*page);
            NullBand carrier;
            for (Component* c : page->objects()) carrier.list(c);
            pages.storeBand(carrier);
        }
        pages.finishRun();
    }

    // The y of every line drawn.
    static std::vector<int> lineRows(const RecordingCanvas& c) {
        std::vector<int> ys;
        for (const auto& l : c.all<rec::LineTo>()) ys.push_back(l.from.y);
        return ys;
    }
};

// The device rectangle is 0..400 and views are kept up to 20 pixels beyond it. In1 ends at -100+81
// = -19 and is drawn, while Out1 ends at -21 and is not. In2 starts at 419 and is drawn, while
// Out2 at 420 and Below at 421 are not. The expected rows are therefore 1 and 3.
TEST_F(Painter, SkipsViewsMoreThanTwentyPixelsOutsideTheVisibleArea) {
    line("In1", -100, 1, 81);   // ends at -19: the margin reaches into the area
    line("Out1", -100, 2, 79);  // ends at -21
    line("In2", 419, 3, 10);    // starts at 419
    line("Out2", 420, 4, 10);   // starts at 420
    line("Below", 10, 421, 10);
    run(1);
    RecordingCanvas canvas(FixedMetrics{}, RecordingDevice{96, 96, false, Rect{0, 0, 400, 400}});
    paintPage(pages, 0, canvas, 1, 1, 0, 0);
    EXPECT_EQ(lineRows(canvas), (std::vector<int>{1, 3}));
}

// printable = false drops a view only on a canvas whose device reports a printer; the screen
// canvas still draws row 2.
TEST_F(Painter, PrinterCanvasSkipsObjectsThatAreNotPrintable) {
    line("Shown", 10, 1, 10);
    line("ScreenOnly", 10, 2, 10)->printable = false;
    run(1);
    RecordingCanvas screen;
    paintPage(pages, 0, screen, 1, 1, 0, 0);
    EXPECT_EQ(lineRows(screen), (std::vector<int>{1, 2}));
    RecordingCanvas printer(FixedMetrics{}, RecordingDevice{96, 96, true});
    paintPage(pages, 0, printer, 1, 1, 0, 0);
    EXPECT_EQ(lineRows(printer), (std::vector<int>{1}));
}

// Margins are converted at 3.77953 pixels per millimetre. Page 0 starts the line at 20 mm = 75.6,
// which rounds to 76. Page 1 takes the right margin instead: 5 mm = 18.9, which rounds to 19. The
// top margin of 10 mm gives y = 37.8, which rounds to 38.
TEST_F(Painter, OddPagesExchangeMirroredMargins) {
    page->leftMargin = 20;
    page->rightMargin = 5;
    page->topMargin = 10;
    page->mirrorMargins = true;
    line("L", 0, 0, 10);
    run(2);
    struct Case {
        int index;
        int x;
    } cases[] = {{0, 76}, {1, 19}};  // 20 and 5 mm at 3.77953 pixels per millimetre
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        paintPage(pages, c.index, canvas, 1, 1, 0, 0);
        ASSERT_EQ(canvas.all<rec::LineTo>().size(), 1u);
        EXPECT_EQ(canvas.all<rec::LineTo>()[0].from, (Point{c.x, 38})) << c.index;
        // The page rebuilt after drawing index 1 still has leftMargin 20, so the exchange lasts
        // only while the page is drawn.
        EXPECT_EQ(pages.buildPage(c.index)->leftMargin, 20);  // put back after drawing
    }
}

// Three pages are run, so the lowercase placeholder becomes 3. The capitalised second placeholder
// is drawn exactly as written.
TEST_F(Painter, MemoShowsTheTotalPageCountInItsFirstPlaceholderOnly) {
    auto* memo = page->create<MemoView>();
    memo->setName("Memo1");
    memo->setBounds(0, 0, 300, 40);
    memo->memo = {"[totalpages#]/[TOTALPAGES#]"};
    run(3);
    RecordingCanvas canvas;
    paintPage(pages, 2, canvas, 1, 1, 0, 0);
    std::string drawn;
    for (const auto& t : canvas.all<rec::TextOut>()) drawn += t.text;
    EXPECT_EQ(drawn, "3/[TOTALPAGES#]");
}

// At 3.77953 pixels per millimetre, 10 mm gives 38. The right edge, 200 mm = 755.9, rounds to 756,
// less one pixel is 755. The bottom edge, 287 mm = 1084.7, gives 1084 the same way.
TEST_F(Painter, PageBackgroundFillsThePrintableArea) {
    page->leftMargin = page->topMargin = page->rightMargin = page->bottomMargin = 10;
    page->background().color = clRed;
    run(1);
    RecordingCanvas canvas;
    paintPage(pages, 0, canvas, 1, 1, 0, 0);
    // 190 x 277 mm less one pixel, 10 mm from the paper's corner.
    ASSERT_EQ(canvas.all<rec::FillRect>().size(), 1u);
    EXPECT_EQ(canvas.all<rec::FillRect>()[0].rect, (Rect{38, 38, 755, 1084}));
    RecordingCanvas zoomed;
    // Scale 2 with offsets (5, 7) moves the corner to 2*38+5 = 81 and 2*38+7 = 83.
    paintPage(pages, 0, zoomed, 2, 2, 5, 7);
    EXPECT_EQ(zoomed.all<rec::FillRect>()[0].rect, (Rect{81, 83, 1515, 2174}));
}

// With one stored page, both index 1 and index -1 record no command at all, and a pointer lookup
// there finds no object.
TEST_F(Painter, NothingForAnIndexThatIsNotAPage) {
    line("L", 0, 0, 10);
    run(1);
    RecordingCanvas canvas;
    paintPage(pages, 1, canvas, 1, 1, 0, 0);
    paintPage(pages, -1, canvas, 1, 1, 0, 0);
    EXPECT_TRUE(canvas.commands().empty());
    EXPECT_EQ(objectUnderPointer(pages, 1, 0, 0, true, 0, 0, 1, 0, 0).object, nullptr);
}

// Above is created after Below, so where the two overlap the lookup reports Above. Its url "@3"
// produces a goToPage action to page 3 and the hand cursor. The click handler's modified flag is
// returned in hit.modified.
TEST_F(Painter, ObjectUnderPointerIsTheTopmostViewThere) {
    auto* below = page->create<MemoView>();
    below->setName("Below");
    below->setBounds(0, 0, 100, 100);
    auto* above = page->create<MemoView>();
    above->setName("Above");
    above->setBounds(50, 50, 100, 100);
    above->url = "@3";
    int clicks = 0, overs = 0;
    report.onClickObject = [&](Component& o, int, unsigned, bool& modified) {
        EXPECT_EQ(o.name(), "Above");
        ++clicks;
        modified = true;
    };
    report.onMouseOverObject = [&](Component&) { ++overs; };
    run(1);

    PointerHit hit = objectUnderPointer(pages, 0, 20, 20, false, 0, 0, 1, 0, 0);
    ASSERT_NE(hit.object, nullptr);
    EXPECT_EQ(hit.object->name(), "Below");
    EXPECT_EQ(hit.cursor, crDefault);

    // Scale 2: (120, 120) is (60, 60) on the page, where both overlap.
    hit = objectUnderPointer(pages, 0, 120, 120, true, 1, 0, 2, 0, 0);
    ASSERT_NE(hit.object, nullptr);
    EXPECT_EQ(hit.object->name(), "Above");
    EXPECT_EQ(hit.cursor, crHandPoint);
    EXPECT_EQ(hit.statusText, "@3");
    EXPECT_EQ(hit.action, PointerHit::Action::goToPage);
    EXPECT_EQ(hit.page, 3);
    EXPECT_TRUE(hit.modified);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(overs, 1);

    // At scale 2, (301, 301) is (150.5, 150.5) on the page, just past Above's right and bottom
    // edges at 150.
    EXPECT_EQ(objectUnderPointer(pages, 0, 301, 301, false, 0, 0, 2, 0, 0).object, nullptr);
    // While engineRunning is set, no object is found even over Below.
    pages.engineRunning = true;
    EXPECT_EQ(objectUnderPointer(pages, 0, 20, 20, false, 0, 0, 1, 0, 0).object, nullptr);
}

}  // namespace
}  // namespace report
