// The report's own state: Clear, variables and the error list.
#include <gtest/gtest.h>

#include "report/model/memo_view.h"
#include "report/model/report.h"

namespace report {
namespace {

// Every field set below is moved away from the value clear() gives it, so each check after clear()
// shows whether that field is reset or kept.
TEST(Report, ClearResetsWhatItShouldAndKeepsTheRest) {
    Report report;
    report.create<ReportPage>();
    report.variables.setValue("a", std::int64_t{1});
    report.styles.push_back(ReportStyle{"s", clNone, Font{}, Frame{}});
    report.engineOptions.convertNulls = false;
    report.engineOptions.doublePass = true;
    report.engineOptions.silentMode = true;
    report.previewOptions.outlineVisible = true;
    report.previewOptions.outlineWidth = 50;
    report.previewOptions.zoom = 2;
    report.printOptions.copies = 3;
    report.reportOptions.author = "x";
    report.scriptLanguage = "C++";
    report.scriptText = {"x"};
    report.dotMatrixReport = true;
    // Emptying the list shows that clear() fills it again: afterwards it holds eight names, not
    // zero.
    report.systemVariableNames.clear();

    report.clear();
    EXPECT_TRUE(report.pages().empty());
    EXPECT_EQ(report.variables.size(), 0u);
    EXPECT_TRUE(report.styles.empty());
    EXPECT_TRUE(report.engineOptions.convertNulls);
    EXPECT_FALSE(report.engineOptions.doublePass);
    EXPECT_TRUE(report.engineOptions.silentMode);  // kept
    EXPECT_FALSE(report.previewOptions.outlineVisible);
    // The outline width set to 50 goes back to 120, while the zoom of 2 is kept.
    EXPECT_EQ(report.previewOptions.outlineWidth, 120);
    EXPECT_EQ(report.previewOptions.zoom, 2);  // kept
    EXPECT_EQ(report.printOptions.copies, 1);
    EXPECT_EQ(report.reportOptions.author, "");
    EXPECT_EQ(report.scriptLanguage, "Pascal");
    EXPECT_EQ(report.scriptText, (std::vector<std::string>{"begin", "", "end."}));
    EXPECT_FALSE(report.dotMatrixReport);
    EXPECT_EQ(report.systemVariableNames.size(), 8u);
}

// The style lookup ignores case, so "heading" finds the style stored as "Heading", but style()
// returns the spelling that was passed in.
TEST(Report, MemoStyleCopiesColourFontAndFrameOfTheNamedStyle) {
    Report report;
    Font courier;
    courier.name = "Courier New";
    Frame frame;
    frame.typ = ftLeft;
    report.styles.push_back(ReportStyle{"Heading", clRed, courier, frame});
    auto* memo = report.create<ReportPage>()->create<MemoView>();
    memo->setStyle("heading");
    EXPECT_EQ(memo->style(), "heading");
    EXPECT_EQ(memo->color, clRed);
    EXPECT_EQ(memo->font().name, "Courier New");
    EXPECT_EQ(memo->frame.typ, unsigned{ftLeft});
    memo->setStyle("none such");  // no style of that name: nothing else changes
    // Colour, font and frame keep the values copied from "Heading"; only the style name changes.
    EXPECT_EQ(memo->color, clRed);
}

TEST(Variables, NamesIgnoreCaseAndNewOnesGoAtTheEnd) {
    Variables vars;
    // An unknown name gives index -1 and a Null value rather than an error.
    EXPECT_EQ(vars.indexOf("x"), -1);
    EXPECT_EQ(vars.value("x"), Value{Null{}});
    vars.setValue("Alpha", std::string("1"));
    vars.setValue("beta", 2.5);
    // "ALPHA" matches "Alpha", so the value is replaced in place: the count stays 2, "beta" keeps
    // index 1, and entry 0 keeps its first spelling "Alpha".
    vars.setValue("ALPHA", true);
    EXPECT_EQ(vars.size(), 2u);
    EXPECT_EQ(vars.indexOf("BETA"), 1);
    EXPECT_EQ(vars[0].name, "Alpha");
    EXPECT_EQ(vars.value("alpha"), Value{true});
}

TEST(ErrorList, SortedIgnoringCaseWithoutDuplicates) {
    ErrorList list;
    list.add("memo3: b");
    list.add("Memo1: a");
    // This equals "memo3: b" when case is ignored, so it is dropped and the first spelling stays;
    // the rest sort ignoring case: Memo1, Memo2, memo3.
    list.add("MEMO3: B");
    list.add("Memo2: z");
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"Memo1: a", "Memo2: z", "memo3: b"}));
}

}  // namespace
}  // namespace report
