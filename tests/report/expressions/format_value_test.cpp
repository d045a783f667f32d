// Formatting expression values for print: display formats, the " #" suffix and the
// fallback to plain text when a format does not fit the value.
#include <gtest/gtest.h>

#include "report/expressions/format_value.h"
#include "report/script/value_conversion.h"
#include "text/cp1250.h"

namespace report {
namespace {

class FormatValueTest : public ::testing::Test {
  protected:
    // formatSettings() returns shared settings that later tests also see, so they are copied here
    // and put back in TearDown; without that, the comma decimal, the space thousands separator and
    // the date format set below would leak into other tests.
    void SetUp() override {
        saved_ = formatSettings();
        formatSettings().decimalSeparator = ',';
        formatSettings().thousandSeparator = ' ';
        formatSettings().shortDateFormat = "yyyy.mm.dd.";
    }
    void TearDown() override { formatSettings() = saved_; }

  private:
    FormatSettings saved_;
};

TEST_F(FormatValueTest, Kinds) {
    using K = FormatKind;
    const DateTime d = makeDateTime(2006, 5, 4, 18, 25);
    // An empty decimal separator in a ValueFormat falls back to the ',' set in SetUp, so 1234.5
    // with "%2.2f" gives "1234,50". A "%d" given 2.5, or a text given a numeric or date format,
    // prints as plain text with that same comma.
    const struct {
        Value v;
        ValueFormat f;
        const char* expected;
    } cases[] = {
        {Null{}, {K::fkNumeric, "%2.2f", ""}, ""},
        {std::string("185 000"), {K::fkText, "", ""}, "185 000"},
        {1234.5, {K::fkText, "", ""}, "1234,5"},
        {1234.5, {K::fkNumeric, "%2.2f", ""}, "1234,50"},
        {1234.5, {K::fkNumeric, "%2.2f", "."}, "1234.50"},  // the value's own separator
        {1234567.891, {K::fkNumeric, "%.2n", ""}, "1 234 567,89"},
        {std::int64_t{42}, {K::fkNumeric, "%5d Ft", ""}, "   42 Ft"},
        {1234567.891, {K::fkNumeric, "#,##0.00", ""}, "1 234 567,89"},
        {-5.0, {K::fkNumeric, "#0.0;(#0.0)", ""}, "(5,0)"},
        {0.0, {K::fkNumeric, "#0.0;;'nulla'", ""}, "nulla"},
        {0.25, {K::fkNumeric, "#.##", ""}, ",25"},
        {d, {K::fkDateTime, "yyyy. mmmm d. hh:nn", ""}, "2006. május 4. 18:25"},
        {true, {K::fkBoolean, "Igen,Nem", ""}, "Igen"},
        {std::int64_t{0}, {K::fkBoolean, "Igen,Nem", ""}, "Nem"},
        // formats that do not fit the value print it as plain text
        {2.5, {K::fkNumeric, "%d", ""}, "2,5"},
        {std::string("abc"), {K::fkNumeric, "%2.2f", ""}, "abc"},
        {std::string("abc"), {K::fkDateTime, "yyyy", ""}, "abc"},
        {1.5, {K::fkNumeric, "%s%s%n", ""}, "1,5"},  // never reaches the C library
        {1.5, {K::fkNumeric, "%p", ""}, "1,5"},
    };
    // The expected texts go through text::cp1250 so that the non-ASCII month name is compared in
    // that encoding, and a failing case prints its format string.
    for (const auto& c : cases) EXPECT_EQ(formatValue(c.v, c.f), text::cp1250(c.expected)) << c.f.formatStr;
}

TEST_F(FormatValueTest, SuffixSplitting) {
    // The cases show how a " #" suffix splits. The letter after it picks the kind in either case
    // (N or n, B or b), and the rest is the format string. For numbers, the separator stored is
    // ',' for "%2,2f" and '-' for "#,##0-00", and those characters and the comma turn into points
    // in formatStr. Only the first " #" splits, and the unknown letter X gives a text format. A
    // bare " #" is no format, and "#" without a blank before it stays in the expression.
    const struct {
        const char* e;
        const char* expression;
        bool hasFormat;
        FormatKind kind;
        const char* formatStr;
        const char* separator;
    } cases[] = {
        {"m7", "m7", false, FormatKind::fkText, "", ""},
        {"Sum #N%2,2f", "Sum", true, FormatKind::fkNumeric, "%2.2f", ","},
        {"x #n#,##0-00", "x", true, FormatKind::fkNumeric, "#.##0.00", "-"},
        {"Date #Dyyyy.mm.dd", "Date", true, FormatKind::fkDateTime, "yyyy.mm.dd", ""},
        {"b #bIgen,Nem", "b", true, FormatKind::fkBoolean, "Igen,Nem", ""},
        {"a #Xabc #N1", "a", true, FormatKind::fkText, "abc #N1", ""},
        {"a #", "a", false, FormatKind::fkText, "", ""},
        {"a#N", "a#N", false, FormatKind::fkText, "", ""},
    };
    for (const auto& c : cases) {
        const SplitExpression s = splitFormatSuffix(c.e);
        EXPECT_EQ(s.expression, c.expression) << c.e;
        EXPECT_EQ(s.hasFormat, c.hasFormat) << c.e;
        EXPECT_EQ(s.format.kind, c.kind) << c.e;
        EXPECT_EQ(s.format.formatStr, c.formatStr) << c.e;
        EXPECT_EQ(s.format.decimalSeparator, c.separator) << c.e;
    }
}

}  // namespace
}  // namespace report
