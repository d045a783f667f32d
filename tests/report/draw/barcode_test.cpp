// The barcode generator: the symbology table, Code 39 checked against libzint's own
// encoder as an independent implementation, and the generator's errors.
#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <string>

#include "report/draw/barcode.h"
#include "report/draw/barcode_drawing.h"
#include "report/draw/recording_canvas.h"
#include "report/model/report_error.h"

namespace {

using report::Barcode;
using report::BarcodeType;

// The library's Code 39 modules as a string of '1' (bar) and '0' (space).
std::string zintCode39(const std::string& text, bool check) {
    // The custom deleter frees the zint symbol on every return, including after a failed
    // expectation.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_CODE39;
    // option_2 = 1 makes zint append the modulo-43 check character.
    if (check) s->option_2 = 1;
    // Only results below ZINT_ERROR pass, so warnings are accepted. A failure is reported with the
    // library's error text, but it does not stop the test.
    EXPECT_LT(ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(text.data()),
                              static_cast<int>(text.size())),
              ZINT_ERROR)
        << s->errtxt;
    std::string out;
    // zint packs the modules of row 0 as bits, with the lowest bit first. Column col is bit col &
    // 7 of byte col >> 3, so column 10 is bit 2 of byte 1.
    for (int col = 0; col < s->width; ++col) {
        out += ((s->encoded_data[0][col >> 3] >> (col & 7)) & 1) ? '1' : '0';
    }
    return out;
}

// Each element is expanded to as many characters as its width, so that both strings can be
// compared module by module.
std::string ourModules(const Barcode& b) {
    std::string out;
    for (const auto& e : b.elements()) out.append(static_cast<std::size_t>(e.width), e.bar ? '1' : '0');
    return out;
}

// Only the text and the check flag are set; typ keeps its default, which the Code 39 tests rely
// on.
Barcode code39(std::string text, bool check = false) {
    Barcode b;
    b.text = std::move(text);
    b.checkSum = check;
    return b;
}

// The loop covers the 23 types numbered 0 to 22, and 14 of them accept digits only.
TEST(Barcode, TypeTableNamesAndDigitFlags) {
    EXPECT_STREQ(report::barcodeTypeInfo(BarcodeType::bcCode_2_5_interleaved).name, "2_5_interleaved");
    EXPECT_STREQ(report::barcodeTypeInfo(BarcodeType::bcCodeCodabar).name, "Codebar");
    EXPECT_STREQ(report::barcodeTypeInfo(BarcodeType::bcCodeUPC_Supp5).name, "UPC Supp5");
    EXPECT_STREQ(report::barcodeTypeInfo(BarcodeType::bcCodeEAN128C).name, "EAN128C");
    int digitsOnly = 0;
    for (int i = 0; i < 23; ++i)
        digitsOnly += report::barcodeTypeInfo(static_cast<BarcodeType>(i)).digitsOnly;
    EXPECT_EQ(digitsOnly, 14);
    EXPECT_FALSE(report::barcodeTypeInfo(BarcodeType::bcCode39).digitsOnly);
    EXPECT_TRUE(report::barcodeTypeInfo(BarcodeType::bcCode128C).digitsOnly);
}

// Type 23 lies past the end of the table. Non-digit text for a digits-only symbology fails when
// pattern() is called, not when the text is assigned.
TEST(Barcode, WrongTypeAndNonNumericTextRaiseTheirTexts) {
    try {
        report::barcodeTypeInfo(static_cast<BarcodeType>(23));
        FAIL();
    } catch (const report::ReportError& e) {
        EXPECT_STREQ(e.what(), "Barcode: wrong BarcodeType");
    }
    Barcode b;
    b.typ = BarcodeType::bcCodeEAN13;
    b.text = "12345a";
    try {
        b.pattern();
        FAIL();
    } catch (const report::ReportError& e) {
        EXPECT_STREQ(e.what(), "Barcode must be numeric");
    }
}

TEST(Barcode, Code39Widths) {
    // Every character is 12 modules (3 wide elements of 2), with one module between
    // characters: start, 8 characters and stop give 10 x 12 + 9.
    EXPECT_EQ(code39("12345678").width(), 129);
    // Lower-case letters cannot be encoded: start and stop alone.
    EXPECT_EQ(code39("abc").width(), 25);
    // Unencodable characters are dropped, so "abc" yields the same start-and-stop pattern as the
    // empty text.
    EXPECT_EQ(code39("").pattern(), code39("abc").pattern());
    // "0" is bar, space, bar, wide space, wide bar, space, wide bar, space, bar.
    EXPECT_EQ(code39("0").pattern().substr(10, 10), "5051606050");
}

