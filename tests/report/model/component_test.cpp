// Tree, names, lookup, fonts and restrictions of report objects.
#include <gtest/gtest.h>

#include "report/model/band.h"
#include "report/model/bar_code_view.h"
#include "report/model/line_view.h"
#include "report/model/memo_view.h"
#include "report/model/report.h"
#include "report/model/report_error.h"
#include "text/cp1250.h"

namespace report {
namespace {

// Builds Report1 with Page1 holding Memo1, Line1 and BarCode1 in that order; several tests count
// on these three being the page's only objects.
struct SmallReport : ::testing::Test {
    Report report;
    ReportPage* page = nullptr;
    MemoView* memo1 = nullptr;
    LineView* line1 = nullptr;
    BarCodeView* barcode = nullptr;

    void SetUp() override {
        report.setName("Report1");
        page = report.create<ReportPage>();
        page->setName("Page1");
        memo1 = page->create<MemoView>();
        memo1->setName("Memo1");
        line1 = page->create<LineView>();
        line1->setName("Line1");
        barcode = page->create<BarCodeView>();
        barcode->setName("BarCode1");
    }
};

// findByName searches only below the node it is called on and ignores case, so neither the report
// nor a page asked for its own name is found.
TEST_F(SmallReport, FindByNameIgnoresCaseAndNeverReturnsTheReport) {
    EXPECT_EQ(report.findByName("barcode1"), barcode);
    EXPECT_EQ(report.findByName("PAGE1"), page);
    EXPECT_EQ(report.findByName("Report1"), nullptr);
    EXPECT_EQ(report.findByName("Memo2"), nullptr);
    EXPECT_EQ(page->findByName("page1"), nullptr);  // a node is not its own descendant
}

TEST_F(SmallReport, AllObjectsListsParentsBeforeChildrenInOrder) {
    auto* band = page->create<NullBand>();
    auto* inner = band->create<MemoView>();
    // allObjects walks depth first, taking children in creation order, so the band's child comes
    // right after the band.
    std::vector<Component*> expected{page, memo1, line1, barcode, band, inner};
    EXPECT_EQ(report.allObjects(), expected);
    EXPECT_EQ(inner->page(), page);
    EXPECT_EQ(inner->report(), &report);
}

TEST_F(SmallReport, AbsolutePositionAddsTheParents) {
    auto* band = page->create<NullBand>();
    band->setBounds(0, 100, 0, 0);
    auto* inner = band->create<MemoView>();
    inner->setBounds(10.5, 20, 5, 5);
    // absTop adds each parent's top, 100 for the band plus 20 for the memo giving 120, while the
    // band's left of 0 leaves 10.5.
    EXPECT_DOUBLE_EQ(inner->absLeft(), 10.5);
    EXPECT_DOUBLE_EQ(inner->absTop(), 120);
}

TEST_F(SmallReport, DuplicateNameIsRefusedAndTheOldNameKept) {
    auto* memo2 = page->create<MemoView>();
    memo2->setName("Memo2");
    // setName throws ReportError when another object in the same report has the name, compared
    // without case, and keeps the old name.
    try {
        memo2->setName("MEMO1");
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.what(), text::cp1250("Már van ilyen nevű objektum: 'MEMO1'"));
    }
    EXPECT_EQ(memo2->name(), "Memo2");
    memo2->setName("");  // an empty name always goes
    EXPECT_EQ(memo2->name(), "");
    memo2->setName("Memo2");
    memo2->setName("memo2");  // its own name in other letters is no duplicate
    EXPECT_EQ(memo2->name(), "memo2");

