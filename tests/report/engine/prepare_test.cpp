// Preparation on small reports: the script step, the error list and its box, pages that
// are left out, and objects that stay where the template puts them.
#include <gtest/gtest.h>

#include "report/engine/report_runner.h"
#include "report/model/memo_view.h"
#include "report/prepared/preview_pages.h"
#include "text/cp1250.h"

namespace report {
namespace {

class Prepare : public ::testing::Test {
  protected:
    Prepare() {
        report.setName("Report1");
        page = report.create<ReportPage>();
        page->setName("Page1");
        page->topMargin = 10;
        page->bottomMargin = 25;
        page->leftMargin = 22;
        page->rightMargin = 20;
        runner.engine().errorBox = [this](const std::string& caption, const std::string& text) {
            boxes.push_back(caption + "|" + text);
        };
    }

    MemoView& addMemo(const char* name, const char* line) {
        auto* m = report.findByName("Page1")->create<MemoView>();
        m->setName(name);
        m->memo = {line};
        return *m;
    }

    Report report;
    ReportRunner runner{report};
    ReportPage* page;
    std::vector<std::string> boxes;
};

TEST_F(Prepare, ScriptMainBlockRunsAndItsChangesDoNotStay) {
    addMemo("Memo1", "[Get('a')]/[Engine.PageWidth > 634.9]/[Twice(21)]");
    // A variable's text is an expression, hence the quotes inside the quotes.
    report.scriptText = {"function Twice(x: Integer): Integer; begin Result := x * 2 end;", "begin",
                         "  Set('a', '''from script''');", "  Memo1.Left := 50", "end."};
    ASSERT_TRUE(runner.prepare(true)) << boxes.front();
    ReportPage* built = runner.pages().buildPage(0);
    auto* memo = dynamic_cast<MemoView*>(built->findByName("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->memo, std::vector<std::string>{"from script/True/42"});
    EXPECT_DOUBLE_EQ(memo->left(), 50);
    EXPECT_DOUBLE_EQ(report.findByName("Memo1")->left(), 0);  // the template is rebuilt
    EXPECT_NEAR(runner.engine().pageWidth, 634.961, 1e-3);
    EXPECT_NEAR(runner.engine().pageHeight, 990.237, 1e-3);
    EXPECT_FALSE(runner.state().engineRunning);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Prepare, ScriptCompileErrorIsReportedWithPosition) {
    report.scriptText = {"begin", "  Foo := 1", "end."};
    EXPECT_FALSE(runner.prepare(true));
    const std::string line = text::cp1250("Script hiba 2:3: Ismeretlen változó: 'Foo'-nél");
    EXPECT_EQ(report.errorList.lines(), std::vector<std::string>{line});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], text::cp1250("Hiba|A következő hiba történt:\r\n") + line + "\r\n");
    EXPECT_EQ(runner.pages().pageCount(), 0);  // the engine did not run
}

TEST_F(Prepare, ErrorsAreSortedWithoutDuplicatesAndSilentModeShowsNone) {
    addMemo("Memo1", "[Get('b')][Get('a')][Get('B')]");
    addMemo("Memo2", "[nincs]");
    EXPECT_FALSE(runner.prepare(true));
    const std::vector<std::string> expected{
        text::cp1250("Ismeretlen mező vagy változó: a"), text::cp1250("Ismeretlen mező vagy változó: b"),
        text::cp1250("Memo2: Hiba a kifejezésben 'nincs': Ismeretlen változó: 'nincs'")};
    EXPECT_EQ(report.errorList.lines(), expected);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], text::cp1250("Hiba|A következő hiba történt:\r\n") + expected[0] + "\r\n" +
                            expected[1] + "\r\n" + expected[2] + "\r\n");

