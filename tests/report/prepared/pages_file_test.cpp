// The prepared pages file of a small report, compared with a golden file checked by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "report/model/band.h"
#include "report/model/line_view.h"
#include "report/model/memo_view.h"
#include "report/model/report_error.h"
#include "report/prepared/preview_pages.h"

namespace report {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Three pages of a page with one memo and one line; the memo's text changes per page.
void prepareSmallReport(Report& report, PreviewPages& pages) {
    auto* page = report.create<ReportPage>();
    page->setName("Page1");
    page->leftMargin = 22;
    page->topMargin = 10;
    auto* memo = page->create<MemoView>();
    memo->setName("Memo1");
    memo->setBounds(7.5, 20, 300, 18.89765);
    memo->memo = {"[m1]"};
    memo->allowHTMLTags = true;
    auto* line = page->create<LineView>();
    line->setName("Line1");
    line->setBounds(0, 40, 634.96104, 0);
    line->frame.typ = ftTop;

    pages.beginRun();
    pages.registerSourcePage(*page);
    const std::vector<std::string> values{"a\"b", "x & <y>", ""};
    for (const std::string& value : values) {
        pages.startPreparedPage(*page);
        NullBand carrier;
        for (Component* c : page->objects()) carrier.list(c);
        memo->beginPrint();
        memo->memo = {value};
        if (&value == &values[1]) memo->memo.push_back("second");
        pages.storeBand(carrier);
        memo->endPrint();
    }
    pages.finishRun();
}

TEST(PagesFile, SmallReportMatchesTheGoldenFile) {
    Report report;
    RunState run;
    PreviewPages pages(report, run);
    prepareSmallReport(report, pages);
    std::string golden = readFile(std::filesystem::path(VA_TEST_DATA_DIR) / "small_report.rpx");
    golden.erase(0, golden.find('\n') + 1);  // the first line says where the file comes from

    const auto file = std::filesystem::temp_directory_path() / "va_small_report_test.rpx";
    { std::ofstream(file) << "old content that must go"; }
    pages.writePagesFile(file.string());
    EXPECT_EQ(readFile(file), golden);
    // Writing again gives the same text: the source pages and dictionary are replaced.
    pages.writePagesFile(file.string());
    EXPECT_EQ(readFile(file), golden);
    std::filesystem::remove(file);
}

TEST(PagesFile, UnwritableFileIsReported) {
    Report report;
    RunState run;
    PreviewPages pages(report, run);
    prepareSmallReport(report, pages);
    EXPECT_THROW(pages.writePagesFile("/nonexistent-dir/x.rpx"), ReportError);
}

}  // namespace
}  // namespace report
