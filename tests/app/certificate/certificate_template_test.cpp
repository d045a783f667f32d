// The certificate template: its objects in order, the page geometry, the pictures, and
// that the template survives the text round trip that every preparation makes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/certificate/certificate_template.h"
#include "report/model/bar_code_view.h"
#include "report/model/memo_view.h"
#include "report/model/picture_view.h"
#include "text/cp1250.h"

namespace app::certificate {
namespace {

using namespace report;

// The objects must keep template order, since that is their order on the page. Only Memo46 and
// BarCode1 start hidden.
TEST(CertificateTemplate, ObjectsInTemplateOrder) {
    Report r;
    buildTemplate(r);
    EXPECT_EQ(r.name(), "Report1");
    ASSERT_EQ(r.pages().size(), 1u);
    const ReportPage& page = *r.pages()[0];
    const std::vector<std::pair<const char*, const char*>> expected{
        {"Memo1", "MemoView"},       {"Memo2", "MemoView"},       {"Memo46", "MemoView"},
        {"Line16", "LineView"},      {"Line17", "LineView"},      {"Memo30", "MemoView"},
        {"Memo64", "MemoView"},      {"Line1", "LineView"},       {"Memo66", "MemoView"},
        {"Picture1", "PictureView"}, {"Picture2", "PictureView"}, {"Line40", "LineView"},
        {"BarCode1", "BarCodeView"}, {"Memo65", "MemoView"},      {"Memo174", "MemoView"},
        {"Memo175", "MemoView"},     {"Memo176", "MemoView"},     {"Memo177", "MemoView"},
        {"Line5", "LineView"},       {"Memo7", "MemoView"},       {"Memo8", "MemoView"},
        {"Memo14", "MemoView"},      {"Line3", "LineView"},       {"Memo15", "MemoView"},
        {"Memo3", "MemoView"}};
    ASSERT_EQ(page.objects().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(page.objects()[i]->name(), expected[i].first);
        EXPECT_EQ(page.objects()[i]->className(), expected[i].second);
        const bool hidden = page.objects()[i]->name() == std::string("Memo46") ||
                            page.objects()[i]->name() == std::string("BarCode1");
        EXPECT_EQ(page.objects()[i]->visible(), !hidden) << expected[i].first;
    }
    // Printable area: 168 x 262 millimetres.
    EXPECT_EQ(page.paperSize(), 9);
    // The printable area of 168 x 262 mm times pixelsPerMm gives 634.96 x 990.24, about 3.78
    // pixels per millimetre.
    EXPECT_NEAR((page.paperWidth() - page.leftMargin - page.rightMargin) * pixelsPerMm, 634.96, 0.01);
    EXPECT_NEAR((page.paperHeight() - page.topMargin - page.bottomMargin) * pixelsPerMm, 990.24, 0.01);
    EXPECT_DOUBLE_EQ(page.width(), 794);
    EXPECT_DOUBLE_EQ(page.height(), 1123);
    // The preview shows exactly the print and zoom buttons and no others.
    EXPECT_EQ(r.previewOptions.buttons, static_cast<unsigned>(pbPrint | pbZoom));
    EXPECT_EQ(r.printOptions.printer, "Default");
    EXPECT_EQ(r.scriptText, (std::vector<std::string>{"begin", "", "end."}));

    const auto& body = dynamic_cast<const MemoView&>(*r.findByName("Memo3"));
    ASSERT_EQ(body.memo.size(), 7u);
    EXPECT_EQ(body.memo[5],
              text::cp1250("Nevezett  utolsó <b>3 havi nettó jövedelmi átlaga</b> (családi pótlék "
                           "nélkül):  <b>[m7]</b> Ft."));
    EXPECT_TRUE(body.allowHTMLTags);
    EXPECT_EQ(body.hAlign, HAlign::haBlock);
    EXPECT_EQ(body.font().size(), 11);
    EXPECT_EQ(dynamic_cast<const MemoView&>(*r.findByName("Memo15")).font().color, 13421772);
    // The bar code is hidden and carries fixed placeholder digits without printed text.
    const auto& barcode = dynamic_cast<const BarCodeView&>(*r.findByName("BarCode1"));
    EXPECT_EQ(barcode.text, "12345678");
    EXPECT_FALSE(barcode.showText);
}

// Each picture is auto-sized, stored as JPEG, and decodes to the same pixel size as its view.
TEST(CertificateTemplate, PicturesAreGreyJpegsOfTheirSize) {
    Report r;
    buildTemplate(r);
    const struct {
        const char* name;
        int width, height;
    } cases[] = {{"Picture1", 60, 62}, {"Picture2", 90, 62}};
    for (const auto& c : cases) {
        const auto& view = dynamic_cast<const PictureView&>(*r.findByName(c.name));
        EXPECT_TRUE(view.autoSize());
        EXPECT_DOUBLE_EQ(view.width(), c.width) << c.name;
        EXPECT_DOUBLE_EQ(view.height(), c.height) << c.name;
        EXPECT_EQ(view.picture().graphicClass(), Picture::jpegClassName);
        const Image image = view.picture().pixels();
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        // Three components, grey in appearance, with both dark ink and light paper.
        int darkest = 255, lightest = 0;
        // The loop steps over RGB triples. A pixel counts as grey when green and blue together
        // differ from red by at most 6.
        for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
            EXPECT_LE(std::abs(image.rgb[i] - image.rgb[i + 1]) + std::abs(image.rgb[i] - image.rgb[i + 2]),
                      6);
            darkest = std::min<int>(darkest, image.rgb[i]);
            lightest = std::max<int>(lightest, image.rgb[i]);
        }
        // Requiring both dark and light pixels rules out a blank or uniform image.
        EXPECT_LT(darkest, 100) << c.name;
        EXPECT_GT(lightest, 230) << c.name;
    }
}

// Rebuilding a report that was already used must clear its old pages, options, event handler and
// variables. This is shown by its text matching that of a report built fresh.
TEST(CertificateTemplate, SurvivesItsTextFormAndRebuilding) {
    Report fresh;
    buildTemplate(fresh);
    // A report that was used before gets exactly the same template.
    Report r;
    r.create<ReportPage>()->setName("Leftover");
    r.engineOptions.silentMode = true;
    r.engineOptions.printIfEmpty = false;
    r.previewOptions.allowEdit = false;
    r.previewOptions.zoomMode = ZoomMode::zmPageWidth;
    r.onStartReport = "Start";
    r.variables.setValue("v", std::int64_t{1});
    buildTemplate(r);
    EXPECT_EQ(r.findByName("Leftover"), nullptr);
    EXPECT_EQ(r.saveToText(true, false), fresh.saveToText(true, false));
    const std::string text = r.saveToText(true, false);
    Report copy;
    // Loading reports no problems (an empty result) and saving again reproduces the text byte for
    // byte.
    EXPECT_TRUE(copy.loadFromText(text).empty());
    EXPECT_EQ(copy.saveToText(true, false), text);
    // The picture keeps its 90-pixel width after loading from text.
    EXPECT_DOUBLE_EQ(copy.findByName("Picture2")->width(), 90);
}

}  // namespace
}  // namespace app::certificate
