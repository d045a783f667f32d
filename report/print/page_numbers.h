// The page choice of a print request: the typed text "1,3,5-12" turned into the set of
// page numbers that may print. Numbers past the page count can never print, so ranges
// are kept only up to it: "1-2000000000" costs no more than "1-3".
#pragma once

#include <string>
#include <vector>

namespace report {

class PageSelection {
  public:
    // Every page.
    PageSelection() = default;

    // Blanks are ignored; an empty text selects every page. Items are numbers or ranges
    // "a-b" separated by commas; a text ending in "-" runs to the last page; a range whose
    // start exceeds its end selects nothing. A text that selects only pages that do not
    // exist ("0", "99") selects no page at all, not every page. An item that is not an
    // integer throws ReportError "'item' is not a valid integer value".
    static PageSelection parse(const std::string& text, int pageCount);

    bool everyPage() const { return !restricted_; }
    bool contains(int pageNumber) const;

  private:
    bool restricted_ = false;
    std::vector<bool> pages_;  // pages_[n - 1] for page number n
};

}  // namespace report
