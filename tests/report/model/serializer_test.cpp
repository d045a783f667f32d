// The object text: escaping, writing and reading properties, whole trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>

#include "report/model/bar_code_view.h"
#include "report/model/line_view.h"
#include "report/model/memo_view.h"
#include "report/model/picture_view.h"
#include "report/model/report.h"
#include "report/model/report_error.h"
#include "report/model/template_snapshot.h"
#include "report/model/xml_serializer.h"
#include "tests/report/model/make_jpeg.h"
#include "text/cp1250.h"

namespace report {
namespace {

TEST(Escaping, MarkupCharactersAndLineBreaksBecomeCodes) {
    const std::string plain = text::cp1250("<b>3 havi nettó jövedelmi átlaga</b>");
    const std::string stored = text::cp1250("&#60;b&#62;3 havi nettó jövedelmi átlaga&#60;/b&#62;");
    EXPECT_EQ(escapeText(plain), stored);
    EXPECT_EQ(unescapeText(stored), plain);
    EXPECT_EQ(escapeText("a\"b&c\r\nd>"), "a&#34;b&#38;c&#13;&#10;d&#62;");
    EXPECT_EQ(unescapeText("&#65;&#;&#x41;&#66"), "A&#;&#x41;&#66");  // only digits and ';' make a code
}

TEST(ObjectText, OrdinalsOnlyWhenNotDefaultFloatsAlways) {
    MemoView memo;
    memo.hAlign = HAlign::haCenter;
    memo.frame.typ = ftLeft | ftTop;
    memo.allowHTMLTags = true;
    memo.memo = {"a", "b"};
    const std::string text = XMLSerializer::objToText(memo, false);
    EXPECT_NE(text.find(" HAlign=\"haCenter\""), std::string::npos);     // enumerations by name
    EXPECT_NE(text.find(" Frame.Typ=\"5\""), std::string::npos);         // sets as bit sums
    EXPECT_NE(text.find(" AllowHTMLTags=\"True\""), std::string::npos);  // Booleans by value name
    EXPECT_NE(text.find(" Memo.Text=\"a&#13;&#10;b\""), std::string::npos);
    EXPECT_NE(text.find(" GapX=\"2\""), std::string::npos);  // floats even at their default
    EXPECT_EQ(text.find("VAlign"), std::string::npos);
    EXPECT_EQ(text.find("WordWrap"), std::string::npos);
    EXPECT_EQ(text.find("DataField"), std::string::npos);  // empty text

    const std::string all = XMLSerializer::objToText(memo, true);
    EXPECT_NE(all.find(" VAlign=\"vaTop\""), std::string::npos);
    EXPECT_NE(all.find(" WordWrap=\"True\""), std::string::npos);
    EXPECT_NE(all.find(" WordBreak=\"False\""), std::string::npos);
    EXPECT_NE(all.find(" DataField=\"\""), std::string::npos);
}

// Reading sets the properties in the order they are written, and some setters touch
// others: a style overwrites colour, font and frame; PaperWidth and PaperHeight make the
// paper custom; Orientation turns paper and margins; AutoSize acts when the image comes.
// So these must come before the properties they would overwrite.
TEST(ObjectText, PropertyOrderLetReadingRestoreTheObject) {
    MemoView memo;
    PictureView picture;
    picture.setAutoSize(true);
    picture.picture().loadJpeg(testing::makeJpeg(2, 2));
    picture.dataField = "f";
    picture.dataSetName = "d";
    ReportPage page;
    page.setOrientation(Orientation::poLandscape);
    page.background().picture().loadJpeg(testing::makeJpeg(2, 2));
    const struct {
        const Persistent& obj;
        std::vector<std::string> order;
    } cases[] = {
        {memo,
         {"SuppressRepeated", "DisplayFormat.Kind", "Highlight.Active", "Style", "FlowTo", "Font.Name",
          "ParentFont", "Color", "BrushStyle", "Frame.Typ", "StretchMode"}},
        {picture,
         {"AutoSize", "Picture.PropData", "Stretched", "KeepAspectRatio", "Center", "Frame.Typ", "DataField",
          "DataSetName"}},
        {page,
         {"Orientation", "PaperWidth", "PaperHeight", "PaperSize", "LeftMargin", "LargeDesignHeight",
          "BackPicture.PropData", "Color", "Frame.Typ", "OutlineText"}},
    };
    for (const auto& c : cases) {
        const std::string text = XMLSerializer::objToText(c.obj, true);
        std::vector<std::size_t> positions;
        for (const std::string& name : c.order) {
            positions.push_back(text.find(" " + name + "=\""));
            EXPECT_NE(positions.back(), std::string::npos) << c.obj.className() << " " << name;
        }
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << c.obj.className();
    }
}

TEST(ReportText, AMemoKeepsWhatWasSetAfterItsStyle) {
    Report report;
    Font courier;
    courier.name = "Courier New";
    Frame frame;
    frame.typ = ftLeft;
    report.styles.push_back(ReportStyle{"Heading", clRed, courier, frame});
    auto* memo = report.create<ReportPage>()->create<MemoView>();
    memo->setName("Memo1");
    memo->setStyle("Heading");
    memo->color = clWhite;
    memo->frame.typ = ftTop;
    Font tahoma;
    tahoma.name = "Tahoma";
    memo->setFont(tahoma);

    Report loaded;
    EXPECT_TRUE(loaded.loadFromText(report.saveToText()).empty());
    auto* read = static_cast<MemoView*>(loaded.findByName("Memo1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->style(), "Heading");
    EXPECT_EQ(read->color, clWhite);
    EXPECT_EQ(read->frame.typ, unsigned{ftTop});
    EXPECT_EQ(read->font().name, "Tahoma");
}

TEST(ObjectText, ReadingAcceptsEveryStoredSpelling) {
    ReportPage page;
    XMLSerializer serializer;
    const char* text =
        "MemoView l=\"1,5\" t=\"2.25\" w=\" 1 000,5\" h=\"4\" HAlign=\"2\" VAlign=\"vaCenter\""
        " frame.typ=\"15\" FRAME.STYLE=\"fsDot\" Font.Name=\"Tahoma\" font.height=\"-15\""
        " x=\"one&#13;&#10;two&#34;\" WordWrap=\"False\" Rotation=\"450\"";
    auto* memo = static_cast<MemoView*>(serializer.createFromText(text, page));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(serializer.errors().empty()) << serializer.errors().front();
    EXPECT_EQ(memo->left(), 1.5);
    EXPECT_EQ(memo->top(), 2.25);
    EXPECT_EQ(memo->width(), 1000.5);
    EXPECT_EQ(memo->height(), 4);
    EXPECT_EQ(memo->hAlign, HAlign::haCenter);
    EXPECT_EQ(memo->vAlign, VAlign::vaCenter);
    EXPECT_EQ(memo->frame.typ, 15u);
    EXPECT_EQ(memo->frame.style, FrameStyle::fsDot);
    EXPECT_EQ(memo->font().name, "Tahoma");
    EXPECT_EQ(memo->font().size(), 11);
    EXPECT_EQ(memo->memo, (std::vector<std::string>{"one", "two\""}));
    EXPECT_FALSE(memo->wordWrap);
    EXPECT_EQ(memo->rotation(), 90);
}

TEST(ObjectText, OneBadPairIsRecordedAndSkipped) {
    ReportPage page;
    XMLSerializer serializer;
    auto* memo = static_cast<MemoView*>(serializer.createFromText(
        "MemoView GapX=\"abc\" GapY=\"4\" HAlign=\"haNowhere\" Nonsense=\"1\" Frame.Width=\"3\" HAlign=\"7\"",
        page));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(serializer.errors().size(), 4u);
    EXPECT_EQ(memo->gapX, 2.0);
    EXPECT_EQ(memo->gapY, 4.0);
    EXPECT_EQ(memo->hAlign, HAlign::haLeft);
    EXPECT_EQ(memo->frame.width, 3.0);

    XMLSerializer other;
    EXPECT_EQ(other.createFromText("NoSuchView Left=\"1\"", page), nullptr);
    EXPECT_EQ(other.errors().size(), 1u);
}

// A report that uses most kinds of property, to compare before and after a round trip.
void buildReport(Report& report) {
    report.setName("Report1");
    report.reportOptions.createDate = 38821.742808206;
    report.reportOptions.lastChange = 38841.7675415394;
    report.previewOptions.buttons = pbPrint | pbZoom;
    report.printOptions.printer = "Default";
    report.variables.setValue("Limit", std::string("2 * 3"));
    report.variables.setValue("Count", std::int64_t{7});
    auto* page = report.create<ReportPage>();
    page->setName("Page1");
    page->setOrientation(Orientation::poLandscape);
    page->setPaperSize(11);
    page->leftMargin = 22;
    page->rightMargin = 20;
    page->topMargin = 10;
    page->bottomMargin = 25;
    auto* memo = page->create<MemoView>();
    memo->setName("Memo1");
    memo->setBounds(166.29932, 94.48825, 302.3624, 34.01577);
    Font f;
    f.name = "Tahoma";
    f.height = -15;
    f.style = fsBold;
    memo->setFont(f);
    memo->memo = {text::cp1250("MUNKÁLTATÓI IGAZOLÁS"), "", "say \"<b>&</b>\""};
    memo->hAlign = HAlign::haBlock;
    memo->lineSpacing = 6;
    memo->highlight.condition = "Value > 0";
    auto* line = page->create<LineView>();
    line->setName("Line1");
    line->setBounds(0, 132.28355, 634.96104, 0);
    line->frame.typ = ftTop;
    line->frame.style = FrameStyle::fsDot;
    auto* picture = page->create<PictureView>();
    picture->setName("Picture1");
    picture->setAutoSize(true);
    picture->picture().loadJpeg(testing::makeJpeg(60, 62));
    auto* barcode = page->create<BarCodeView>();
    barcode->setName("BarCode1");
    barcode->setVisible(false);
    barcode->showText = false;
    barcode->setBounds(487.55937, 109.60637, 128, 34.01577);
}

TEST(ReportText, SaveAndLoadGiveTheSameReport) {
    Report report;
    buildReport(report);
    const std::string saved = report.saveToText();

    Report loaded;
    loaded.onGetValue = [](const std::string&, Value&) {};
    std::istringstream in(saved);
    EXPECT_TRUE(loaded.loadFromStream(in).empty());
    EXPECT_EQ(loaded.saveToText(), saved);
    EXPECT_TRUE(loaded.onGetValue);  // the callback is not part of the text

    auto* page = loaded.pages().at(0);
    EXPECT_EQ(page->orientation(), Orientation::poLandscape);
    EXPECT_EQ(page->paperSize(), 11);
    EXPECT_EQ(page->paperWidth(), 210);
    EXPECT_EQ(page->leftMargin, 22);
    auto* memo = static_cast<MemoView*>(loaded.findByName("memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->memo.size(), 3u);  // the empty line in the middle and the quotes survive
    EXPECT_EQ(memo->memo[2], "say \"<b>&</b>\"");
    EXPECT_FALSE(memo->parentFont());
    EXPECT_EQ(memo->font().style, unsigned{fsBold});
    auto* picture = static_cast<PictureView*>(loaded.findByName("Picture1"));
    EXPECT_EQ(picture->picture().width(), 60);
    EXPECT_EQ(loaded.previewOptions.buttons, pbPrint | pbZoom);
    EXPECT_EQ(loaded.reportOptions.createDate, 38821.742808206);
    EXPECT_EQ(loaded.variables.value("limit"), Value{std::string("2 * 3")});
    EXPECT_EQ(loaded.variables.value("COUNT"), Value{std::int64_t{7}});
}

bool sameItems(const XMLItem& a, const XMLItem& b) {
    if (a.name != b.name || a.text != b.text || a.count() != b.count()) return false;
    for (std::size_t i = 0; i < a.count(); ++i)
        if (!sameItems(a[i], b[i])) return false;
    return true;
}

// Preparation keeps its snapshot of the report as items and reads them without the text
// between: reading the written text must give exactly those items back.
TEST(ReportText, WrittenItemsReadBackUnchanged) {
    Report report;
    buildReport(report);
    report.styles.push_back(ReportStyle{"Heading", clRed, Font{}, Frame{}});
    for (bool defaults : {false, true}) {
        XMLDocument written;
        XMLSerializer().objToItem(report, written.root(), true, defaults);
        XMLDocument read;
        read.loadFromText(written.toText());
        EXPECT_TRUE(sameItems(read.root(), written.root())) << defaults;
    }
}

TEST(ReportText, LoadingReplacesWhatWasThere) {
    Report report;
    buildReport(report);
    const std::string saved = report.saveToText();
    report.findByName("Memo1")->setLeft(1);
    report.create<ReportPage>()->setName("Page2");
    report.loadFromText(saved);
    EXPECT_EQ(report.pages().size(), 1u);
    EXPECT_EQ(report.findByName("Page2"), nullptr);
    EXPECT_EQ(report.findByName("Memo1")->left(), 166.29932);
}

TEST(ReportText, UnreadableTextLeavesTheReportAsItWas) {
    Report report;
    buildReport(report);
    const std::string saved = report.saveToText();
    for (const std::string& bad : {std::string("<Report Name=\"x\">"), saved.substr(0, saved.size() - 3),
                                   std::string("no items at all")}) {
        EXPECT_THROW(report.loadFromText(bad), ReportError);
        EXPECT_EQ(report.saveToText(), saved);
    }
}

TEST(ReportText, TrailingEmptyLineOfAMemoSurvives) {
    Report report;
    auto* memo = report.create<ReportPage>()->create<MemoView>();
    memo->setName("Memo1");
    memo->memo = {"title", ""};
    Report loaded;
    loaded.loadFromText(report.saveToText());
    EXPECT_EQ(static_cast<MemoView*>(loaded.findByName("Memo1"))->memo, memo->memo);
}

TEST(ReportText, FloatsReadBackExactly) {
    for (double v : {166.29932, 158.74015748, 0.1 + 0.2, -3.77953, 1e-7, 634.96065433}) {
        EXPECT_EQ(parseFloat(storedFloat(v)), v) << storedFloat(v);
    }
    // Whole numbers take a quicker road to the same shortest text.
    char expected[32];
    for (double v : {0.0, -0.0, 1.0, -1.0, 9999.0, 10000.0, -10000.0, 99999.0, -99999.0, 100000.0, -100000.0,
                     1e6, 123456.0, 0.5, -2147483648.0, 4294967296.0}) {
        const auto end = std::to_chars(expected, expected + sizeof expected, v).ptr;
        EXPECT_EQ(storedFloat(v), std::string(expected, end)) << v;
    }
    EXPECT_EQ(parseFloat(" 1 234,5"), 1234.5);
    EXPECT_EQ(parseFloat("+2.5"), 2.5);
    EXPECT_THROW(parseFloat("1.2.3"), ReportError);
    EXPECT_THROW(parseFloat("1x"), ReportError);
    EXPECT_THROW(parseFloat(""), ReportError);
}

// Copying a page must give what writing it with default values and reading it back gives,
// byte for byte, including the quirks of the text: a line break inside a memo line becomes
// a line of its own, a value outside an enumeration is refused, a name used twice is refused.
// Pages whose text does not read back as they are; returns the third, the oddest.
ReportPage* addOddPages(Report& report) {
    auto* plain = report.create<ReportPage>();
    plain->setName("Page2");
    plain->create<PictureView>()->setName("Picture2");  // without an image
    auto* odd = report.create<ReportPage>();
    odd->setName("Page3");
    auto* memo = odd->create<MemoView>();
    memo->setName("Memo7");
    memo->memo = {"one\rtwo\nthree", ""};
    memo->hAlign = static_cast<HAlign>(42);
    memo->create<LineView>()->assignName("memo7");
    auto* shrunk = odd->create<PictureView>();
    shrunk->setBounds(1, 2, 3, 4);
    shrunk->picture().loadJpeg(testing::makeJpeg(20, 10));  // AutoSize off: bounds stay
    return odd;
}

TEST(ObjectCopy, EqualsWritingWithDefaultsAndReadingBack) {
    Report report;
    buildReport(report);
    ReportPage* odd = addOddPages(report);

    for (ReportPage* page : report.pages()) {
        SCOPED_TRACE(page->name());
        XMLSerializer throughText;
        XMLItem item;
        throughText.objToItem(*page, item, true, true);
        const std::unique_ptr<Component> expected = throughText.createFromItem(item);
        XMLSerializer direct;
        const std::unique_ptr<Component> copy = direct.copyWithDefaults(*page);
        ASSERT_TRUE(expected && copy);
        EXPECT_EQ(copy->saveToText(true, true), expected->saveToText(true, true));
        EXPECT_EQ(direct.errors(), throughText.errors());
        const auto copies = copy->allObjects(), others = expected->allObjects();
        ASSERT_EQ(copies.size(), others.size());
        for (std::size_t i = 0; i < copies.size(); ++i) {
            if (auto* p = dynamic_cast<PictureView*>(copies[i])) {
                auto* q = static_cast<PictureView*>(others[i]);
                EXPECT_EQ(p->imageReplaced, q->imageReplaced);
                EXPECT_EQ(p->picture().width(), q->picture().width());
                EXPECT_EQ(p->picture().height(), q->picture().height());
            }
        }
    }
    // The copy shares the image bytes instead of holding them again.
    XMLSerializer probe;
    const auto page1 = probe.copyWithDefaults(*report.pages().at(0));
    EXPECT_EQ(static_cast<PictureView*>(page1->findByName("Picture1"))->picture().sharedData(),
              static_cast<PictureView*>(report.findByName("Picture1"))->picture().sharedData());
    probe.copyWithDefaults(*odd);
    EXPECT_EQ(probe.errors().size(), 2u)
        << ::testing::PrintToString(probe.errors());  // the enumeration value and the second name
}

// A view one of whose pairs reading takes for a bound ("x"): it cannot be copied pair by pair.
class TallyView : public ReportComponent {
  public:
    TallyView() { initNameStem(); }
    std::string className() const override { return "TallyView"; }
    const PropertyList& properties() const override {
        static const PropertyList list = [this] {
            PropertyList l = ReportComponent::properties();
            l.push_back(prop::text("X", &TallyView::tally));
            return l;
        }();
        return list;
    }
    std::string tally;
};

// Putting a template back from its snapshot must give what writing the report without
// default values and reading that text back into it gives, byte for byte, with new objects;
// a report holding an object that cannot be copied pair by pair goes through the text.
TEST(TemplateSnapshot, EqualsWritingTheReportAndReadingItBack) {
    registerComponentClass("TallyView", [] { return std::make_unique<TallyView>(); });
    const struct {
        const char* name;
        std::function<void(Report&)> build;
        bool copied;
        bool readsBackUnchanged;
    } cases[] = {
        {"every kind", buildReport, true, true},
        {"odd pages",
         [](Report& r) {
             buildReport(r);
             addOddPages(r);
         },
         true, false},
        {"memo with a style",
         [](Report& r) {
             buildReport(r);
             ReportStyle style;
             style.name = "Heading";
             style.color = 255;
             style.font.name = "Arial";
             r.styles.push_back(style);
             Font font;
             font.name = "Courier New";
             r.setFont(font);
             auto* memo = r.pages().at(0)->create<MemoView>();
             memo->setName("Memo9");
             memo->setStyle("Heading");
             // Back to the default after the style: not written, so reading takes the style's.
             memo->color = clNone;
             auto* inherits = r.pages().at(0)->create<MemoView>();
             inherits->setName("Memo10");
             inherits->setParentFont(true);
         },
         true, false},
        {"an object read through text",
         [](Report& r) {
             buildReport(r);
             auto* tally = r.pages().at(0)->create<TallyView>();
             tally->setName("Tally1");
             tally->tally = "12";
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Report throughText, direct;
        c.build(throughText);
        c.build(direct);
        const std::string before = direct.saveToText(true, true);
        ASSERT_EQ(throughText.saveToText(true, true), before);

        XMLDocument text;
        XMLSerializer().objToItem(throughText, text.root(), true, false);
        TemplateSnapshot snapshot(direct);
        EXPECT_EQ(snapshot.copied(), c.copied);
        // What a run does to the template in the meantime; the mark is in no text, so only
        // the object that was there carries it.
        for (Report* r : {&throughText, &direct}) {
            r->findByName("Memo1")->editMode = true;
            r->findByName("Memo1")->setLeft(5);
            r->pages().at(0)->create<MemoView>()->setName("Added");
            r->styles.clear();
        }
        throughText.loadFromItem(text.root());
        snapshot.restore(direct);

        EXPECT_EQ(direct.saveToText(true, true), throughText.saveToText(true, true));
        EXPECT_EQ(direct.saveToText(true, false), throughText.saveToText(true, false));
        if (c.readsBackUnchanged) {
            EXPECT_EQ(direct.saveToText(true, true), before);
        }
        EXPECT_EQ(direct.findByName("Added"), nullptr);
        ASSERT_NE(direct.findByName("Memo1"), nullptr);
        EXPECT_FALSE(direct.findByName("Memo1")->editMode);
        for (const Component* obj : direct.allObjects()) EXPECT_EQ(obj->report(), &direct) << obj->name();
    }
}

}  // namespace
}  // namespace report