    report.engineOptions.silentMode = true;
    EXPECT_FALSE(runner.prepare(true));
    EXPECT_EQ(report.errorList.size(), 3u);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(Prepare, DefaultErrorBoxServesReportsWithoutTheirOwn) {
    std::vector<std::string> shownByDefault;
    setDefaultErrorBox(
        [&](const std::string& caption, const std::string&) { shownByDefault.push_back(caption); });
    runner.engine().errorBox = nullptr;
    addMemo("Memo1", "[nincs]");
    EXPECT_FALSE(runner.prepare(true));
    setDefaultErrorBox(nullptr);
    EXPECT_EQ(shownByDefault, std::vector<std::string>{"Hiba"});
    EXPECT_FALSE(runner.prepare(true));  // no box at all: nothing to show it with
    EXPECT_EQ(shownByDefault.size(), 1u);
}

TEST_F(Prepare, InvisiblePageGivesNoPageAndLowObjectsStayInPlace) {
    MemoView& low = addMemo("Memo1", "low");
    low.setBounds(10, 980, 100, 50);  // reaches past the printable area's bottom
    ASSERT_TRUE(runner.prepare(true));
    EXPECT_EQ(runner.pages().pageCount(), 1);
    const Component* stored = runner.pages().buildPage(0)->findByName("Memo1");
    ASSERT_NE(stored, nullptr);
    EXPECT_DOUBLE_EQ(stored->top(), 980);

    report.findByName("Page1")->setVisible(false);
    ASSERT_TRUE(runner.prepare(true));
    EXPECT_EQ(runner.pages().pageCount(), 0);
}

TEST_F(Prepare, DoublePassKnowsTheTotalOnTheSamePages) {
    addMemo("Memo1", "[TotalPages#]/[TotalPages]/[Engine.FinalPass]");
    report.engineOptions.doublePass = true;
    ASSERT_TRUE(runner.prepare(true));
    PreviewPages& pages = runner.pages();
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.document().root().find("previewpages")->operator[](0).count(), 1u);  // one carrier
    auto* memo = dynamic_cast<MemoView*>(pages.buildPage(0)->findByName("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->memo, std::vector<std::string>{"[TotalPages#]/1/True"});
}

// The run state is kept once: a script's assignment to Engine.FinalPass is what the store
// sees. Before the final pass the store keeps a memo without its text (the first pass only
// counts pages), so the built page shows the template's text.
TEST_F(Prepare, ScriptAssignmentToFinalPassReachesTheStore) {
    addMemo("Memo1", "[Engine.FinalPass]");
    report.scriptText = {"procedure NotFinal; begin Engine.FinalPass := False end;", "begin", "end."};
    const struct {
        const char* onBeforePrint;
        const char* built;
    } cases[] = {{"", "True"}, {"NotFinal", "[Engine.FinalPass]"}};
    for (const auto& c : cases) {
        // Preparing rebuilds the template: the page is found again each time.
        dynamic_cast<ReportPage&>(*report.findByName("Page1")).onBeforePrint = c.onBeforePrint;
        ASSERT_TRUE(runner.prepare(true)) << boxes.front();
        auto* memo = dynamic_cast<MemoView*>(runner.pages().buildPage(0)->findByName("Memo1"));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->memo, std::vector<std::string>{c.built}) << c.onBeforePrint;
        EXPECT_EQ(runner.state().finalPass, *c.onBeforePrint == 0) << c.onBeforePrint;
    }
}

// "Page" counts from the page on which the run began, "Page#" from the first page of the
// store; a script's Engine.StopReport ends the run after the current page.
TEST_F(Prepare, PageNumbersFollowTheRunAndStopReportEndsIt) {
    addMemo("Memo1", "[Page]/[Page#]");
    auto* second = report.create<ReportPage>();
    second->setName("Page2");
    auto* memo = second->create<MemoView>();
    memo->setName("Memo2");
    memo->memo = {"[Page]/[Page#]"};
    report.scriptText = {"procedure Stop; begin Engine.StopReport end;", "begin", "end."};

    const auto texts = [this] {
        std::vector<std::string> out;
        for (int i = 0; i < runner.pages().pageCount(); ++i)
            for (Component* c : runner.pages().buildPage(i)->allObjects())
                if (auto* m = dynamic_cast<MemoView*>(c)) out.push_back(m->memo.at(0));
        return out;
    };
    ASSERT_TRUE(runner.prepare(true));
    ASSERT_TRUE(runner.prepare(false));
    EXPECT_EQ(texts(), (std::vector<std::string>{"1/1", "2/2", "1/3", "2/4"}));

    dynamic_cast<ReportPage&>(*report.findByName("Page1")).onAfterPrint = "Stop";
    ASSERT_TRUE(runner.prepare(true));
    EXPECT_EQ(texts(), std::vector<std::string>{"1/1"});
    EXPECT_TRUE(runner.state().stopRequested);
}

TEST_F(Prepare, CallbacksFollowTheBandOrderWithTheObjectNameSet) {
    addMemo("Memo1", "[a]");
    addMemo("Memo2", "[b]").setVisible(false);
    addMemo("Memo3", "[c]");
    std::vector<std::string> events;
    const auto record = [&](const char* what, const std::string& name) {
        events.push_back(std::string(what) + " " + name + " @" + report.currentObjectName);
    };
    report.onBeforePrint = [&](Component& c) { record("before", c.name()); };
    report.onAfterPrint = [&](Component& c) { record("after", c.name()); };
    report.onGetValue = [&](const std::string& name, Value& value) {
        record("get", name);
        value = name;
    };
    ASSERT_TRUE(runner.prepare(true));
    // The carrier band has no name: it comes first and last, and an invisible object is
    // prepared and released but never fetched.
    const std::vector<std::string> expected{
        "before  @",    "before Memo1 @Memo1", "before Memo2 @Memo2", "before Memo3 @Memo3", "get a @Memo1",
        "get c @Memo3", "after Memo1 @Memo1",  "after Memo2 @Memo2",  "after Memo3 @Memo3",  "after  @"};
    EXPECT_EQ(events, expected);
    // The nameless carrier is the last one processed, so a later error text has no prefix.
    report.errorList.clear();
    report.onGetValue = nullptr;
    EXPECT_THROW(runner.calc("nincs"), std::exception);
    EXPECT_EQ(
        report.errorList.lines(),
        std::vector<std::string>{text::cp1250("Hiba a kifejezésben 'nincs': Ismeretlen változó: 'nincs'")});
}

TEST_F(Prepare, RunTimeScriptErrorEndsTheRun) {
    addMemo("Memo1", "[1 div 0]");
    EXPECT_FALSE(runner.prepare(true));
    EXPECT_EQ(report.errorList.lines(), std::vector<std::string>{text::cp1250("Nullával való osztás")});
    EXPECT_FALSE(runner.state().engineRunning);
    EXPECT_EQ(dynamic_cast<MemoView*>(report.findByName("Memo1"))->memo,
              std::vector<std::string>{"[1 div 0]"});
}

}  // namespace
}  // namespace report
