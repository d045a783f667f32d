// Expanding bracketed expressions in memos: the lookup chain down to the variable
// callback, the scan over quotes, nesting and unbalanced delimiters, and the error texts.
#include <gtest/gtest.h>

#include <map>

#include "report/expressions/expression_scan.h"
#include "report/expressions/fetch_data.h"
#include "report/expressions/report_scripting.h"
#include "report/model/report.h"
#include "report/model/report_error.h"
#include "text/cp1250.h"

namespace report {
namespace {

using Lines = std::vector<std::string>;

class Expansion : public ::testing::Test {
  protected:
    Expansion() {
        page = report.create<ReportPage>();
        page->setName("Page1");
        memo = page->create<MemoView>();
        memo->setName("Memo3");
        report.onGetValue = [this](const std::string& name, Value& v) {
            calls.push_back(name);
            if (auto it = answers.find(name); it != answers.end()) v = it->second;
        };
        script.registerReportNames();
    }

    // Fills the memo as preparation does; returns the error text, empty when none.
    std::string fill(const Lines& lines) {
        memo->memo = lines;
        report.currentObjectName = memo->name();
        try {
            fetchObjectData(*memo, script);
        } catch (const ReportError& e) {
            return e.what();
        }
        return {};
    }

    Report report;
    ReportScript script{report};
    ReportPage* page;
    MemoView* memo;
    std::map<std::string, Value> answers;
    std::vector<std::string> calls;
};

TEST_F(Expansion, TextsWithCallbackAnswers) {
    answers = {{"azon", std::string("12345678")},
               {"m1", std::string("[m2]")},
               {"m3", std::string("Kiss Anna")},
               {"m13", std::string()},
               {"nl", std::string("x\r\ny")},
               {"a[b]c", std::string("nested")},
               {"m1\r", std::string("rest")},
               {"null", Null{}},
               {"num", 3.14159},
               {"\"]\"", std::string("dq")}};
    const struct {
        Lines in;
        Lines out;
    } cases[] = {
        {{"([azon])"}, {"(12345678)"}},
        // a value's own brackets are printed, not expanded
        {{"[m1]"}, {"[m2]"}},
        {{"<b>[m3]</b>[m13], anyja neve:"}, {"<b>Kiss Anna</b>, anyja neve:"}},
        {{"a[nl]b", ""}, {"ax", "yb", ""}},
        {{"no brackets", ""}, {"no brackets", ""}},
        {{"[IIF(1 > 0, ']', 'x')]"}, {"]"}},
        {{"[\"]\"]"}, {"dq"}},  // a double-quoted delimiter does not close
        {{"[a[b]c]!"}, {"nested!"}},
        // an unbalanced opening delimiter takes the rest but the final character
        {{"abc [m1"}, {"abc rest"}},
        {{"[null][m13]|[num]"}, {"|3.14159"}},
        {{"[1 + 2] [Length('VA0602')]"}, {"3 6"}},
        {{"[TotalPages#]"}, {"[TotalPages#]"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fill(c.in), "") << c.in[0];
        EXPECT_EQ(memo->memo, c.out) << c.in[0];
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "m2"), 0);
}

TEST_F(Expansion, ErrorTextsAreExactAndRecorded) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"[xyz]", "Memo3: Hiba a kifejezésben 'xyz': Ismeretlen változó: 'xyz'"},
        // the callback gets the name with its blanks and does not answer it
        {"[ m1 ]", "Memo3: Hiba a kifejezésben ' m1 ': Ismeretlen változó: 'm1'"},
        {"[1 +]", "Memo3: Hiba a kifejezésben '1 +': Kifejezés várható"},
        // an unbalanced delimiter takes the rest of the text but its final line feed
        {"a [b", "Memo3: Hiba a kifejezésben 'b\r': Ismeretlen változó: 'b'"},
        {"x[", "Memo3: Hiba a kifejezésben '\r': Kifejezés várható"},
    };
    answers = {{"m1", std::string("A")}};
    for (const auto& c : cases) {
        report.errorList.clear();
        EXPECT_EQ(fill({c.text}), text::cp1250(c.error)) << c.text;
        EXPECT_EQ(report.errorList.lines(), Lines{text::cp1250(c.error)}) << c.text;
    }
    EXPECT_NE(std::find(calls.begin(), calls.end(), " m1 "), calls.end());

    // Without an object name the prefix is left out.
    report.currentObjectName.clear();
    EXPECT_THROW(script.calc("xyz"), ReportError);
    EXPECT_TRUE(
        report.errorList.contains(text::cp1250("Hiba a kifejezésben 'xyz': Ismeretlen változó: 'xyz'")));
}

