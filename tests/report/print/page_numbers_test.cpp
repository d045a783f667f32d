// The page choice text: which page numbers of a ten-page report it selects.
#include <gtest/gtest.h>

#include "report/model/report_error.h"
#include "report/print/page_numbers.h"

namespace report {
namespace {

// Lists the selected pages by probing -1 through pageCount + 2, so numbers outside the report
// would show if contains() accepted them; "all" stands for everyPage().
std::string selected(const std::string& text, int pageCount = 10) {
    const PageSelection s = PageSelection::parse(text, pageCount);
    if (s.everyPage()) return "all";
    std::string out;
    for (int n = -1; n <= pageCount + 2; ++n) {
        if (s.contains(n)) out += (out.empty() ? "" : ",") + std::to_string(n);
    }
    return out;
}

// A reversed range such as 7-3 selects nothing rather than every page, and the largest int,
// 2147483647, parses but lies beyond ten pages.
TEST(PageNumbers, SelectedPages) {
    const struct {
        const char* text;
        const char* pages;
    } cases[] = {
        {"", "all"},
        {"   ", "all"},
        {"1,3,5-12", "1,3,5,6,7,8,9,10"},
        {"2 - 4", "2,3,4"},
        {"5-", "5,6,7,8,9,10"},
        {"7-3", ""},  // nothing, and not every page
        {"3,3", "3"},
        {"0", ""},
        {"99", ""},
        {"007", "7"},
        {"+2", "2"},
        {"1-2000000000", "1,2,3,4,5,6,7,8,9,10"},
        {"2147483647", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(selected(c.text), c.pages) << '"' << c.text << '"';
    }
}

// Each bad item is quoted in the message: a leading minus leaves an empty start, and "1 0x" shows
// that blanks are removed before the item is read.
TEST(PageNumbers, ItemsThatAreNoIntegers) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"abc", "'abc' is not a valid integer value"},
        {"1,,2", "'' is not a valid integer value"},
        {"-3", "'' is not a valid integer value"},
        {"-", "'' is not a valid integer value"},
        {"2-x", "'x' is not a valid integer value"},
        {"1 0x", "'10x' is not a valid integer value"},
        {"2147483648", "'2147483648' is not a valid integer value"},
        {"1-99999999999", "'99999999999' is not a valid integer value"},
        {"5--7", "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        // parse must throw ReportError; reaching ADD_FAILURE means the text was accepted.
        try {
            PageSelection::parse(c.text, 10);
            ADD_FAILURE() << '"' << c.text << "\" was accepted";
        } catch (const ReportError& e) {
            EXPECT_STREQ(e.what(), c.message) << '"' << c.text << '"';
        }
    }
}

}  // namespace
}  // namespace report
