// The report script engine: expressions, statements, names and the compile errors the
// report shows to the clerk.
#include <gtest/gtest.h>

#include <map>

#include "report/script/script.h"
#include "text/cp1250.h"

namespace report {
namespace {

// Evaluates one expression the way report expressions are compiled.
Value eval(const std::string& expr, const ScriptScope& scope = ScriptScope()) {
    // Wraps the expression in a function returning Variant, with an empty main block, and calls
    // it. "1 + 2" compiles as "function _f0: Variant; begin Result := 1 + 2 end; begin end.".
    Program p =
        Program::compile("function _f0: Variant; begin Result := " + expr + " end; begin end.", scope);
    return p.call("_f0");
}

// EXPECT_EQ also compares the kind of Value, so 7 / 2 must give the double 3.5, while 7 div 2 + 7
// mod 2 = 3 + 1 must give an integer. In "-$10 + 1" the hex value is 16, so the result is -16 + 1
// = -15. Length('VA0602') is 6 and Pos('06', 'VA0602') is 3, which adds up to 9.
TEST(ScriptExpression, OperatorsLiteralsAndFunctions) {
    const struct {
        const char* expr;
        Value expected;
    } cases[] = {
        {"1 + 2 * 3", std::int64_t{7}},
        {"(1 + 2) * 3", std::int64_t{9}},
        {"7 div 2 + 7 mod 2", std::int64_t{4}},
        {"7 / 2", 3.5},
        {"-$10 + 1", std::int64_t{-15}},
        {"1.5e1", 15.0},
        {"'it''s' + #32 + 'ok'", std::string("it's ok")},
        {"'a' + 1", std::string("a1")},
        {"3 > 2", true},
        {"(1 = 1) and not (2 < 1)", true},
        {"'abc' < 'abd'", true},
        {"Copy('Zirtahalom', 1, 5)", std::string("Zirta")},
        {"Length('VA0602') + Pos('06', 'VA0602')", std::int64_t{9}},
        {"IIF(1 > 0, 'yes', 'no')", std::string("yes")},
        {"UpperCase(Trim('  m1 '))", std::string("M1")},
        {"Round(2.5) + Round(3.5)", std::int64_t{6}},  // halves to even
        {"Null + 1", Value{Null{}}},
        {"Null = Null", true},
        {"True xor False", true},
        {"9223372036854775807 + 1", 9223372036854775808.0},  // overflow leaves integers
    };
    // The streamed expression names the failing case.
    for (const auto& c : cases) EXPECT_EQ(eval(c.expr), c.expected) << c.expr;
}

// Messages are compared as Windows-1250 bytes, so each UTF-8 expectation is converted first. A
// position is "line:column", counted from 1: the x in "begin x := 1 end." is the 7th character,
// which gives 1:7.
TEST(ScriptCompile, ErrorsCarryPositionAndMessage) {
    const struct {
        const char* source;
        const char* utf8Message;
        const char* position;
    } cases[] = {
        {"begin x := 1 end.", "Ismeretlen változó: 'x'", "1:7"},
        {"begin\n  ShowMessage('a')\nend.", "Ismeretlen változó: 'ShowMessage'", "2:3"},
        {"begin end", "'.' várható", "1:10"},
        {"begin Copy('a') end.", "Hibás paraméterszám: 'Copy'", "1:7"},
        {"begin True := 1 end.", "Nem értékadható: 'True'", "1:7"},
        {"function f: Variant; begin Result := 'abc end; begin end.", "Lezáratlan szöveg", "1:38"},
        {"function f: Variant; begin Result := 1 + end; begin end.", "Kifejezés várható", "1:42"},
    };
    for (const auto& c : cases) {
        try {
            Program::compile(c.source, ScriptScope());
            // Reached only when compile did not throw.
            ADD_FAILURE() << "compiled: " << c.source;
        } catch (const ScriptCompileError& e) {
            EXPECT_EQ(e.what(), text::cp1250(c.utf8Message)) << c.source;
            EXPECT_EQ(e.position(), c.position) << c.source;
        }
    }
}

// A main block with only blank lines, or only an empty statement, counts as having no statements.
// Passing "C++Script" as the third argument makes even a valid source fail to compile.
TEST(ScriptCompile, EmptyMainBlockHasNoStatements) {
    Program p = Program::compile("begin\r\n\r\nend.", ScriptScope());
    EXPECT_FALSE(p.hasMainStatements());
    EXPECT_TRUE(Program::compile("begin ; end.", ScriptScope()).hasMainStatements() == false);
    EXPECT_THROW(Program::compile("begin end.", ScriptScope(), "C++Script"), ScriptCompileError);
}

// A host object whose properties are a plain map.
class Bag : public ScriptObject {
  public:
    std::map<std::string, Value> props;
    // at() throws std::out_of_range for a property that was never set.
    Value getProperty(std::string_view n) override { return props.at(std::string(n)); }
    void setProperty(std::string_view n, const Value& v) override { props[std::string(n)] = v; }
    // Records each call as "name/argument count" and returns that count.
    Value callMethod(std::string_view n, std::vector<Value>& args) override {
        methods.push_back(std::string(n) + "/" + std::to_string(args.size()));
        return std::int64_t{static_cast<std::int64_t>(args.size())};
    }
    std::vector<std::string> methods;
};

// The names come from the parent scope and are matched without regard to case (counter, MEMO1).
// Assignments to them must reach the host's own storage: the shared variable and the Bag's map.
TEST(ScriptRun, MainBlockSeesScopeChainAndHostNames) {
    ScriptScope parent;
    auto counter = parent.addVariable("Counter", std::int64_t{0});
    std::vector<std::string> calls;
    parent.addFunction("Set", 2, 2, [&](std::vector<Value>& a) -> Value {
        calls.push_back(toText(a[0]) + "=" + toText(a[1]));
        return Unassigned{};
    });
    auto memo = std::make_shared<Bag>();
    memo->props["Text"] = std::string("old");
    parent.addObject("Memo1", memo);

    Script script(&parent);
    // The for loop calls Set('k1', 2), Set('k2', 4) and Set('k3', 6). The repeat loop counts i
    // from 3 down to 0, and the while loop then raises it to 2.
    script.compile(
        "var i: Integer;\n"
        "function Twice(x: Integer): Integer; begin Twice := x * 2 end;\n"
        "procedure Bump; begin counter := counter + 1; if Counter > 2 then exit; Counter := Counter + 10 "
        "end;\n"
        "begin\n"
        "  for i := 1 to 3 do Set('k' + IntToStr(i), Twice(i));\n"
        "  MEMO1.Text := Memo1.Text + '!';\n"
        "  Memo1.Refresh; Memo1.Mark('a', Memo1.Count(1, 2, 3));\n"
        "  Bump; Bump;\n"
        "  repeat i := i - 1 until i = 0;\n"
        "  while i < 2 do begin i := i + 1 end\n"
        "end.");
    ASSERT_TRUE(script.program().hasMainStatements());
    script.program().runMain();
    EXPECT_EQ(calls, (std::vector<std::string>{"k1=2", "k2=4", "k3=6"}));
    EXPECT_EQ(memo->props["Text"], Value{std::string("old!")});
    // Count is Mark's argument, so it is called before Mark; a method called without parentheses,
    // such as Refresh, gets no arguments.
    EXPECT_EQ(memo->methods, (std::vector<std::string>{"Refresh/0", "Count/3", "Mark/2"}));
    EXPECT_EQ(*counter, Value{std::int64_t{12}});  // 0 -> 1 -> 11 -> 12 (exit before +10)
}

TEST(ScriptRun, RuntimeErrorsAreReported) {
    // Both integer and real division by zero raise ScriptRuntimeError; a failed StrToInt raises
    // ValueError instead.
    EXPECT_THROW(eval("1 div 0"), ScriptRuntimeError);
    EXPECT_THROW(eval("1 / 0"), ScriptRuntimeError);
    EXPECT_THROW(eval("StrToInt('x1')"), ValueError);
    // Unbounded recursion stops with a message instead of overflowing the stack.
    Program p = Program::compile("function f(n: Integer): Integer; begin Result := f(n + 1) end; begin end.",
                                 ScriptScope());
    // f has no base case, so every call nests one level deeper.
    EXPECT_THROW(p.call("f", {std::int64_t{0}}), ScriptRuntimeError);
}

TEST(ScriptValue, TextConversions) {
    // formatSettings() is shared state. A failed EXPECT does not leave the test, so the restore at
    // the end always runs and later tests see the saved settings.
    FormatSettings saved = formatSettings();
    formatSettings().decimalSeparator = ',';
    formatSettings().shortDateFormat = "yyyy.mm.dd.";
    const DateTime d = makeDateTime(2006, 4, 14, 17, 49, 38);
    // The time of day is 17·3600 + 49·60 + 38 = 64178 s, and 64178 / 86400 ≈ 0.7428009 of a day on
    // top of 38821 whole days.
    EXPECT_NEAR(d.days, 38821.742800925924, 1e-9);
    // A value with no fraction of a day prints the date alone; d adds the time after a space.
    EXPECT_EQ(toText(DateTime{38821.0}), "2006.04.14.");
    EXPECT_EQ(toText(d), "2006.04.14. 17:49:38");
    // The '/' of the pattern comes out as '.' with these settings.
    EXPECT_EQ(formatDateTime("d/m/yy h:mm", d), "14.4.06 17:49");
    EXPECT_EQ(toText(1.5), "1,5");
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet prints as 0,3.
    EXPECT_EQ(toText(0.1 + 0.2), "0,3");
    EXPECT_EQ(toText(true), "True");
    EXPECT_EQ(toText(Null{}), "");
    formatSettings() = saved;
}

}  // namespace
}  // namespace report
