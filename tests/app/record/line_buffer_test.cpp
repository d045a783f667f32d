/*
 * Tests LineBuffer, a text made of CR LF-terminated lines. add() splits its argument at CR LF, LF
 * or CR and appends each piece followed by CR LF. setText() and the string constructor keep the
 * text exactly as given, while lines() splits it into lines. A save followed by a load reproduces
 * the file byte for byte.
 */
#include "app/record/line_buffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace app::record {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(LineBufferTest, AddingLinesAppendsEachWithCrLf) {
    struct Case {
        const char* label;
        std::vector<std::string> added;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one line", {"abc"}, "abc\r\n", {"abc"}},
        {"empty line is a line", {"", "x"}, "\r\nx\r\n", {"", "x"}},
        {"pieces split at CR LF, LF and CR", {"a\r\nb\nc\rd"}, "a\r\nb\r\nc\r\nd\r\n", {"a", "b", "c", "d"}},
        {"final break starts no line", {"a\r\n"}, "a\r\n", {"a"}},
        {"inner empty piece kept", {"a\r\n\r\nb"}, "a\r\n\r\nb\r\n", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        LineBuffer buffer;
        for (const std::string& line : c.added) buffer.add(line);
        EXPECT_EQ(buffer.text(), c.text) << c.label;
        EXPECT_EQ(buffer.lines(), c.lines) << c.label;
        EXPECT_EQ(buffer.count(), c.lines.size()) << c.label;
    }
}

TEST(LineBufferTest, WholeTextReadsBackExactlyAsSet) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"abc", {"abc"}},
        {"abc\r\n", {"abc"}},
        {"a\r\nb", {"a", "b"}},
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {std::string("\xF6\0\xF5", 3), {std::string("\xF6\0\xF5", 3)}},
    };
    for (const Case& c : cases) {
        LineBuffer buffer;
        buffer.add("old");
        buffer.setText(c.text);
        EXPECT_EQ(buffer.text(), c.text);
        EXPECT_EQ(buffer.lines(), c.lines) << "text: " << c.text;
    }
}

TEST(LineBufferTest, ClearEmptiesAndLineOutOfRangeThrows) {
    LineBuffer buffer("a\r\nb");
    // Lines are indexed from 0, so with two lines the index 2 is past the end.
    EXPECT_EQ(buffer.line(1), "b");
    EXPECT_THROW(buffer.line(2), std::out_of_range);
    buffer.clear();
    EXPECT_EQ(buffer.text(), "");
    EXPECT_THAT(buffer.lines(), IsEmpty());
}

TEST(LineBufferTest, AddAfterTextWithoutFinalBreakStartsANewLine) {
    // The text has no final break, so add() first ends "cipher" with CR LF and only then appends
    // the new line.
    LineBuffer buffer("cipher");
    buffer.add("next");
    EXPECT_THAT(buffer.lines(), ElementsAre("cipher", "next"));
    EXPECT_EQ(buffer.text(), "cipher\r\nnext\r\n");
}

TEST(LineBufferTest, FileRoundTripIsByteForByte) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("line_buffer_test_" + std::to_string(::getpid()));
    std::string bytes;
    // Every byte value from 0 to 255 is included, so no byte may be translated on the way to the
    // file or back.
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    bytes += "\r\n\r";  // a trailing break and a lone CR stay as they are
    LineBuffer out(bytes);
    out.saveToFile(path.string());

    LineBuffer in;
    in.loadFromFile(path.string());
    EXPECT_EQ(in.text(), bytes);
    EXPECT_EQ(in.lines(), out.lines());
    std::filesystem::remove(path);

    // The file was removed just above, so the load must fail, and a failed load leaves the text as
    // it was.
    EXPECT_THROW(in.loadFromFile(path.string()), std::runtime_error);
    EXPECT_EQ(in.text(), bytes) << "a failed load keeps the text";
}

}  // namespace
}  // namespace app::record