// The wide-to-narrow ratio is clamped to 2 to 3 and rounded: 1.0 gives 2 and 2.6 gives 3. For "1",
// the start, the character and the stop each have 6 narrow and 3 wide elements, with 2 gaps
// between them. That gives 3 x 12 + 2 = 38 modules at ratio 2 and 3 x 15 + 2 = 47 at ratio 3.
TEST(Barcode, Code39RatioIsClampedAndWidensTheWideElements) {
    struct Case {
        double ratio;
        int wide;
    } cases[] = {{1.0, 2}, {2.0, 2}, {2.6, 3}, {3.0, 3}, {9.0, 3}};
    for (const Case& c : cases) {
        Barcode b = code39("1");
        b.ratio = c.ratio;
        EXPECT_EQ(b.elementWidth('6'), c.wide) << c.ratio;
        EXPECT_EQ(b.width(), 3 * (6 + 3 * c.wide) + 2) << c.ratio;
    }
    // With a 3-module narrow element, the codes '5' to '8' give 1 to 4 times the module. '6' is
    // the wide element, twice the module at the default ratio.
    Barcode b = code39("1");
    b.modul = 3;
    EXPECT_EQ(b.elementWidth('5'), 3);
    EXPECT_EQ(b.elementWidth('6'), 6);
    EXPECT_EQ(b.elementWidth('7'), 9);
    EXPECT_EQ(b.elementWidth('8'), 12);
}

TEST(Barcode, Code39CheckCharacterIsTheValueSumModulo43) {
    // 1+2+...+8 = 36, "-"; "A-Z" = 10+36+35 = 81, 81 mod 43 = 38, the blank; "Z%" = 77, 34 "Y".
    EXPECT_EQ(code39("12345678", true).pattern(), code39("12345678-").pattern());
    EXPECT_EQ(code39("A-Z", true).pattern(), code39("A-Z ").pattern());
    EXPECT_EQ(code39("Z%", true).pattern(), code39("Z%Y").pattern());
    // Lower-case letters are dropped before the check is computed. Only "1" is left, its value 1
    // mod 43 is 1, and so the check character is "1".
    EXPECT_EQ(code39("a1b", true).pattern(), code39("11").pattern());
}

// Covers digits, letters, the blank and every Code 39 symbol character, both with and without the
// check character.
TEST(Barcode, Code39BarsEqualTheLibrarys) {
    const char* texts[] = {"12345678", "1983396A", "HELLO WORLD", "-. $/+%", "0", "ZYX-987"};
    for (const char* t : texts) {
        EXPECT_EQ(ourModules(code39(t)), zintCode39(t, false)) << t;
        EXPECT_EQ(ourModules(code39(t, true)), zintCode39(t, true)) << t;
    }
}

// A width of 0 means only the pattern is checked. EAN-13 and UPC-A span 95 modules and EAN-8 spans
// 67. Every pattern may use only the element codes listed in find_first_not_of.
TEST(Barcode, OtherSymbologiesComeFromTheLibrary) {
    struct Case {
        BarcodeType type;
        const char* text;
        int width;
    } cases[] = {
        {BarcodeType::bcCodeEAN13, "400638133393", 95}, {BarcodeType::bcCodeEAN8, "1234567", 67},
        {BarcodeType::bcCodeUPC_A, "03600029145", 95},  {BarcodeType::bcCodeCodabar, "40156", 0},
        {BarcodeType::bcCodePostNet, "12345", 0},       {BarcodeType::bcCode128B, "Abc-12", 0},
    };
    for (const Case& c : cases) {
        Barcode b;
        b.typ = c.type;
        b.text = c.text;
        const std::string p = b.pattern();
        // ASSERT stops the whole test at the first case that yields no pattern.
        ASSERT_FALSE(p.empty()) << c.text;
        if (c.width) {
            EXPECT_EQ(b.width(), c.width) << c.text;
        }
        EXPECT_EQ(p.find_first_not_of("01235678ABCD"), std::string::npos) << c.text;
    }
    Barcode post;
    post.typ = BarcodeType::bcCodePostNet;
    post.text = "1";
    EXPECT_NE(post.pattern().find('A'), std::string::npos);  // short bars
}

}  // namespace