    Report other;  // another report may use the same names
    auto* otherPage = other.create<ReportPage>();
    EXPECT_NO_THROW(otherPage->create<MemoView>()->setName("Memo1"));
}

TEST_F(SmallReport, UniqueNameTakesTheSmallestFreeNumber) {
    page->create<MemoView>()->setName("memo2");
    auto* fresh = page->create<MemoView>();
    fresh->makeUniqueName();
    // Memo1 and memo2 are taken, because case is ignored, so the smallest free number is 3; only
    // Line1 is taken among lines, so the new line gets 2.
    EXPECT_EQ(fresh->name(), "Memo3");
    auto* line = page->create<LineView>();
    line->makeUniqueName();
    EXPECT_EQ(line->name(), "Line2");
    EXPECT_EQ(page->nameStem(), "Page");
    EXPECT_EQ(barcode->nameStem(), "BarCode");
}

TEST_F(SmallReport, DestroyingANodeLeavesItsParentAndTakesItsChildren) {
    auto* band = page->create<NullBand>();
    band->create<MemoView>()->setName("Inner");
    // Deleting a node removes it from its parent's list, leaving the page's three fixtures, and
    // destroys the band's child with it.
    delete band;
    EXPECT_EQ(page->objects().size(), 3u);
    EXPECT_EQ(report.findByName("Inner"), nullptr);
}

TEST_F(SmallReport, CarrierBandListsObjectsWithoutOwningThem) {
    {
        // list() only adds to the carrier's list: the memo keeps its parent, and destroying the
        // carrier at the end of this block deletes nothing it listed.
        NullBand carrier;
        carrier.list(memo1);
        carrier.list(line1);
        EXPECT_EQ(carrier.objects().size(), 2u);
        EXPECT_EQ(memo1->parent(), page);
    }
    EXPECT_EQ(report.findByName("Memo1"), memo1);  // still alive, still on the page
    EXPECT_EQ(page->objects().size(), 3u);
}

TEST_F(SmallReport, RestrictionsActOnlyWhileEditing) {
    memo1->restrictions = rfDontMove | rfDontSize;
    memo1->setBounds(1, 2, 3, 4);  // outside designing the engine moves and resizes freely
    EXPECT_EQ(memo1->left(), 1);
    EXPECT_EQ(memo1->height(), 4);
    memo1->editMode = true;
    memo1->setBounds(10, 20, 30, 40);
    EXPECT_EQ(memo1->left(), 1);
    EXPECT_EQ(memo1->top(), 2);
    EXPECT_EQ(memo1->width(), 3);
    EXPECT_EQ(memo1->height(), 4);
    // With only rfDontSize left, position changes go through while width and height stay at 3 and
    // 4.
    memo1->restrictions = rfDontSize;
    memo1->setBounds(10, 20, 30, 40);
    EXPECT_EQ(memo1->left(), 10);
    EXPECT_EQ(memo1->width(), 3);
}

TEST_F(SmallReport, FontsFollowTheParentUntilSetOwn) {
    Font tahoma;
    tahoma.name = "Tahoma";
    tahoma.height = -15;
    page->setFont(tahoma);
    // Setting an object's font clears its own parentFont flag and passes the font down to children
    // whose flag is still set.
    EXPECT_FALSE(page->parentFont());
    EXPECT_EQ(memo1->font().name, "Tahoma");  // children with ParentFont take it
    EXPECT_TRUE(memo1->parentFont());

    Font bold = tahoma;
    bold.style = fsBold;
    line1->setFont(bold);
    EXPECT_FALSE(line1->parentFont());
    Font arial;
    page->setFont(arial);
    EXPECT_EQ(memo1->font().name, "Arial");
    EXPECT_EQ(line1->font().name, "Tahoma");  // its own font stays

    // Turning the flag on copies the parent's current font at once.
    line1->setParentFont(true);
    EXPECT_EQ(line1->font(), arial);
    EXPECT_TRUE(line1->parentFont());
    memo1->setParentFont(false);  // only clears the flag
    EXPECT_EQ(memo1->font(), arial);
    EXPECT_FALSE(memo1->parentFont());

    auto* late = new MemoView;  // attaching copies the parent's font
    page->setFont(tahoma);
    page->adopt(std::unique_ptr<MemoView>(late));
    EXPECT_EQ(late->font().name, "Tahoma");
}

TEST(FontSize, PointSizeComesFromTheCharacterHeight) {
    // Each pair matches |height| × 72 / 96 rounded, e.g. 15 gives 11.25, which rounds to 11, and
    // 13 gives 9.75, which rounds to 10; setSize goes the other way, 11 × 96 / 72 ≈ 14.67, which
    // gives -15.
    const std::pair<int, int> cases[] = {{-15, 11}, {-13, 10}, {-11, 8}, {-19, 14}, {-8, 6}, {-12, 9}};
    for (auto [height, points] : cases) {
        Font f;
        f.height = height;
        EXPECT_EQ(f.size(), points) << height;
    }
    Font f;
    EXPECT_EQ(f.size(), 10);  // the default: Arial 10 points
    f.setSize(11);
    EXPECT_EQ(f.height, -15);
}

TEST(MemoRotation, IsKeptModulo360) {
    MemoView memo;
    // Negative angles are brought into range too: -90 is kept as 270, and 900 as 180.
    const std::pair<int, int> cases[] = {{450, 90}, {360, 0}, {90, 90}, {-90, 270}, {720 + 180, 180}};
    for (auto [set, kept] : cases) {
        memo.setRotation(set);
        EXPECT_EQ(memo.rotation(), kept) << set;
    }
}

TEST(MemoText, JoinsAndSplitsLines) {
    MemoView memo;
    memo.memo = {"a", "", "b"};
    // text() ends every line, the last one too, with CR LF; setText splits at CR, at LF or at CR
    // LF.
    EXPECT_EQ(memo.text(), "a\r\n\r\nb\r\n");
    memo.setText("x\ry\nz\r\n");  // a break at the very end adds no line
    EXPECT_EQ(memo.memo, (std::vector<std::string>{"x", "y", "z"}));
    memo.setText("");
    EXPECT_TRUE(memo.memo.empty());
}

TEST(PrintState, EndPrintPutsBackWhatBeginPrintSaved) {
    MemoView memo;
    memo.memo = {"[m1]"};
    memo.setBounds(1, 2, 3, 4);
    memo.tagStr = "[t]";
    // beginPrint saves the memo lines, the bounds and tagStr, and endPrint restores all three over
    // whatever printing wrote.
    memo.beginPrint();
    memo.memo = {"value"};
    memo.setBounds(5, 6, 7, 8);
    memo.tagStr = "t";
    memo.endPrint();
    EXPECT_EQ(memo.memo, std::vector<std::string>{"[m1]"});
    EXPECT_EQ(memo.left(), 1);
    EXPECT_EQ(memo.height(), 4);
    EXPECT_EQ(memo.tagStr, "[t]");
}

}  // namespace
}  // namespace report