TEST_F(Expansion, DelimitersAndSwitches) {
    answers = {{"m1", std::string("A")}, {"m2", std::string("B")}};
    memo->expressionDelimiters = "<%,%>";
    EXPECT_EQ(fill({"<%m1%>-<%m2%>[m1]"}), "");
    EXPECT_EQ(memo->memo, Lines{"A-B[m1]"});

    memo->expressionDelimiters = "[]";  // no comma: nothing expands
    fill({"[m1]"});
    EXPECT_EQ(memo->memo, Lines{"[m1]"});

    memo->expressionDelimiters = "[,]";
    memo->allowExpressions = false;
    calls.clear();
    fill({"[m1]"});
    EXPECT_EQ(memo->memo, Lines{"[m1]"});
    EXPECT_TRUE(calls.empty());
}

TEST_F(Expansion, EachMemoAsksTheCallbackAgainAndSetsValue) {
    answers = {{"m1", std::string("A")}};
    auto* second = page->create<MemoView>();
    second->memo = {"[m1]"};
    fill({"[m1]"});
    answers["m1"] = std::string("B");
    fetchObjectData(*second, script);
    EXPECT_EQ(memo->memo, Lines{"A"});
    EXPECT_EQ(second->memo, Lines{"B"});
    EXPECT_EQ(calls, (Lines{"m1", "m1"}));
    EXPECT_EQ(second->lastValue, Value{std::string("B")});
    EXPECT_EQ(*script.value, Value{std::string("B")});  // the script's Value
}

TEST_F(Expansion, FormatSuffixAndHideZeros) {
    answers = {{"n", 3.14159}, {"zero", std::int64_t{0}}, {"yes", true}};
    fill({"[n #N%2.2f]|[n #n%2,2f]|[yes #BIgen,Nem]|[n #]"});
    EXPECT_EQ(memo->memo, Lines{"3.14|3,14|Igen|3.14159"});
    memo->hideZeros = true;
    fill({"<[zero]>"});
    EXPECT_EQ(memo->memo, Lines{"<>"});
}

TEST_F(Expansion, VariablesGetSetAndViewTexts) {
    answers = {{"m1", std::string("A")}};
    report.variables.setValue("v", std::string("Get('m1') + 'x'"));  // a string variable is an expression
    report.variables.setValue("n", std::int64_t{5});
    fill({"[v][n][Set('w', 7)][Get('w')][Get('nincs')]"});
    EXPECT_EQ(memo->memo, Lines{"Ax57"});
    EXPECT_EQ(report.errorList.lines(), Lines{text::cp1250("Ismeretlen mező vagy változó: nincs")});

    // A variable that refers to itself is an error, not an endless recursion.
    report.variables.setValue("loop", std::string("loop"));
    EXPECT_EQ(fill({"[loop]"}), text::cp1250("Önmagára hivatkozó változó: 'loop'"));

    memo->tagStr = "id-[m1]";
    memo->url = "no brackets";
    fill({""});
    EXPECT_EQ(memo->tagStr, "id-A");
    EXPECT_EQ(memo->url, "no brackets");
}

TEST_F(Expansion, ScriptSeesObjectsByName) {
    auto* other = page->create<MemoView>();
    other->setName("Memo7");
    other->memo = {"Kelt:"};
    script.registerReportNames();
    fill({"[Memo7.Text + ' ' + Report.CurrentObjectName][Memo7.Left + 1]"});
    EXPECT_EQ(memo->memo, Lines{"Kelt: Memo31"});
}

TEST(ExpressionScan, ExtractionPositions) {
    const struct {
        std::string s, open, close;
        std::size_t start;
        std::string expression;
        std::size_t from, to;
    } cases[] = {
        {"x[ab]y", "[", "]", 2, "ab", 2, 5}, {"[a'['b]", "[", "]", 1, "a'['b", 1, 7},
        {"<%a%>", "<%", "%>", 1, "a", 1, 5}, {"[ab", "[", "]", 1, "a", 1, 3},
        {"[ab", "[[", "]]", 1, "", 1, 1},  // the opening delimiter is not at the start
        {"", "[", "]", 1, "", 1, 1},
    };
    for (const auto& c : cases) {
        const Extracted x = extractExpression(c.s, c.open, c.close, c.start);
        EXPECT_EQ(x.expression, c.expression) << c.s;
        EXPECT_EQ(x.start, c.from) << c.s;
        EXPECT_EQ(x.end, c.to) << c.s;
    }
    // A long closing delimiter of an unbalanced expression must not reach past the text.
    std::string s = "a<%b";
    EXPECT_TRUE(expandExpressions(s, "<%", "%>", [](const std::string& e) { return "(" + e + ")"; }));
    EXPECT_EQ(s, "a()");
}

}  // namespace
}  // namespace report
