// Wrapping and the layout's measures on a layout surface where every character is 100
// layout units wide (16 pixels at 96 per inch) and bold ones 125.
#include <gtest/gtest.h>

#include "report/draw/draw_text.h"
#include "report/draw/hyphenation.h"
#include "report/draw/recording_canvas.h"

namespace report {
namespace {

// Each call builds a new surface, so every DrawText in these tests gets its own.
std::unique_ptr<Canvas> layoutSurface() {
    return std::make_unique<RecordingCanvas>(FixedMetrics{.advance = 100, .boldAdvance = 125});
}

// The height goes through unchanged; Measures shows that -15 gives a font size of 11, and -16 is
// used as 12 points.
Font memoFont(int height = -15, unsigned style = 0, Color color = clBlack) {
    Font f;
    f.name = "Tahoma";
    f.height = height;
    f.style = style;
    f.color = color;
    return f;
}

// The defaults give a 100 by 100 pixel box with wrapping and tags on, which is 625 layout units
// across, so six plain characters (600 units) fit on a line.
struct Options {
    int width = 100;  // pixels
    int height = 100;
    bool wordWrap = true;
    bool wordBreak = false;
    bool tags = true;
    double paragraphGap = 0;
    double charSpacing = 0;
    double lineSpacing = 6;
    int fontHeight = -15;
};

// The assign calls all come before layOut, and the same DrawText may be laid out again with new
// lines. The bounds rectangle ends at height - 1, so a box of height h covers pixel rows 0 to h -
// 1.
void layOut(DrawText& dt, const std::vector<std::string>& lines, const Options& o) {
    dt.assignFont(memoFont(o.fontHeight));
    dt.assignOptions(o.wordWrap, o.tags, 0, o.wordBreak, false);
    dt.assignSpacing(o.paragraphGap, o.charSpacing, o.lineSpacing);
    const Rect r{0, 0, o.width, o.height - 1};
    dt.assignBounds(1, 1, r, r);
    dt.layOut(lines);
}

// Puts "|" between the texts of consecutive wrapped lines, so a dropped break space shows as a
// missing character next to the bar.
std::string joined(const DrawText& dt) {
    std::string out;
    for (const WrappedLine& l : dt.wrappedLines()) out += (out.empty() ? "" : "|") + l.text;
    return out;
}

// width and paragraphGap are in pixels; wordBreak turns on the syllable splitting that
// hyphenPoints describes.
struct WrapCase {
    const char* name;
    std::string text;
    int width;
    std::string expected;
    bool wordBreak = false;
    double paragraphGap = 0;
};

// Width 96 is 600 units, six plain characters. In the paragraph gap case, 112 pixels is 700 units
// and the 16 pixel gap takes 100 of them, leaving 600 for the first line: "aaa bbb" needs 700, so
// it breaks after "aaa". The second line gets the full 700 and holds "bbb ccc" exactly.
TEST(WrapLine, BreakRules) {
    const std::string babababa = "\xC1\xC0\xC1\xC0\xC1\xC0";  // a word the syllable rule can split
    const WrapCase cases[] = {
        {"at the last space that fits", "aaa bbb ccc", 96, "aaa|bbb|ccc"},
        {"a word wider than the box is cut", "abcdefghij", 96, "abcdef|ghij"},
        {"a first character wider than the box stands alone", "abc", 0, "a|b|c"},
        {"spaces before the break stay on the line", "aa   bb", 64, "aa  |bb"},
        {"the next line may start with further spaces", "aaaa  bb", 64, "aaaa| bb"},
        {"a line that fits exactly", "aaaaaa", 96, "aaaaaa"},
        {"one character is never wrapped", "a", 0, "a"},
        {"a long word after a space", "aa  bbbbb", 64, "aa |bbbb|b"},
        {"the paragraph gap narrows the first line", "aaa bbb ccc", 112, "aaa|bbb ccc", false, 16},
        {"a paragraph gap too wide keeps one character", "ab", 96, "a|b", false, 100},
        {"hyphenated where the word starts the line", babababa, 80, "\xC1\xC0\xC1\xC0-|\xC1\xC0", true},
        {"hyphenated after a space", "x " + babababa, 80, "x \xC1\xC0-|\xC1\xC0\xC1\xC0", true},
        {"no syllable to split: cut as without word break", "abcdefgh", 80, "abcde|fgh", true},
        {"lower-case letters are judged in upper case and kept", "\xE1\xE0\xE1\xE0\xE1\xE0", 80,
         "\xE1\xE0\xE1\xE0-|\xE1\xE0", true},
    };
    // A new DrawText per case, so no layout state carries from one case to the next.
    for (const WrapCase& c : cases) {
        DrawText dt(layoutSurface());
        Options o;
        o.width = c.width;
        o.wordBreak = c.wordBreak;
        o.paragraphGap = c.paragraphGap;
        layOut(dt, {c.text}, o);
        EXPECT_EQ(joined(dt), c.expected) << c.name;
        // One record per character of each line, plus the dropped break space.
        ASSERT_EQ(dt.runs().lineCount(), dt.wrappedLines().size()) << c.name;
    }
}

// At 600 units, "aaa bbb ccc" breaks at both spaces. Each break space stays in the records of the
// line it ends but not in the line's text.
TEST(WrapLine, RecordsFollowTheLines) {
    DrawText dt(layoutSurface());
    Options o;
    o.width = 96;
    layOut(dt, {"aaa bbb ccc"}, o);
    ASSERT_EQ(dt.runs().lineCount(), 3u);
    EXPECT_EQ(dt.runs().line(0).size(), 4u);  // "aaa" and the break space
    EXPECT_EQ(dt.runs().line(1).size(), 4u);
    EXPECT_EQ(dt.runs().line(2).size(), 3u);
    // The first b is at zero-based index 4 of the source text, so sourcePos counts from one.
    EXPECT_EQ(dt.runs().line(1).front().sourcePos, 5);
}

TEST(WrapLine, BoldCharactersTakeTheirOwnWidth) {
    DrawText dt(layoutSurface());
    Options o;
    o.width = 96;  // 600 units: six plain or four bold characters and a plain one
    layOut(dt, {"<b>aaaa</b>a b"}, o);
    // Four bold characters and one plain one fill exactly 600 units, so the line breaks at the
    // space that follows them.
    EXPECT_EQ(joined(dt), "aaaaa|b");
    layOut(dt, {"<b>aaaa</b>aa b"}, o);
    EXPECT_EQ(joined(dt), "aaaaa|a b");  // 4 x 125 + 100 fits, the next a does not
}

// An empty source line comes out as a single space. A line holding only tags has empty text and no
// records, but its tags stay in laidOutText.
TEST(LayOut, ParagraphFlagsEmptyAndTagOnlyLines) {
    DrawText dt(layoutSurface());
    Options o;
    o.width = 96;
    layOut(dt, {"aaa bbb", "", "<u><b></b></u>", "x"}, o);
    EXPECT_EQ(joined(dt), "aaa|bbb| ||x");
    const std::vector<WrappedLine>& l = dt.wrappedLines();
    EXPECT_EQ(l[0].flags, unsigned{ParaFirst});
    EXPECT_EQ(l[1].flags, unsigned{ParaLast});
    EXPECT_EQ(l[2].flags, unsigned{ParaFirst | ParaLast});
    EXPECT_EQ(l[3].flags, unsigned{ParaFirst | ParaLast});
    EXPECT_TRUE(dt.runs().line(3).empty());
    EXPECT_EQ(dt.laidOutText(),
              "aaa bbb\r\n \r\n<u><b></b></u>\r\n"
              "x\r\n");
    // Five wrapped lines, because the first source line wraps into two.
    EXPECT_DOUBLE_EQ(dt.textHeight(), 5 * dt.linePitch());
    // Laying out no lines resets both measures to zero.
    layOut(dt, {}, o);
    EXPECT_EQ(dt.textHeight(), 0.0);
    EXPECT_EQ(dt.textWidth(), 0.0);
}

TEST(LayOut, WordWrapOffKeepsLongLinesWhole) {
    DrawText dt(layoutSurface());
    Options o;
    o.wordWrap = false;
    const std::string longLine(5000, 'x');  // longer than any fixed per-character table
    layOut(dt, {longLine}, o);
    ASSERT_EQ(dt.wrappedLines().size(), 1u);
    EXPECT_EQ(dt.wrappedLines()[0].text.size(), 5000u);
    EXPECT_EQ(dt.runs().line(0).size(), 5000u);
    // The 5000 plain characters measure 5000 times 16 pixels, even though the box is only 100
    // pixels wide.
    EXPECT_DOUBLE_EQ(dt.textWidth(), 5000 * 16.0);
}

TEST(LayOut, LongLinesWrapWhole) {
    DrawText dt(layoutSurface());
    Options o;
    o.width = 96;
    std::string text;
    // Each "abcde " is 600 units, exactly the width, so each repeat becomes one line and keeps its
    // trailing space.
    for (int i = 0; i < 2000; ++i) text += "abcde ";  // 12000 characters
    layOut(dt, {text}, o);
    EXPECT_EQ(dt.wrappedLines().size(), 2000u);
    EXPECT_EQ(dt.wrappedLines().back().text, "abcde ");
}

// 92 layout units are 14.72 pixels at 16 pixels per 100 units; adding the line spacing of 6 gives
// the 20.72 pitch.
TEST(Measures, CertificateFontHeightAndPitch) {
    DrawText dt(layoutSurface());
    layOut(dt, {"x"}, Options{});
    EXPECT_EQ(dt.fontSize(), 11);
    EXPECT_EQ(dt.layoutHeight(), 92);
    EXPECT_NEAR(dt.linePitch(), 20.72, 1e-9);
}

// With a 20 pixel pitch, box heights that are whole multiples (20, 60) report 0.0001 rather than
// 0. Boxes lower than one pitch (10, 19) give 0, and 70 leaves 10.
TEST(Measures, SpareHeight) {
    const struct {
        int boxHeight;
        double expected;
    } cases[] = {{60, 0.0001}, {10, 0.0}, {70, 10.0}, {20, 0.0001}, {19, 0.0}};
    for (const auto& c : cases) {
        DrawText dt(layoutSurface());
        Options o;
        o.fontHeight = -16;  // 12 points: 100 layout units, 16 pixels
        o.lineSpacing = 4;   // a pitch of exactly 20 pixels
        o.height = c.boxHeight;
        layOut(dt, {"x"}, o);
        EXPECT_DOUBLE_EQ(dt.spareHeight(), c.expected) << c.boxHeight;
    }
}

// With a pitch of zero every line fits, so nothing is cut and nothing is spare.
TEST(Measures, LinesWithoutHeightAllFit) {
    DrawText dt(layoutSurface());
    Options o;
    o.fontHeight = 0;
    o.lineSpacing = 0;
    o.height = 50;
    layOut(dt, {"a", "b", "c"}, o);
    EXPECT_EQ(dt.linePitch(), 0.0);
    EXPECT_EQ(dt.spareHeight(), 0.0);
    EXPECT_EQ(dt.cutOverflow(), "");
    EXPECT_EQ(dt.wrappedLines().size(), 3u);
}

TEST(Measures, TextWidthInTheBaseStyleWithGapAndSpacing) {
    DrawText dt(layoutSurface());
    Options o;
    o.width = 1000;
    o.paragraphGap = 8;  // 50 units
    o.charSpacing = 1;   // 6 units per character
    // The second line is the wider at 475 units, which is 76 pixels at 6.25 units per pixel.
    layOut(dt, {"<b>aaa</b>", "aaaa"}, o);
    // Bold is not measured: 3 x 100 + 19 + 50 against 4 x 100 + 25 + 50.
    EXPECT_DOUBLE_EQ(dt.textWidth(), 475 / 6.25);
}

// At 625 units per line, "aa bb cc dd" takes both lines that fit, so the second source line is cut
// whole. The tags opened before the first cut character end the kept text and are repeated at the
// start of the rest.
TEST(CutOverflow, ReturnsTheRestInTheStyleOfItsFirstCharacter) {
    const struct {
        const char* name;
        bool tags;
        Color base;
        std::vector<std::string> lines;
        std::string rest;
        std::string kept;
    } cases[] = {
        {"bold underlined",
         true,
         clBlack,
         {"aa bb cc dd", "<u><b>xx</b></u>y"},
         "<font color=\"#000000\"><u><b>xx</b></u>y\r\n",
         "aa bb cc dd\r\n<u><b>"},
        {"colour as RRGGBB",
         true,
         clRed,
         {"aa bb cc dd", "<i>x"},
         "<font color=\"#FF0000\"><i>x\r\n",
         "aa bb cc dd\r\n<i>"},
        {"system colour resolved",
         true,
         0xFF00000F,
         {"a", "b", "c"},
         "<font color=\"#D4D0C8\">c\r\n",
         "a\r\nb\r\n"},
        {"tags off: no prefix", false, clBlack, {"a", "b", "<b>c"}, "<b>c\r\n", "a\r\nb\r\n"},
        {"a line without characters cuts where its source begins",
         true,
         clBlack,
         {"<b>a", "b", "<u></u>", "c"},
         "<font color=\"#000000\"><b><u></u>\r\nc\r\n",
         "<b>a\r\nb\r\n"},
        {"everything fits", true, clBlack, {"a", "b"}, "", "a\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        DrawText dt(layoutSurface());
        Options o;
        o.height = 50;  // two lines of 20.72 pixels
        o.tags = c.tags;
        // Set up by hand rather than through layOut, so the font's base colour can change from
        // case to case.
        dt.assignFont(memoFont(-15, 0, c.base));
        dt.assignOptions(true, c.tags, 0, false, false);
        dt.assignSpacing(0, 0, 6);
        const Rect r{0, 0, 100, 49};
        dt.assignBounds(1, 1, r, r);
        dt.layOut(c.lines);
        EXPECT_EQ(dt.cutOverflow(), c.rest) << c.name;
        EXPECT_EQ(dt.laidOutText(), c.kept) << c.name;
        // After the cut, no more lines remain than the box holds, and the records still match the
        // lines one for one.
        EXPECT_LE(dt.wrappedLines().size(), 2u) << c.name;
        EXPECT_EQ(dt.runs().lineCount(), dt.wrappedLines().size()) << c.name;
    }
}

// Each point is an offset into the word where a hyphen may go. The six-character word gives 2 and
// 4, which matches BreakRules, where 80 pixels (500 units) hold four characters and the hyphen.
TEST(HyphenPoints, SyllableRule) {
    const struct {
        std::string word;
        std::vector<std::size_t> points;
    } cases[] = {
        {"\xC1\xC0\xC1\xC0", {2}},             // BABA
        {"\xC1\xC0\xC1\xC0\xC1\xC0", {2, 4}},  // BABABA
        {"\xC0\xC1\xC1\xC0", {2}},             // ABBA: not before a doubled consonant
        {"\xC1\xC0\xC1", {}},                  // too short
        {"\xC1\xC0\xC9\xC1\xC0", {3}},         // never before the short i
        {"\xC1\xC0\xC1\xDC\xC1\xC0", {2, 4}},  // never before the soft sign
        {"\xC1\xC1\xC1\xC1", {}},              // no vowel
        {"ABBA", {}},                          // letters outside both sets
    };
    // The word is passed as its raw bytes, so a case with letters outside both sets yields no
    // points.
    for (const auto& c : cases) EXPECT_EQ(hyphenPoints(c.word), c.points) << c.word;
}

}  // namespace
}  // namespace report
