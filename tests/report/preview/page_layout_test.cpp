// The preview's workspace arithmetic: page rectangles, scroll ranges, the page at a height,
// the zoom modes and the zoom box's reading of typed text.
#include <gtest/gtest.h>

#include <cmath>

#include "report/preview/page_layout.h"

namespace {

using report::PageArrangement;
using report::PageRect;
using report::PageSize;
using report::ZoomEntry;
using report::ZoomMode;

constexpr PageSize kA4{794, 1123};

PageArrangement arrange(int count, int perRow, PageSize size = kA4) {
    PageArrangement pages;
    pages.rebuild(std::vector<PageSize>(static_cast<std::size_t>(count), size), perRow);
    return pages;
}

TEST(PageLayout, PageRectangles) {
    struct Case {
        int count, perRow, index;
        double zoom;
        int workspaceWidth;
        PageRect expected;
    };
    const Case cases[] = {
        {1, 1, 0, 1.0, 1000, {103, 10, 897, 1133}},
        // Halves round to the even neighbour: 301.5 -> 302, 561.5 -> 562.
        {1, 1, 0, 0.5, 1000, {302, 5, 699, 567}},
        // Narrower than the page: 10 pixels from the left, not scaled.
        {1, 1, 0, 2.0, 1000, {10, 20, 1598, 2266}},
        {3, 1, 2, 1.0, 1000, {103, 2276, 897, 3399}},
        // Two per row: the second page is one page and one gap to the right.
        {3, 2, 1, 1.0, 2000, {1005, 10, 1799, 1133}},
        {3, 2, 2, 1.0, 2000, {603, 1143, 1397, 2266}},
        // The last row with one page is centred on its own width.
        {3, 2, 2, 1.0, 1000, {103, 1143, 897, 2266}},
        // No pages: the default sheet at the top.
        {0, 1, 0, 1.0, 1000, {103, 10, 897, 1133}},
    };
    for (const Case& c : cases) {
        const PageArrangement pages = arrange(c.count, c.perRow);
        EXPECT_EQ(pages.rect(c.index, c.zoom, c.workspaceWidth), c.expected)
            << c.count << " pages, " << c.perRow << " per row, page " << c.index << ", zoom " << c.zoom;
    }
}

TEST(PageLayout, ScrollRanges) {
    struct Case {
        int count, perRow;
        double zoom;
        int width, height;
    };
    const Case cases[] = {
        {1, 1, 1.0, 814, 1143}, {1, 2, 1.0, 814, 1143}, {3, 2, 1.0, 1618, 2276},
        {2, 1, 0.5, 412, 1144}, {0, 1, 1.0, 814, 1143},
    };
    for (const Case& c : cases) {
        const PageArrangement pages = arrange(c.count, c.perRow);
        EXPECT_EQ(pages.scrollWidth(c.zoom), c.width) << c.count << "/" << c.perRow << " at " << c.zoom;
        EXPECT_EQ(pages.scrollHeight(c.zoom, 1000), c.height)
            << c.count << "/" << c.perRow << " at " << c.zoom;
    }
}

TEST(PageLayout, PageAtHeight) {
    // Tops 10, 1143, 2276; a fifth of the height is 224.
    const PageArrangement pages = arrange(3, 1);
    struct Case {
        int y;
        bool scrollPosition;
        int expected;
    };
    const Case cases[] = {
        {0, true, 0},      {918, true, 0},   {919, true, 1},   {2051, true, 1}, {2052, true, 2},
        {100000, true, 2}, {1142, false, 0}, {1143, false, 1}, {-50, false, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(pages.pageAt(c.y, 1.0, c.scrollPosition), c.expected) << c.y;
    EXPECT_EQ(arrange(0, 1).pageAt(500, 1.0, true), 0);
    // Two per row: both pages of a row have the same top, the last of them is taken.
    EXPECT_EQ(arrange(4, 2).pageAt(500, 1.0, false), 1);
}

TEST(PageLayout, ZoomModes) {
    struct Case {
        ZoomMode mode;
        int width, height;
        double expected;
        const char* text;
    };
    const Case cases[] = {
        {ZoomMode::zmWholePage, 1200, 900, 880.0 / 1123, "78%"},
        {ZoomMode::zmPageWidth, 1000, 900, 980.0 / 794, "123%"},
        {ZoomMode::zmManyPages, 1000, 900, 968.0 / 1588, "61%"},
        {ZoomMode::zmDefault, 1000, 900, 1.5, "150%"},
        // A workspace smaller than the margins still gives a small positive zoom.
        {ZoomMode::zmWholePage, 5, 5, 0.01, "1%"},
    };
    for (const Case& c : cases) {
        const double zoom = report::fitZoom(c.mode, 1.5, kA4, c.width, c.height);
        EXPECT_DOUBLE_EQ(zoom, c.expected) << c.text;
        EXPECT_EQ(report::zoomText(zoom), c.text);
    }
}

TEST(PageLayout, ZoomLimits) {
    struct Case {
        double zoom, expected;
    };
    const Case cases[] = {{0.015, 0.25}, {0.25, 0.25}, {1.5, 1.5},
                          {-2, 0.25},    {1e12, 100},  {std::nan(""), 0.25}};
    for (const Case& c : cases) EXPECT_EQ(report::clampZoom(c.zoom), c.expected) << c.zoom;
}

TEST(PageLayout, ZoomEntries) {
    struct Case {
        const char* text;
        ZoomEntry::Kind kind;
        double zoom;
        const char* cleaned;
    };
    const Case cases[] = {
        {"150", ZoomEntry::Zoom, 1.5, "150"},     {"150 %", ZoomEntry::Zoom, 1.5, "150"},
        {" 1 50%", ZoomEntry::Zoom, 1.5, "150"},  {"1,5%", ZoomEntry::Zoom, 0.015, "1,5"},
        {"1.5", ZoomEntry::Zoom, 0.015, "1.5"},   {"10%", ZoomEntry::Zoom, 0.1, "10"},
        {"+75", ZoomEntry::Zoom, 0.75, "+75"},    {"", ZoomEntry::Nothing, 0, ""},
        {" % ", ZoomEntry::Nothing, 0, ""},       {"abc", ZoomEntry::Invalid, 0, "abc"},
        {"150%%", ZoomEntry::Invalid, 0, "150%"}, {"1,5,0", ZoomEntry::Invalid, 0, "1,5,0"},
        {"inf", ZoomEntry::Invalid, 0, "inf"},    {"1e999", ZoomEntry::Invalid, 0, "1e999"},
    };
    for (const Case& c : cases) {
        const ZoomEntry entry = report::parseZoomEntry(c.text, "Oldal széles", "Teljes oldal");
        EXPECT_EQ(entry.kind, c.kind) << c.text;
        EXPECT_DOUBLE_EQ(entry.zoom, c.zoom) << c.text;
        EXPECT_EQ(entry.cleaned, c.cleaned) << c.text;
    }
    EXPECT_EQ(report::parseZoomEntry("Oldal széles", "Oldal széles", "Teljes oldal").mode,
              ZoomMode::zmPageWidth);
    EXPECT_EQ(report::parseZoomEntry("Teljes oldal", "Oldal széles", "Teljes oldal").mode,
              ZoomMode::zmWholePage);
}

TEST(PageLayout, ScrollClamp) {
    EXPECT_EQ(report::clampScroll(-5, 1143, 900), 0);
    EXPECT_EQ(report::clampScroll(500, 1143, 900), 243);
    EXPECT_EQ(report::clampScroll(500, 800, 900), 0);
}

}  // namespace
