/*
 * Tests HTMLTagsList, which removes a small set of inline tags from each source line. For every
 * character left, it records the style, colour, size, lowering, position in the source and whether
 * the character matches the one before. The tests call resetTags once, then beginLine and
 * parseTags for each line, with advance adding the length of the separator between lines. Style
 * opened on one line carries into the next, and splitLine breaks a parsed line in two.
 */
#include <gtest/gtest.h>

#include "report/draw/html_tags.h"

namespace report {
namespace {

// Passed to resetTags as the default text colour.
constexpr Color black = 0;

// The text left of one source line and the style of each of its characters, written
// as one letter per character: '.' plain, 'b' bold, 'i' italic, 'u' underlined, 's'
// struck out, 'B' bold and underlined.
struct TagCase {
    const char* line;
    const char* text;
    const char* styles;
};

// Any style combination without a letter becomes '?', so an unexpected style shows up in the
// compared string.
char styleLetter(unsigned s) {
    switch (s) {
        case 0:
            return '.';
        case fsBold:
            return 'b';
        case fsItalic:
            return 'i';
        case fsUnderline:
            return 'u';
        case fsStrikeOut:
            return 's';
        case fsBold | fsUnderline:
            return 'B';
        default:
            return '?';
    }
}

// Tags match without regard to case. Only b, i, u, strike, sub, sup and font with a valid colour
// are removed, while br, s, p and entities stay as text. Repeated <b> tags do not nest: one </b>
// ends the bold run. An unmatched closing tag is removed.
TEST(ParseTags, RemovesTheRecognisedTagsOnly) {
    const TagCase cases[] = {
        {"<B>word</b> <I>x</I>", "word x", "bbbb.i"},
        {"a<br>b<s>c", "a<br>b<s>c", ".........."},
        {"<b><b>x</b>y", "xy", "b."},
        {"</b>x", "x", "."},
        {"<strike>x</STRIKE>y", "xy", "s."},
        {"<u><b>x</b></u>", "x", "B"},
        {"&lt;<p></s>", "&lt;<p></s>", "..........."},
        {"SUB> <sub>2</sub>", "SUB> 2", "......"},
        {"<font color=red>R</font>x", "Rx", ".."},
        {"<font color=\"red\">x", "<font color=\"red\">x", "..................."},
        {"<font color=\"#GG0000\">x", "<font color=\"#GG0000\">x", "......................."},
        {"<font color=>x", "<font color=>x", ".............."},
        {"<font color=red", "", ""},
        {"<b", "<b", ".."},
    };
    for (const TagCase& c : cases) {
        HTMLTagsList list;
        // Tags are turned on, with black, an 11-point size and no style as the starting state.
        list.resetTags(true, black, 11, 0);
        list.beginLine();
        EXPECT_EQ(list.parseTags(c.line), c.text) << c.line;
        std::string styles;
        // line(0) holds one record per output character, so the letters line up with the returned
        // text.
        for (const HTMLTag& t : list.line(0)) styles += styleLetter(t.style);
        EXPECT_EQ(styles, c.styles) << c.line;
    }
}

// Colour names work without the "cl" prefix, including system names, and may follow blanks. Hex
// values must be quoted and are written as RGB, then stored with the bytes swapped: "#FF8000"
// becomes 0x0080FF. Of eight hex digits, only the low six are kept, and a value too long for 32
// bits leaves the whole 26-character tag as text.
TEST(ParseTags, FontColours) {
    const struct {
        const char* line;
        Color color;
    } cases[] = {
        {"<font color=red>x", 0x0000FF},
        {"<FONT COLOR=Red>x", 0x0000FF},
        {"<font color=  navy>x", 0x800000},
        {"<font color=\"#0000FF\">x", 0xFF0000},
        {"<font color=\"#FF8000\">x", 0x0080FF},
        {"<font color=\"#12FF8000\">x", 0x0080FF},  // bits above the colour dropped
        {"<font color=btnface>x", 0xFF00000F},
    };
    for (const auto& c : cases) {
        HTMLTagsList list;
        list.resetTags(true, black, 11, 0);
        list.beginLine();
        EXPECT_EQ(list.parseTags(c.line), "x") << c.line;
        EXPECT_EQ(list.at(0, 0).color, c.color) << c.line;
        EXPECT_FALSE(list.at(0, 0).sameAsPrevious);
    }
    HTMLTagsList list;
    list.resetTags(true, black, 11, 0);
    list.beginLine();
    EXPECT_EQ(list.parseTags("<font color=\"#123456789\">x").size(), 26u);  // past 32 bits: text
}

// Subscript lowers the size from 11 to 7 and sets lowered to 1. Superscript uses the same size
// with lowered 0. Any change of size ends sameAsPrevious.
TEST(ParseTags, SubscriptShrinksAndLowers) {
    HTMLTagsList list;
    list.resetTags(true, black, 11, 0);
    list.beginLine();
    EXPECT_EQ(list.parseTags("H<sub>2</sub>O<sup>3</SUB>"), "H2O3");
    const HTMLTags& r = list.line(0);
    EXPECT_EQ(r[1].size, 7);
    EXPECT_EQ(r[1].lowered, 1);
    EXPECT_TRUE(r[1].reduced);
    EXPECT_FALSE(r[1].sameAsPrevious);
    EXPECT_EQ(r[2].size, 11);
    EXPECT_FALSE(r[2].reduced);
    EXPECT_FALSE(r[2].sameAsPrevious);
    EXPECT_EQ(r[3].size, 7);
    EXPECT_EQ(r[3].lowered, 0);
}

// Source positions are 1-based and run across lines. 'a' is at 4. The line plus its separator
// brings the next line to 7, and the next 14-character line plus its separator to 22. The 'x'
// after "<b>" therefore lands at 26.
TEST(ParseTags, StateAndSourcePositionsCarryAcrossLines) {
    HTMLTagsList list;
    list.resetTags(true, black, 11, 0);
    list.beginLine();
    list.parseTags("<b>a");
    list.advance(2);
    list.beginLine();
    EXPECT_EQ(list.parseTags("<u><b></b></u>"), "");  // only tags: an empty entry
    list.advance(2);
    list.beginLine();
    list.parseTags("<b>x");
    EXPECT_EQ(list.lineCount(), 3u);
    EXPECT_TRUE(list.line(1).empty());
    EXPECT_EQ(list.at(0, 0).sourcePos, 4);
    EXPECT_EQ(list.at(2, 0).sourcePos, 4 + 1 + 2 + 14 + 2 + 3);
    // Bold was switched off and on again in between; the comparison skips the empty line.
    EXPECT_TRUE(list.at(2, 0).sameAsPrevious);
}

// The 4-character line and the 2-character separator put the next line's first character at 7.
TEST(ParseTags, TheSourcePositionOfTheFirstCharacterOfTheNextLine) {
    HTMLTagsList list;
    list.resetTags(true, black, 11, 0);
    list.beginLine();
    list.parseTags("<b>a");
    list.advance(2);
    list.beginLine();
    list.parseTags("x");
    EXPECT_EQ(list.at(1, 0).sourcePos, 7);
    EXPECT_TRUE(list.at(1, 0).style & fsBold);  // a style opened on one line continues
}

// With tags off, every character is plain text in the default style. Even the first record counts
// as the same as the one before.
TEST(ParseTags, TagsOffLeaveEverythingText) {
    HTMLTagsList list;
    list.resetTags(false, black, 11, fsBold);
    list.beginLine();
    EXPECT_EQ(list.parseTags("<b>x</b>"), "<b>x</b>");
    ASSERT_EQ(list.line(0).size(), 8u);
    for (const HTMLTag& t : list.line(0)) {
        EXPECT_TRUE(t.sameAsPrevious);
        EXPECT_EQ(t.style, unsigned{fsBold});
    }
}

TEST(SplitLine, MovesTheTailAndCopiesTheRecordForAHyphen) {
    HTMLTagsList list;
    list.resetTags(true, black, 11, 0);
    list.beginLine();
    list.parseTags("ab<b>cd");
    list.splitLine(2, true);
    ASSERT_EQ(list.lineCount(), 2u);
    ASSERT_EQ(list.line(0).size(), 3u);
    EXPECT_EQ(list.at(0, 2).sourcePos, list.at(0, 1).sourcePos);
    ASSERT_EQ(list.line(1).size(), 2u);
    EXPECT_EQ(list.at(1, 0).sourcePos, 6);
    list.splitLine(2, false);  // nothing to move
    EXPECT_EQ(list.lineCount(), 2u);
}

}  // namespace
}  // namespace report
