/*
 * Lays out prepared pages on the preview workspace and does the zoom and scroll arithmetic the
 * preview widget needs. PageArrangement::rebuild must run first: it fixes each page's row, column
 * and unscaled top, and each row's first page and width. rect, scrollWidth, scrollHeight and
 * pageAt then scale those stored values by a zoom on demand. The free functions fit a zoom mode to
 * a window, clamp zooms and scroll positions, and turn zoom values to and from the text of the
 * zoom box.
 */
#include "report/preview/page_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace report {

namespace {

// A window smaller than the margins of a zoom mode must not turn the pages inside out.
constexpr double kSmallestFittedZoom = 0.01;

// Rounds to the nearest integer, halves to the even neighbour, as all report geometry does;
// held to the range of int.
int roundEven(double value) {
    // std::nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(value);
    // Written as negated comparisons so that a NaN fails both tests and yields the int minimum.
    if (!(r >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(r <= std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

}  // namespace

// Splits the sizes into rows of pagesPerRow pages. A row's top is the previous row's top plus that
// row's tallest page plus kGap. A pagesPerRow below 1 counts as 1.
void PageArrangement::rebuild(const std::vector<PageSize>& sizes, int pagesPerRow) {
    pagesPerRow_ = std::max(1, pagesPerRow);
    items_.clear();
    rowFirst_.clear();
    rowWidth_.clear();
    widestRow_ = 0;
    int rowTop = kGap;
    int rowHeight = 0;
    int inRow = 0;
    int rowSum = 0;  // widths plus kGap per page, for the widest row
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // A full row closes here, before the next page is placed, so a last row that is only
        // partly full never adds height.
        if (inRow == pagesPerRow_) {
            rowTop += rowHeight + kGap;
            rowHeight = 0;
            inRow = 0;
            rowSum = 0;
        }
        if (inRow == 0) {
            rowFirst_.push_back(static_cast<int>(i));
            rowWidth_.push_back(0);
        }
        Item item;
        item.size = sizes[i];
        item.column = inRow;
        item.top = rowTop;
        item.row = static_cast<int>(rowFirst_.size()) - 1;
        items_.push_back(item);
        // kGap only between neighbours: two 794-wide pages give a row width of 794 + 10 + 794 =
        // 1598.
        rowWidth_.back() += (inRow > 0 ? kGap : 0) + sizes[i].width;
        // kGap after every page: the same row gives rowSum 804 + 804 = 1608, which widestRow_
        // keeps when it is the largest.
        rowSum += sizes[i].width + kGap;
        widestRow_ = std::max(widestRow_, rowSum);
        rowHeight = std::max(rowHeight, sizes[i].height);
        ++inRow;
    }
}

PageSize PageArrangement::size(int index) const {
    // Out-of-range indexes, and every index when there are no pages, get the A4 default sheet.
    if (index < 0 || index >= pageCount()) return kDefaultSheet;
    return items_[static_cast<std::size_t>(index)].size;
}

PageRect PageArrangement::rect(int index, double zoom, int workspaceWidth) const {
    PageSize size = kDefaultSheet;
    int top = kGap;
    double before = 0;  // the widths and gaps of the pages before this one in its row
    double rowWidth = size.width;
    if (!items_.empty()) {
        // An index out of range is moved to the first or last page, so -1 gives page 0.
        index = std::clamp(index, 0, pageCount() - 1);
        const Item& item = items_[static_cast<std::size_t>(index)];
        size = item.size;
        top = item.top;
        rowWidth = rowWidth_[static_cast<std::size_t>(item.row)];
        for (int i = rowFirst_[static_cast<std::size_t>(item.row)]; i < index; ++i)
            before += items_[static_cast<std::size_t>(i)].size.width + kGap;
    }
    PageRect r;
    // Rows narrower than the workspace are centred: at zoom 1, a workspace 1000 wide and a
    // 794-wide row give left = 103. A row wider than the workspace starts at kGap instead.
    const double scaledRow = zoom * rowWidth;
    r.left = (workspaceWidth >= scaledRow ? roundEven((workspaceWidth - scaledRow) / 2) : kGap) +
             roundEven(zoom * before);
    r.top = roundEven(zoom * top);
    r.right = r.left + roundEven(zoom * size.width);
    r.bottom = r.top + roundEven(zoom * size.height);
    return r;
}

int PageArrangement::scrollWidth(double zoom) const {
    // With no pages the scroll width matches the default sheet plus one gap.
    const int widest = items_.empty() ? kDefaultSheet.width + kGap : widestRow_;
    return roundEven(zoom * widest) + kGap;
}

int PageArrangement::scrollHeight(double zoom, int workspaceWidth) const {
    // With no pages, rect uses the default sheet, so the height still covers one sheet.
    return rect(pageCount() - 1, zoom, workspaceWidth).bottom + kGap;
}

int PageArrangement::pageAt(int y, double zoom, bool scrollPosition) const {
    // Tops grow from row to row, so the pages that are reached form a prefix.
    int low = 0;
    int high = pageCount() - 1;
    // Stays 0 when no page top is reached or there are no pages.
    int found = 0;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const Item& item = items_[static_cast<std::size_t>(mid)];
        int top = roundEven(zoom * item.top);
        // At zoom 1, the second single-column page (top 1143, height 1123) counts as reached from
        // y = 1143 - 224 = 919.
        if (scrollPosition) top -= roundEven(zoom * item.size.height) / 5;
        if (top <= y) {
            found = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return found;
}

double clampZoom(double zoom) {
    if (!(zoom >= kMinZoom)) return kMinZoom;  // also catches a NaN
    return std::min(zoom, kMaxZoom);
}

double fitZoom(ZoomMode mode, double zoom, PageSize page, int clientWidth, int clientHeight) {
    // A size with no area leaves the zoom unchanged, which avoids a division by zero.
    if (page.width <= 0 || page.height <= 0) return zoom;
    double fitted = zoom;
    switch (mode) {
        case ZoomMode::zmWholePage:
            fitted = (clientHeight - 20.0) / page.height;
            break;
        case ZoomMode::zmPageWidth:
            fitted = (clientWidth - 20.0) / page.width;
            break;
        case ZoomMode::zmManyPages:
            // Two pages share the width, less 32 pixels of margin in total.
            fitted = (clientWidth - 32.0) / (2.0 * page.width);
            break;
        case ZoomMode::zmDefault:
            return zoom;
    }
    // A window smaller than the margins would give a zero or negative zoom, so the result is
    // clamped to [0.01, 100].
    return std::clamp(fitted, kSmallestFittedZoom, kMaxZoom);
}

std::string zoomText(double zoom) {
    // A zoom of 1.125 gives 112.5, which rounds to even as "112%".
    return std::to_string(roundEven(zoom * 100)) + "%";
}

ZoomEntry parseZoomEntry(std::string_view text, std::string_view pageWidthText,
                         std::string_view wholePageText) {
    ZoomEntry entry;
    if (text == pageWidthText) {
        entry.kind = ZoomEntry::Mode;
        entry.mode = ZoomMode::zmPageWidth;
        return entry;
    }
    if (text == wholePageText) {
        entry.kind = ZoomEntry::Mode;
        entry.mode = ZoomMode::zmWholePage;
        return entry;
    }
    std::string s(text);
    // Only the first '%' is blanked, so a second '%' is left in place and the parse below then
    // fails.
    if (const auto percent = s.find('%'); percent != std::string::npos) s[percent] = ' ';
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    // The cleaned text keeps its comma, so an error text shows what the user typed.
    entry.cleaned = s;
    // Blank input, or input that is only "%", gives kind Nothing rather than Invalid.
    if (s.empty()) return entry;
    std::replace(s.begin(), s.end(), ',', '.');
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // std::from_chars does not accept a leading '+', so it is skipped here.
    if (*first == '+') ++first;
    double number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // The number must use up the whole text and be finite, which rejects "12x", "inf" and "nan".
    if (first == last || error != std::errc() || end != last || !std::isfinite(number)) {
        entry.kind = ZoomEntry::Invalid;
        return entry;
    }
    entry.kind = ZoomEntry::Zoom;
    // "1,5 %" becomes "1.5", so the zoom is 0.015.
    entry.zoom = number / 100;
    return entry;
}

int clampScroll(int position, int range, int page) {
    // A range of 1000 with a page of 400 allows positions 0 to 600. When the page is at least the
    // range, only 0 is allowed.
    return std::clamp(position, 0, std::max(0, range - page));
}

}  // namespace report
