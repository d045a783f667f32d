// Typing, deleting, regrouping and formatting rules of the numeric field, as key sequences.
// States are written with '|' for the caret and '[' ']' around a selection (caret at ']'
// unless a '|' says otherwise); in the Hungarian cases a blank stands for the no-break space
// that Hungarian uses between thousands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controls/num_edit_rules.h"

namespace controls {
namespace {

// The group separator of the Hungarian rules, which states here write as a blank.
constexpr char16_t kNbsp = u'\u00A0';

// No-break space between thousands and comma before decimals; decimals -1 leaves the count free,
// as the free-decimals cases show, while 0 refuses the separator.
NumEditRules hungarian(int decimals = -1, NumberFormat format = NumberFormat::Thousands) {
    NumEditRules r;
    r.thousandSeparator = kNbsp;
    r.decimalSeparator = u',';
    r.decimals = decimals;
    r.numberFormat = format;
    return r;
}

NumEditRules english(int decimals = -1, NumberFormat format = NumberFormat::Thousands) {
    NumEditRules r;
    r.thousandSeparator = u',';
    r.decimalSeparator = u'.';
    r.decimals = decimals;
    r.numberFormat = format;
    return r;
}

// Blanks become no-break spaces only for rules whose thousands separator is one; with English
// rules a blank stays a blank.
std::u16string text(const std::string& s, const NumEditRules& r) {
    std::u16string out;
    for (char c : s) out += c == ' ' && r.thousandSeparator == kNbsp ? kNbsp : static_cast<char16_t>(c);
    return out;
}

// Markers are removed as they are read, so their positions count only plain characters: "1 [23]4"
// gives text "1 234", open 2, close 4, caret 4 and anchor 2. A '|' at the open position puts the
// caret there and the anchor at close; with no markers the caret sits at the end.
NumEditState parse(const std::string& s, const NumEditRules& r) {
    NumEditState st;
    int open = -1, close = -1, caret = -1;
    std::string plain;
    for (char c : s) {
        if (c == '|')
            caret = static_cast<int>(plain.size());
        else if (c == '[')
            open = static_cast<int>(plain.size());
        else if (c == ']')
            close = static_cast<int>(plain.size());
        else
            plain += c;
    }
    st.text = text(plain, r);
    if (open >= 0) {
        st.caret = caret >= 0 ? caret : close;
        st.anchor = st.caret == open ? close : open;
    } else {
        st.caret = st.anchor = caret >= 0 ? caret : static_cast<int>(plain.size());
    }
    return st;
}

// Reverses parse: at one position '[' comes before '|' and '|' before ']', so the state parse
// reads from "[12]" prints as "[12|]".
std::string show(const NumEditState& st) {
    std::string out;
    for (int i = 0; i <= static_cast<int>(st.text.size()); ++i) {
        if (st.hasSelection() && i == st.selectionStart()) out += '[';
        if (i == st.caret) out += '|';
        if (st.hasSelection() && i == st.selectionEnd()) out += ']';
        if (i < static_cast<int>(st.text.size())) {
            char16_t c = st.text[static_cast<std::size_t>(i)];
            out += c == kNbsp ? ' ' : static_cast<char>(c);
        }
    }
    return out;
}

// Presses the keys as the field does: each key goes through the rules, and its release
// regroups. '<' is Backspace, '>' Delete, '\n' Enter; a blank is the space bar.
NumEditResult press(const NumEditRules& r, NumEditState st, const std::string& keys) {
    // Each key goes through one rule and then regroup, which is forced only for Enter and the
    // space bar; Enter has no rule of its own. Only the rule steps add beeps, so the space bar
    // beeps when type refuses it, and regroup's own result beeps are discarded.
    int beeps = 0;
    for (char k : keys) {
        NumEditResult step;
        if (k == '<')
            step = r.backspace(st);
        else if (k == '>')
            step = r.deleteForward(st);
        else if (k == '\n')
            step = {st, 0};
        else
            step = r.type(st, static_cast<char16_t>(k));
        beeps += step.beeps;
        st = r.regroup(step.state, k == '\n' || k == ' ').state;
    }
    return {st, beeps};
}

// One key sequence: rules, starting state and expected final state in the parse notation, plus the
// number of refused keys.
struct KeyCase {
    const char* name;
    NumEditRules rules;
    const char* start;
    const char* keys;
    const char* expected;
    int beeps;
};

// Test names show the case's keys rather than the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << '"' << c.start << "\" + keys \"" << c.keys << '"';
}

class KeySequences : public testing::TestWithParam<KeyCase> {};

TEST_P(KeySequences, GiveTextCaretAndBeeps) {
    const KeyCase& c = GetParam();
    NumEditResult r = press(c.rules, parse(c.start, c.rules), c.keys);
    EXPECT_EQ(show(r.state), c.expected);
    EXPECT_EQ(r.beeps, c.beeps);
}

// The case names become the test names, so each must be unique within its instantiation and made
// only of letters, digits and underscores, as googletest requires.
std::string caseName(const testing::TestParamInfo<KeyCase>& info) {
    return info.param.name;
}

// Hungarian separators with the Standard format, used by the cases that expect ungrouped digits or
// an exponent.
const NumEditRules kStd = hungarian(-1, NumberFormat::Standard);

NumEditRules limitedTo(int maxLength, NumEditRules r = hungarian()) {
    r.maxLength = maxLength;
    return r;
}

// Example: "[0]" with "12345": the first digit replaces the selected zero, regroup runs after
// every key, and the text ends as "12 345". With two fixed decimals, "12,|50" with "345"
// overwrites 5 with 3 and 0 with 4, and the third digit beeps. The exponent cases put the limit
// between 4932, accepted, and 4933, refused.
INSTANTIATE_TEST_SUITE_P(
    Typing, KeySequences,
    testing::Values(KeyCase{"DigitsReplaceSelectedZeroAndRegroup", hungarian(), "[0]", "12345", "12 345|", 0},
                    KeyCase{"EnglishSeparators", english(), "[0]", "1234567.25", "1,234,567.25|", 0},
                    KeyCase{"ForeignCharactersBeep", hungarian(), "1 2|34", "a.+", "1 2|34", 3},
                    KeyCase{"ThousandsSeparatorIsForeign", english(), "12|", ",", "12|", 1},
                    KeyCase{"DigitInFrontOfLoneZeroReplacesIt", hungarian(), "|0", "7", "7|", 0},
                    KeyCase{"DigitBehindLoneZeroIsInserted", kStd, "0|", "7", "07|", 0},
                    KeyCase{"MinusSwitchesSignCaretMovesWithText", hungarian(), "12 3|45", "-", "-12 3|45",
                            0},
                    KeyCase{"MinusTwiceRestoresText", hungarian(), "12 3|45", "--", "12 3|45", 0},
                    KeyCase{"MinusThenDigitOnZero", hungarian(), "[0]", "-5", "-5|", 0},
                    KeyCase{"CaretInFrontOfSignMovesBehindIt", hungarian(), "|-5", "1", "-1|5", 0},
                    KeyCase{"DigitAfterMinusZeroReplacesZero", hungarian(), "|-0", "7", "-7|", 0},
                    KeyCase{"SeparatorGoesToEndOfNumber", hungarian(), "1|2", ",5", "12,5|", 0},
                    KeyCase{"SeparatorJumpsBehindExistingOne", hungarian(), "1|2,5", ",", "12,|5", 0},
                    KeyCase{"SeparatorBeforeExponent", kStd, "12|E3", ",", "12,|E3", 0},
                    KeyCase{"SeparatorSurvivesUntilRegrouping", hungarian(), "1 234|", ",", "1 234,|", 0},
                    KeyCase{"SeparatorRefusedWithoutDecimals", hungarian(0), "12|", ",", "12|", 1},
                    KeyCase{"SeparatorJumpKeepsSelection", hungarian(), "[12,5]", ",", "12,|5", 0},
                    KeyCase{"EAppendedAtEnd", kStd, "1|2", "e3", "12E3|", 0},
                    KeyCase{"EJumpsBehindExistingE", kStd, "1|2E3", "E", "12E|3", 0},
                    KeyCase{"MinusInExponentSwitchesItsSign", kStd, "1E|5", "-", "1E-|5", 0},
                    KeyCase{"MinusInExponentRemovesItsSign", kStd, "1E-5|", "-", "1E5|", 0},
                    KeyCase{"CaretBetweenEAndMinusMovesBehindMinus", kStd, "1E|-5", "2", "1E-2|5", 0},
                    KeyCase{"DigitBehindEReplacesExponentZero", kStd, "1E|0", "7", "1E7|", 0},
                    KeyCase{"ExponentUpToLimit", kStd, "1E493|", "2", "1E4932|", 0},
                    KeyCase{"ExponentBeyondLimitRefused", kStd, "1E493|", "3", "1E493|", 1},
                    KeyCase{"FixedDecimalsOverwrite", hungarian(2), "12,|50", "3", "12,3|0", 0},
                    KeyCase{"FixedDecimalsFullRefused", hungarian(2), "12,|50", "345", "12,34|", 1},
                    KeyCase{"FixedDecimalsSeparatorBringsZeros", hungarian(2), "12|", ",", "12,|00", 0},
                    KeyCase{"FreeDecimalsInsertAnywhere", hungarian(), "12,5|0", "7", "12,57|0", 0},
                    KeyCase{"TypingReplacesPartialSelection", hungarian(), "1 [23]4", "9", "19|4", 0},
                    KeyCase{"MinusOnWholeSelectionStartsNegative", hungarian(), "[123]", "-", "-|0", 0},
                    KeyCase{"MaxLengthRefusesDigit",
                            [] {
                                // With a maximum length of 3 the full text "123" refuses both the
                                // digit and the minus sign, which would each make it four
                                // characters long, giving two beeps.
                                auto r = hungarian(-1, NumberFormat::Standard);
                                r.maxLength = 3;
                                return r;
                            }(),
                            "12|3", "4-", "12|3", 2}),
    caseName);

// A separator next to the caret is skipped, so Backspace at "1 |234" removes the 1; removing the
// last digit leaves a zero and keeps any minus sign. With fixed decimals a removed decimal is
// refilled with zero at the end: "12,34|" becomes "12,3|0".
INSTANTIATE_TEST_SUITE_P(
    Deleting, KeySequences,
    testing::Values(KeyCase{"DeleteSkipsSeparatorAndRegroups", hungarian(), "1| 234", ">", "1|34", 0},
                    KeyCase{"BackspaceSkipsSeparator", hungarian(), "1 |234", "<", "|234", 0},
                    KeyCase{"BackspaceRegroupsKeepingCaretAmongDigits", hungarian(), "1 23|4", "<", "12|4",
                            0},
                    KeyCase{"OnlyDigitLeavesZero", hungarian(), "5|", "<", "|0", 0},
                    KeyCase{"OnlyDigitLeavesZeroDelete", hungarian(), "|5", ">", "|0", 0},
                    KeyCase{"ZeroAfterDeletingLastDigitIsReplacedByTyping", hungarian(), "5|", "<7", "7|", 0},
                    KeyCase{"NegativeOnlyDigitLeavesMinusZero", hungarian(), "-5|", "<", "-|0", 0},
                    KeyCase{"FirstDigitBeforeSeparatorLeavesZero", hungarian(), "5|,25", "<", "|0,25", 0},
                    KeyCase{"FirstDigitBeforeELeavesZero", kStd, "5|E3", "<", "|0E3", 0},
                    KeyCase{"BackspaceBehindESkipsIt", kStd, "15E|3", "<", "1|E3", 0},
                    KeyCase{"LeadingMinusDropsSign", hungarian(), "-|12", "<", "|12", 0},
                    KeyCase{"AtStartNothingHappens", hungarian(), "|12", "<", "|12", 0},
                    KeyCase{"AtEndDeleteDoesNothing", hungarian(), "12|", ">", "12|", 0},
                    KeyCase{"FixedDecimalsRefillWithZero", hungarian(2), "12,34|", "<", "12,3|0", 0},
                    KeyCase{"FixedDecimalsDeleteRefills", hungarian(2), "12,|34", ">", "12,|40", 0},
                    KeyCase{"WholeSelectionBecomesZero", hungarian(), "[1 234,5]", "<", "|0", 0},
                    KeyCase{"PartialSelectionRemovesDigitsOnly", hungarian(), "1 [234,5]", ">", "1|", 0},
                    KeyCase{"SelectionAcrossSeparatorRegroups", hungarian(), "1 [23]4", "<", "1|4", 0}),
    caseName);

// Regrouping also happens on plain keys: "12 345" plus 6 becomes "123 456". In Thousands format a
// number with an exponent is written out, so "1E" plus 6 becomes "1 000 000". With a maximum
// length of 4, "1 234" would need five characters, so the digits stay ungrouped even on Enter.
INSTANTIATE_TEST_SUITE_P(
    Regrouping, KeySequences,
    testing::Values(KeyCase{"EnterFormatsAndDropsTrailingZeros", hungarian(), "12,50|", "\n", "12,5|", 0},
                    KeyCase{"TrailingZeroStaysWithoutEnter", hungarian(), "12,5|", "0", "12,50|", 0},
                    KeyCase{"EnterGroupsKeepingCaretBeforeItsDigit", hungarian(), "1|234", "\n", "1 |234", 0},
                    KeyCase{"LeadingZerosVanishCaretKeepsDigit", hungarian(), "00|12", "\n", "|12", 0},
                    KeyCase{"SpaceBarRegroupsAndBeeps", hungarian(), "1234|", " ", "1 234|", 1},
                    KeyCase{"DigitMovingFirstSeparator", hungarian(), "12 345|", "6", "123 456|", 0},
                    KeyCase{"StandardFormatNeverRegroups", kStd, "1234|", "5\n", "12345|", 0},
                    KeyCase{"UnreadableTextStays", hungarian(), "12E|", "\n", "12E|", 0},
                    KeyCase{"NumberWithExponentBecomesFixed", hungarian(), "1E|", "6", "1 000 000|", 0},
                    // The separator would not fit: the field could only keep "1 23".
                    KeyCase{"GroupingBeyondMaxLengthWaits", limitedTo(4), "123|", "4\n", "1234|", 0},
                    KeyCase{"GroupingWithinMaxLength", limitedTo(5), "123|", "4", "1 234|", 0}),
    caseName);

// The pasted "12a3" replaces the selected zero digit by digit and only 'a' is refused, so one
// beep. In the second paste the minus switches the sign first and the 5 then replaces the selected
// "34".
TEST(NumEditRules, PasteTypesEachCharacterAndBeepsPerRefusal) {
    NumEditRules r = hungarian();
    NumEditResult res = r.paste(parse("[0]", r), u"12a3");
    EXPECT_EQ(show(res.state), "123|");
    EXPECT_EQ(res.beeps, 1);
    // A minus in the pasted text switches the sign like a typed one.
    res = r.paste(parse("1 2[34]", r), u"-5");
    EXPECT_EQ(show(res.state), "-1 25|");
}

// Copied text drops the group separators but keeps the decimal comma; cutting a selection of the
// whole text leaves the zero that an emptied field shows.
TEST(NumEditRules, CopyLeavesOutThousandsSeparatorsAndCutDeletes) {
    NumEditRules r = hungarian();
    NumEditState s = parse("[1 234,5]", r);
    EXPECT_EQ(r.copyText(s), u"1234,5");
    EXPECT_EQ(r.copyText(parse("1 2[34 5]67", r)), u"345");
    EXPECT_EQ(show(r.cut(s).state), "|0");
}

// One value and the text format must give for it, the rules choosing separators, decimals and
// notation.
struct FormatCase {
    NumEditRules rules;
    long double value;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << static_cast<double>(c.value) << " -> \"" << c.expected << '"';
}

class Formatting : public testing::TestWithParam<FormatCase> {};

// The state has its caret at zero, so show begins with '|', and substr(1) strips it to leave the
// text with blanks for no-break spaces.
TEST_P(Formatting, WritesCanonicalText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(show({c.rules.format(c.value), 0, 0}).substr(1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, Formatting,
    testing::Values(FormatCase{hungarian(), 0, "0"}, FormatCase{hungarian(), 185000, "185 000"},
                    FormatCase{hungarian(), -1234567.5L, "-1 234 567,5"},
                    FormatCase{english(), -1234567.5L, "-1,234,567.5"}, FormatCase{hungarian(), 999, "999"},
                    FormatCase{hungarian(), 0.1L, "0,1"},
                    FormatCase{hungarian(), 2.0L / 3, "0,66666666666667"},
                    FormatCase{hungarian(), 1234567890123.456L, "1 234 567 890 123,46"},
                    FormatCase{hungarian(), 123456789012345.6L, "123 456 789 012 346"},
                    FormatCase{hungarian(), -1e-20L, "0"}, FormatCase{hungarian(), -0.0L, "0"},
                    FormatCase{hungarian(2), 12.5L, "12,50"}, FormatCase{hungarian(2), -0.001L, "0,00"},
                    FormatCase{hungarian(0), 12.6L, "13"},
                    FormatCase{hungarian(-1, NumberFormat::Standard), 12345.5L, "12345,5"},
                    FormatCase{hungarian(-1, NumberFormat::Scientific), 12345, "1,2345E4"},
                    FormatCase{hungarian(-1, NumberFormat::Scientific), 0.00012L, "1,2E-4"},
                    FormatCase{hungarian(2, NumberFormat::Scientific), -12345, "-1,23E4"},
                    FormatCase{hungarian(-1, NumberFormat::Scientific), 0, "0E0"},
                    FormatCase{hungarian(-1, NumberFormat::Engineering), 12345, "12,345E3"},
                    FormatCase{hungarian(-1, NumberFormat::Engineering), 0.00012L, "120E-6"},
                    FormatCase{hungarian(2, NumberFormat::Engineering), 12346, "12,35E3"},
                    FormatCase{hungarian(1, NumberFormat::Engineering), 999999, "1,0E6"},
                    FormatCase{hungarian(0, NumberFormat::Engineering), 999.6L, "1E3"}));

// read skips thousands separators but needs the rules' own decimal separator, so "1.5" fails for
// Hungarian; empty text reads as 0 and a lone minus as negative zero. Incomplete text, "inf" and
// an overflowing exponent such as 2E4932 throw NumberConversionError.
TEST(NumEditRules, ReadsTextWithoutSeparators) {
    NumEditRules r = hungarian();
    EXPECT_EQ(r.read(text("12 345,5", r)), 12345.5L);
    EXPECT_EQ(r.read(u""), 0);
    EXPECT_TRUE(std::signbit(r.read(u"-")));
    EXPECT_EQ(r.read(u"1,5E3"), 1500);
    EXPECT_EQ(english().read(u"1,234.5"), 1234.5L);
    // The smallest exponents that typing accepts give numbers below the normal range.
    EXPECT_GT(r.read(u"1E-4932"), 0);
    EXPECT_LT(r.read(u"1E-4932"), 1e-4931L);
    EXPECT_LT(r.read(u"-0,5E-4932"), 0);
    for (const char16_t* bad : {u"12a", u"1E", u"1.5", u"--1", u",", u"inf", u"2E4932", u"1E-4-2"}) {
        EXPECT_THROW(r.read(bad), NumberConversionError) << show({bad, 0, 0});
    }
}

// Readable text comes back as format would write it, so leading zeros and trailing decimal zeros
// go and "1E-4932", a tiny positive number, becomes "0"; unreadable text such as "abc" comes back
// unchanged. A limited field keeps the typed digits where the grouped text would not fit.
TEST(NumEditRules, CanonicalFormWhenLeaving) {
    NumEditRules r = hungarian();
    EXPECT_EQ(r.canonical(u"0012,500"), u"12,5");
    EXPECT_EQ(r.canonical(u"1234567890123,4567"), text("1 234 567 890 123,46", r));
    // An exponent that was started but not typed is dropped rather than leaving text that
    // no longer denotes a number.
    EXPECT_EQ(r.canonical(u"12E"), u"12");
    EXPECT_EQ(r.canonical(u"12E-"), u"12");
    EXPECT_EQ(r.canonical(u"-"), u"0");
    EXPECT_EQ(r.canonical(u"1E-4932"), u"0");
    EXPECT_EQ(r.canonical(u"abc"), u"abc");
    // Canonical text that a limited field could not hold: the typed digits stay.
    EXPECT_EQ(limitedTo(4).canonical(u"1234"), u"1234");
    EXPECT_EQ(limitedTo(4).canonical(u"1234E"), u"1234");
    EXPECT_EQ(limitedTo(4).canonical(u"0012"), u"12");
}

}  // namespace
}  // namespace controls
