/*
 * Builds the certificate's report template in code: it resets the report's options, adds one A4
 * portrait page, then places memos, lines, pictures and a hidden barcode on it in pixels at 96 per
 * inch. The helpers memo, line and picture each create one object on the page, name it and place
 * it; memo also converts every UTF-8 line to Windows-1250 bytes before storing it. The bracketed
 * names in the memo texts stay as written, to be answered when the report is prepared.
 */
#include "app/certificate/certificate_template.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "report/model/bar_code_view.h"
#include "report/model/line_view.h"
#include "report/model/memo_view.h"
#include "report/model/picture_view.h"
#include "report/model/report_page.h"
#include "text/cp1250.h"

namespace app::certificate {
namespace {

using namespace report;

// Left, top, width and height in the page's pixel units, 96 to the inch, so 3.77953 is one
// millimetre (96 / 25.4).
struct Bounds {
    double left, top, width, height;
};

Font font(const char* name, int pixelHeight, unsigned style = 0, Color color = clBlack) {
    Font f;
    f.name = name;
    f.height = -pixelHeight;  // a character height in pixels
    f.color = color;
    f.style = style;
    return f;
}

const Font tahoma15 = font("Tahoma", 15);
const Font tahoma15Bold = font("Tahoma", 15, fsBold);

// Adds one memo line per UTF-8 string, in the given order, each converted to Windows-1250 first.
// The returned reference lets a caller set visibility or a frame style afterwards.
MemoView& memo(ReportPage& page, const char* name, Bounds b, const Font& f, HAlign h, VAlign v,
               std::initializer_list<const char*> utf8Lines) {
    auto* m = page.create<MemoView>();
    m->setName(name);
    m->setBounds(b.left, b.top, b.width, b.height);
    m->setFont(f);
    m->hAlign = h;
    m->vAlign = v;
    for (const char* line : utf8Lines) m->memo.push_back(text::cp1250(line));
    return *m;
}

// A line is an object with zero width or zero height, drawn by one frame side. Horizontal lines
// use ftTop with height 0; vertical ones use ftLeft with width 0.
LineView& line(ReportPage& page, const char* name, Bounds b, unsigned side,
               FrameStyle style = FrameStyle::fsSolid) {
    auto* l = page.create<LineView>();
    l->setName(name);
    l->setBounds(b.left, b.top, b.width, b.height);
    l->frame.typ = side;
    l->frame.style = style;
    return *l;
}

// Every call passes the image's own pixel size as width and height (60 x 62, 90 x 62), so
// autosizing leaves the bounds as given.
void picture(ReportPage& page, const char* name, Bounds b, std::string_view jpeg) {
    auto* p = page.create<PictureView>();
    p->setName(name);
    p->setBounds(b.left, b.top, b.width, b.height);
    // AutoSize first, so that loading the picture gives the object the image's size.
    p->setAutoSize(true);
    Picture data;
    data.loadJpeg(jpeg);
    p->setPicture(data);
}

}  // namespace

void buildTemplate(Report& report) {
    report.clear();
    // Clearing a report keeps some of its options; the template starts from the defaults.
    report.engineOptions = EngineOptions{};
    report.previewOptions = PreviewOptions{};
    // Handlers left from an earlier report are dropped, so none of them runs on the new template.
    report.onStartReport.clear();
    report.onStopReport.clear();
    report.setName("Report1");
    report.dotMatrixReport = false;
    report.engineOptions.maxMemSize = 10000000;
    report.iniFile = "\\Software\\Talvenor";
    report.previewOptions.buttons = pbPrint | pbZoom;
    report.previewOptions.zoom = 1.0;
    report.printOptions.printer = "Default";
    report.reportOptions.createDate = 38821.742808206;   // 14 April 2006, 17:49
    report.reportOptions.lastChange = 38841.7675415394;  // 4 May 2006, 18:25
    report.scriptLanguage = "Pascal";
    // An empty Pascal program, so the report brings no script logic of its own.
    report.scriptText = {"begin", "", "end."};

    auto& page = *report.create<ReportPage>();
    page.setName("Page1");
    page.setPaperWidth(210.0);
    page.setPaperHeight(297.0);
    page.setPaperSize(9);
    page.setOrientation(Orientation::poPortrait);
    // Margins are in millimetres. The printable width is 210 - 22 - 20 = 168 mm, which at 96 per
    // inch is the 634.96-pixel width of the full-width lines below.
    page.leftMargin = 22.0;
    page.rightMargin = 20.0;
    page.topMargin = 10.0;
    page.bottomMargin = 25.0;

    const Font tahoma13Bold = font("Tahoma", 13, fsBold);
    const Font tahoma8 = font("Tahoma", 8);
    using enum HAlign;
    using enum VAlign;

    memo(page, "Memo1", {166.29932, 94.48825, 302.3624, 34.01577}, tahoma15Bold, haCenter, vaTop,
         {"MUNKÁLTATÓI IGAZOLÁS", ""});
    memo(page, "Memo2", {483.77984, 83.14966, 86.92919, 18.89765}, tahoma13Bold, haLeft, vaTop,
         {"Iktatószám:"});
    // Memo46 is created but hidden, so it is part of the template without printing.
    memo(page, "Memo46", {506.45702, -3.77953, 90.70872, 71.81107}, font("Tahoma", 13), haCenter, vaCenter,
         {"illetékbélyeg", "helye"})
        .setVisible(false);
    // Line16 at 35 mm and the vertical Line17 (42 mm in, from 20 mm down, 15 mm long) meet,
    // closing the form-number cell. Line5 at 126 mm closes the header box on the right.
    line(page, "Line16", {0, 132.28355, 634.96104, 0}, ftTop);
    line(page, "Line17", {158.74015748, 75.5906, 0, 56.69295}, ftLeft);
    memo(page, "Memo30", {3.77953, 86.92919, 147.40167, 15.11812}, font("Tahoma", 11), haCenter, vaTop,
         {"Nyomtatvány száma:"});
    memo(page, "Memo64", {3.77953, 102.04731, 147.40167, 22.67718},
         font("Franklin Gothic Medium", 19, fsBold), haCenter, vaTop, {"VA0602"});
    // Line1 at 45 mm runs under the municipality line. Line40 at 256 mm sits just above the footer
    // memos at 257 mm.
    line(page, "Line1", {0, 170.07885, 634.96104, 0}, ftTop);
    memo(page, "Memo66", {7.55906, 136.06308, 616.06339, 30.23624}, font("Tahoma", 11, fsBold), haCenter,
         vaCenter, {"Zirtahalom Város Önkormányzata nyomtatványa"});
    picture(page, "Picture1", {0, 0, 60, 62}, emblemJpeg());
    picture(page, "Picture2", {71.81107, 0, 90, 62}, isoMarkJpeg());
    line(page, "Line40", {0, 967.55968, 634.96065433, 0}, ftTop);

    // The barcode is hidden and its text is only a placeholder; code that finds it by the name
    // BarCode1 can replace the text after building.
    auto* barcode = page.create<BarCodeView>();
    barcode->setName("BarCode1");
    barcode->setBounds(487.55937, 109.60637, 128, 34.01577);
    barcode->setVisible(false);
    barcode->barType = BarcodeType::bcCode39;
    barcode->rotation = 0;
    barcode->showText = false;
    barcode->zoom = 1.0;
    barcode->text = "12345678";

    // The footer memos share one top and height, and each left edge follows the previous right
    // edge: 0 + 79.37, 79.37 + 64.25, 143.62 + 98.27 = 241.89, then a 1 mm gap to 245.67. Memo176
    // ends at 555.59 + 79.37 = 634.96, the full width.
    memo(page, "Memo65", {245.66945, 971.33921, 49.13389, 15.11812}, tahoma8, haLeft, vaBottom, {"[datum]"});
    memo(page, "Memo174", {0, 971.33921, 79.37013, 15.11812}, tahoma8, haLeft, vaBottom,
         {"Nyomtatvány száma:"});
    memo(page, "Memo175", {79.37013, 971.33921, 64.25201, 15.11812},
         font("Franklin Gothic Medium", 12, fsBold), haLeft, vaCenter, {"VA0602"});
    memo(page, "Memo176", {555.59091, 971.33921, 79.37013, 15.11812}, tahoma8, haLeft, vaBottom,
         {"Oldal: 1/1"});
    memo(page, "Memo177", {143.62214, 971.33921, 98.26778, 15.11812}, tahoma8, haLeft, vaBottom,
         {"([azon])"});
    line(page, "Line5", {476.220472441, 75.5906, 0, 56.69295}, ftLeft);
    memo(page, "Memo7", {7.55906, 461.10266, 151.1812, 22.67718}, tahoma15, haBlock, vaTop,
         {"Kelt: Zirtahalom,"});
    memo(page, "Memo8", {158.74026, 461.10266, 170.07885, 22.67718}, tahoma15, haBlock, vaTop, {"[datum]"});
    // Line3 runs 1 mm above Memo14 (563.15 - 559.37) with the same left and width, so the dotted
    // line has its caption beneath it.
    memo(page, "Memo14", {347.71676, 563.14997, 272.12616, 15.11812}, tahoma15, haCenter, vaCenter,
         {"aláírás"})
        .frame.style = FrameStyle::fsDot;
    line(page, "Line3", {347.71676, 559.37044, 272.12616, 0}, ftTop, FrameStyle::fsDot);
    memo(page, "Memo15", {347.71676, 631.18151, 272.12616, 18.89765}, font("Tahoma", 15, fsBold, 13421772),
         haCenter, vaCenter, {"ph."})
        .frame.style = FrameStyle::fsDot;

    // The body mixes fixed text with bracketed names. allowHTMLTags below makes its <b> and <u>
    // tags print as formatting rather than as text.
    MemoView& body = memo(
        page, "Memo3", {7.55906, 219.21274, 619.84292, 211.65368}, tahoma15, haBlock, vaTop,
        {"<u><b>[m1]</b></u>", "<u><b>[m2]</b></u>", "",
         "Alulírott munkáltató igazolom, hogy <b>[m3]</b>[m13], anyja neve: <b>[m10]</b>; születési hely: "
         "<b>[m11]</b>, születési idő: <b>[m9]</b>; <b>[m12]</b> szám alatti lakos <b>[m5]</b> óta áll "
         "alkalmazásunkban <b>[m4]</b> beosztásban.",
         "",
         "Nevezett  utolsó <b>3 havi nettó jövedelmi átlaga</b> (családi pótlék nélkül):  <b>[m7]</b> Ft.",
         "A családi pótlék összege: <b>[m8]</b> Ft."});
    body.allowHTMLTags = true;
    body.lineSpacing = 6;
}

}  // namespace app::certificate
