// The preview's text search over recorded page drawings, and the saved file's name.
#include <gtest/gtest.h>

#include <QString>

#include "report/preview/prepared_file.h"
#include "report/preview/text_search.h"
#include "text/cp1250.h"

namespace report {
namespace {

// Lower-case letters of code page 1250 map to their capitals, the Hungarian double-acute ones
// included; the second line covers the other Central European letters with carons, ogoneks and
// cedillas.
TEST(TextSearch, UpperCaseOfTheCodePage) {
    EXPECT_EQ(upperCp1250(text::cp1250("árvíztűrő tükörfúrógép")), text::cp1250("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"));
    EXPECT_EQ(upperCp1250(text::cp1250("šśťžźłąľżčďěňřůţ")), text::cp1250("ŠŚŤŽŹŁĄĽŻČĎĚŇŘŮŢ"));
    // No capital forms: the sharp s, the division sign, digits and signs.
    EXPECT_EQ(upperCp1250(text::cp1250("ß÷1,-")), text::cp1250("ß÷1,-"));
}

// Pages whose drawings hold the given texts, each at y = 10 x its position; counts drawings.
struct FakePages {
    std::vector<std::vector<std::string>> texts;
    int drawings = 0;
    // The callback captures this, so the FakePages must outlive every next() call that uses it,
    // and each call counts one drawing.
    TextSearch::DrawPage drawer() {
        return [this](int page, Canvas& canvas) {
            ++drawings;
            int y = 0;
            for (const std::string& t : texts[static_cast<std::size_t>(page)]) {
                std::vector<int> advances(t.size(), 6);
                // The y is raised before use, so the first text lies at y 10 and the second at 20,
                // and each byte advances 6 pixels.
                canvas.textOut(20, y += 10, t, advances, std::nullopt);
            }
        };
    }
};

TEST(TextSearch, FindsInDrawingOrderAcrossPagesAndStopsSilently) {
    // The search ignores case: "Név" fails, "Kovács Ödön" is hit 1 of page 0, "KOVÁCS" matches
    // only through the code page's upper case as hit 1 of page 1, and page 2 has none.
    FakePages pages{{{"Név", text::cp1250("Kovács Ödön"), "x"}, {"y", text::cp1250("KOVÁCS")}, {"z"}}};
    TextSearch search;
    search.start(text::cp1250("kovács"), false, 0);
    struct Step {
        int page, index;
    };
    for (const Step& expected : {Step{0, 1}, Step{1, 1}}) {
        const auto hit = search.next(&pages, 3, pages.drawer());
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->page, expected.page);
        EXPECT_EQ(hit->index, expected.index);
    }
    // The page 1 hit is its second text: x 20 and y 20, six bytes of 6 pixels give the right edge
    // 56, and the box is 13 pixels high.
    EXPECT_EQ(search.hit()->rect, (Rect{20, 20, 20 + 6 * 6, 20 + 13}));
    EXPECT_FALSE(search.next(&pages, 3, pages.drawer()).has_value());
    EXPECT_EQ(search.hit()->page, 1) << "the last hit stays";
    EXPECT_FALSE(search.next(&pages, 3, pages.drawer()).has_value());
}

TEST(TextSearch, CaseSensitiveSearchAndStartPage) {
    FakePages pages{{{"Kovács"}, {"kovács"}, {"Kovács"}}};
    TextSearch search;
    // Starting at page 1 skips page 0, and the case-sensitive "Kov" misses "kovács", so the hit is
    // on page 2.
    search.start("Kov", true, 1);
    const auto hit = search.next(&pages, 3, pages.drawer());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->page, 2);
}

TEST(TextSearch, RepeatedSearchOnOnePageDrawsItOnce) {
    FakePages pages{{{"a1", "a2", "a3"}}};
    TextSearch search;
    search.start("a", true, 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(search.next(&pages, 1, pages.drawer())->index, i);
    // The page stays drawn between calls on the same pages object, so three hits cost one drawing.
    EXPECT_EQ(pages.drawings, 1);
    // Other pages (another preview) are drawn afresh.
    FakePages other{{{"a"}}};
    search.start("a", true, 0);
    EXPECT_TRUE(search.next(&other, 1, other.drawer()).has_value());
    EXPECT_EQ(other.drawings, 1);
}

TEST(PreparedFile, ExtensionBecomesRpx) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/a.txt", "/tmp/a.rpx"},     {"/tmp/a", "/tmp/a.rpx"},     {"/tmp/a.b.c", "/tmp/a.b.rpx"},
        {"/tmp/x.y/a", "/tmp/x.y/a.rpx"}, {"/tmp/a.rpx", "/tmp/a.rpx"}, {"a.", "a.rpx"},
    };
    // Only the last name's extension is replaced: a dot in a directory name or an earlier dot in
    // the name is kept, and a trailing dot just gains rpx.
    for (const Case& c : cases) EXPECT_EQ(withRpxExtension(c.name), QString(c.expected)) << c.name;
}

}  // namespace
}  // namespace report
