// How the program prints the certificate, written with the report's public names only:
// answer the bracketed names, hand the identifier to the barcode, prepare, and save the
// prepared pages as the preview's save command does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/certificate/certificate_template.h"
#include "report/engine/report_runner.h"
#include "report/model/bar_code_view.h"
#include "report/prepared/preview_pages.h"

TEST(PrintCertificateExample, PreparesAndWritesThePagesFile) {
    report::Report report;
    app::certificate::buildTemplate(report);
    report::ReportRunner runner(report);
    report.onGetValue = [](const std::string& name, report::Value& value) {
        if (name == "m7")
            value = std::string("240 500");
        else if (name == "azon")
            value = std::string("1983396A");
        else if (name == "datum")
            value = std::string("2024.01.02.");
        else if (name.size() >= 2 && name[0] == 'm')
            value = "<" + name + ">";
    };
    std::vector<std::string> shown;
    runner.engine().errorBox = [&](const std::string&, const std::string& text) { shown.push_back(text); };

    auto* barcode = dynamic_cast<report::BarCodeView*>(report.findByName("BarCode1"));
    ASSERT_NE(barcode, nullptr);
    barcode->text = "1983396A";
    ASSERT_TRUE(runner.prepare(true));
    EXPECT_TRUE(shown.empty());

    report::PreviewPages& pages = runner.pages();
    ASSERT_EQ(pages.pageCount(), 1);
    ASSERT_NE(pages.buildPage(0), nullptr);
    EXPECT_EQ(pages.pageExtent(0), std::make_pair(794, 1123));

    const auto file = std::filesystem::temp_directory_path() / "print_certificate_example.rpx";
    pages.writePagesFile(file.string());
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    std::filesystem::remove(file);
    const std::string text = content.str();
    EXPECT_EQ(
        text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><preparedreport><previewpages><page0>", 0), 0u);
    EXPECT_NE(text.find("&#60;b&#62;240 500&#60;/b&#62; Ft."), std::string::npos);
    EXPECT_NE(text.find("x=\"(1983396A)\""), std::string::npos);
    // The barcode's identifier is in the source page, not on the printed page.
    EXPECT_NE(text.find("Text=\"1983396A\""), text.npos);
    EXPECT_GT(text.find("Text=\"1983396A\""), text.find("</previewpages>"));
}
