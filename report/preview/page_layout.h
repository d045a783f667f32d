// The arithmetic of the preview's workspace, free of any window: where each page sits at a
// zoom, the scroll range, which page is at a height, the zoom of each zoom mode and the
// reading of a typed zoom. The preview widgets only ask it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/model/report_options.h"

namespace report {

struct PageSize {
    int width = 0;
    int height = 0;
};

struct PageRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PageRect&) const = default;
};

// The pages in rows, in unscaled pixels: one page per row, or two side by side.
class PageArrangement {
  public:
    // The sheet that stands in when there are no pages: A4 at 96 pixels per inch.
    static constexpr PageSize kDefaultSheet{794, 1123};
    // Blank space above the first row, between rows and between neighbours in a row.
    static constexpr int kGap = 10;

    void rebuild(const std::vector<PageSize>& sizes, int pagesPerRow);

    int pageCount() const { return static_cast<int>(items_.size()); }
    int pagesPerRow() const { return pagesPerRow_; }
    // The sum of the row's page widths plus kGap per page, for the widest row.
    int widestRow() const { return widestRow_; }
    PageSize size(int index) const;

    // The page's rectangle on the workspace (before scrolling) for 'zoom' and the
    // workspace's width; the default sheet when there are no pages.
    PageRect rect(int index, double zoom, int workspaceWidth) const;
    // Content size for the scroll bars.
    int scrollWidth(double zoom) const;
    int scrollHeight(double zoom, int workspaceWidth) const;

    // The 0-based page at a vertical position of the content: the last page whose scaled
    // top is at or above y; for a scroll position a fifth of the page's height counts as
    // reached early, so a page becomes current once most of the one before is gone.
    int pageAt(int y, double zoom, bool scrollPosition) const;

  private:
    struct Item {
        PageSize size;
        int column = 0;
        int top = 0;
        int row = 0;
    };
    std::vector<Item> items_;
    // Per row: the first page and the row's width (pages plus the gaps between them).
    std::vector<int> rowFirst_;
    std::vector<int> rowWidth_;
    int pagesPerRow_ = 1;
    int widestRow_ = 0;
};

// The smallest zoom ApplyZoom accepts, and the largest: beyond it the page arithmetic
// would leave the range of screen coordinates.
inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 100.0;
double clampZoom(double zoom);

// The zoom a mode gives for the current page's size and the workspace's client size;
// zmDefault keeps 'zoom'. These are not held to kMinZoom.
double fitZoom(ZoomMode mode, double zoom, PageSize page, int clientWidth, int clientHeight);

// round(zoom x 100) followed by "%".
std::string zoomText(double zoom);

// What a text entered in the zoom box asks for.
struct ZoomEntry {
    enum Kind { Nothing, Mode, Zoom, Invalid } kind = Nothing;
    ZoomMode mode = ZoomMode::zmDefault;
    double zoom = 0;      // the number divided by 100, for Zoom
    std::string cleaned;  // the text after removing "%" and blanks, for the error text
};
// 'pageWidthText' and 'wholePageText' are the two mode entries of the box (UTF-8).
ZoomEntry parseZoomEntry(std::string_view text, std::string_view pageWidthText,
                         std::string_view wholePageText);

// A scroll position held to [0, range - page], 0 when the content fits.
int clampScroll(int position, int range, int page);

}  // namespace report