namespace report {
namespace {

// The default text "12345678" needs 129 modules, so the view is resized from 100 to that width
// around its alignment point. Left keeps x = 10. Right keeps the right edge at 110, giving 110 -
// 129 = -19. Centre keeps the middle at 60, giving -4.5, and the first bar starts at -4. At 90
// degrees the height becomes 129 and the first bar is at the bottom. At 180 degrees it is at the
// far right, 10 + 129 - 1 = 138.
TEST(BarcodeDrawing, ObjectTakesTheSymbolsWidthAndDrawsEveryBar) {
    struct Case {
        int rotation;
        HAlign align;
        double left, top, width, height;
        Rect firstBar;
    } cases[] = {
        {0, HAlign::haLeft, 10, 0, 129, 40, {10, 0, 11, 40}},
        {0, HAlign::haRight, -19, 0, 129, 40, {-19, 0, -18, 40}},
        {0, HAlign::haCenter, -4.5, 0, 129, 40, {-4, 0, -3, 40}},
        {90, HAlign::haLeft, 10, 0, 100, 129, {10, 128, 110, 129}},
        {180, HAlign::haLeft, 10, 0, 129, 40, {138, 0, 139, 40}},
    };
    for (const Case& c : cases) {
        auto view = std::make_unique<BarCodeView>();
        view->setBounds(10, 0, 100, 40);
        view->rotation = c.rotation;
        view->hAlign = c.align;
        view->showText = false;
        RecordingCanvas canvas;
        drawBarCodeView(canvas, *view, 1, 1, 0, 0);
        EXPECT_DOUBLE_EQ(view->left(), c.left) << c.rotation;
        EXPECT_DOUBLE_EQ(view->width(), c.width) << c.rotation;
        EXPECT_DOUBLE_EQ(view->height(), c.height) << c.rotation;
        const auto fills = canvas.all<rec::FillRect>();
        ASSERT_EQ(fills.size(), 51u);  // the white ground, then 5 bars for each of 10 characters
        EXPECT_EQ(fills[0].brush.color, clWhite);
        EXPECT_EQ(fills[1].rect, c.firstBar) << c.rotation;
    }
}

// The 8 characters at advance 5 are 40 pixels wide, so they are centred at (129 - 40) / 2 = 44.
// They sit one text line above the bottom, and the bars stop where the text begins.
TEST(BarcodeDrawing, TextGoesBelowTheBars) {
    auto view = std::make_unique<BarCodeView>();
    view->setBounds(0, 0, 100, 40);
    RecordingCanvas canvas(FixedMetrics{.advance = 5});
    drawBarCodeView(canvas, *view, 1, 1, 0, 0);
    const auto texts = canvas.all<rec::TextOut>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "12345678");
    const int cell = canvas.textExtent("1").cy;
    EXPECT_EQ(texts[0].at, (Point{(129 - 40) / 2, 40 - cell}));
    EXPECT_EQ(canvas.all<rec::FillRect>()[1].rect.bottom, 40 - cell);
}

}  // namespace
}  // namespace report

namespace report {
namespace {

// A rejected text keeps the view's width of 100 and draws only the ground and the raw text. No
// exception escapes.
TEST(BarcodeDrawing, TextTheSymbologyRejectsDrawsNoBarsAndDoesNotStopThePage) {
    auto view = std::make_unique<BarCodeView>();
    view->setBounds(0, 0, 100, 40);
    view->barType = BarcodeType::bcCodeEAN13;
    view->text = "12A";
    RecordingCanvas canvas;
    EXPECT_NO_THROW(drawBarCodeView(canvas, *view, 1, 1, 0, 0));
    EXPECT_EQ(view->width(), 100);
    EXPECT_EQ(canvas.all<rec::FillRect>().size(), 1u);  // the ground only
    ASSERT_EQ(canvas.all<rec::TextOut>().size(), 1u);
    EXPECT_EQ(canvas.all<rec::TextOut>()[0].text, "12A");
}

}  // namespace
}  // namespace report
