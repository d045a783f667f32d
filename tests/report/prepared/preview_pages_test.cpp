// The prepared pages store: keys, stored items, rebuilding, the page cache and the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "report/model/band.h"
#include "report/model/bar_code_view.h"
#include "report/model/line_view.h"
#include "report/model/memo_view.h"
#include "report/model/picture_view.h"
#include "report/model/report_error.h"
#include "report/prepared/preview_pages.h"
#include "tests/report/model/make_jpeg.h"
#include "text/cp1250.h"

namespace report {
namespace {

// A one-page template with margins, two memos, a line, a picture and an invisible barcode,
// and the steps the engine takes to put a page of it into the store.
struct Store : ::testing::Test {
    // Members are built in declaration order, so report and runState already exist when pages is
    // constructed from them at the end.
    Report report;
    ReportPage* page = nullptr;
    MemoView* title = nullptr;
    MemoView* body = nullptr;
    LineView* line = nullptr;
    PictureView* picture = nullptr;
    BarCodeView* barcode = nullptr;
    RunState runState;
    PreviewPages pages{report, runState};

    // The keys used below follow creation order: Memo1 gets m1, Memo3 gets m2, Line16 gets l1,
    // Picture1 gets p1 and BarCode1 gets b1.
    void SetUp() override {
        page = report.create<ReportPage>();
        page->setName("Page1");
        page->leftMargin = 22;
        page->topMargin = 10;
        title = page->create<MemoView>();
        title->setName("Memo1");
        title->setBounds(166.29932, 94.48825, 302.3624, 34.01577);
        title->memo = {"TITLE"};
        body = page->create<MemoView>();
        body->setName("Memo3");
        body->setBounds(7.55906, 219.21274, 619.84292, 211.65368);
        body->memo = {"<u><b>[m1]</b></u>", "[m2]"};
        line = page->create<LineView>();
        line->setName("Line16");
        line->setBounds(0, 132.28355, 634.96104, 0);
        picture = page->create<PictureView>();
        picture->setName("Picture1");
        // AutoSize is switched on before the image is loaded, so the view takes the image's size;
        // the rebuilt picture is checked to be 6 wide.
        picture->setAutoSize(true);
        picture->picture().loadJpeg(testing::makeJpeg(6, 7));
        barcode = page->create<BarCodeView>();
        barcode->setName("BarCode1");
        // An invisible object leaves no stored item and is missing from the rebuilt page.
        barcode->setVisible(false);
    }

    // One page: the objects on the page go through a carrier band, as preparation does;
    // fill(i) may change the template objects before they are stored.
    void preparePage(const std::function<void()>& fill = {}) {
        // storeBand needs a started page; calling it without one throws ReportError, as the last
        // test shows.
        pages.startPreparedPage(*page);
        NullBand carrier;
        // beginPrint runs before fill changes the templates and endPrint runs after storeBand, so
        // the template gets its own text back after the run.
        for (Component* c : page->objects()) static_cast<ReportComponent*>(c)->beginPrint();
        // The carrier band lists every page object and becomes the only child of the stored page
        // item.
        for (Component* c : page->objects()) carrier.list(c);
        if (fill) fill();
        // The objects are stored as they are at this point, after fill has changed them.
        pages.storeBand(carrier);
        for (Component* c : page->objects()) static_cast<ReportComponent*>(c)->endPrint();
    }

    void run(int pageCount, const std::function<void(int)>& fill = {}) {
        pages.beginRun();
        pages.registerSourcePage(*page);
        // The lambda captures i by reference, which is safe because preparePage calls it only
        // within this iteration; with no fill an empty function is passed, so preparePage skips
        // the call.
        for (int i = 0; i < pageCount; ++i) preparePage(fill ? [&] { fill(i); } : std::function<void()>{});
        pages.finishRun();
    }

    // Returns nullptr when buildPage has no page at that index or the page has no memo of that
    // name.
    MemoView* builtMemo(int index, const char* name) {
        ReportPage* built = pages.buildPage(index);
        return built ? dynamic_cast<MemoView*>(built->findByName(name)) : nullptr;
    }
};

// Each key is the type letter plus a count kept per letter: the new Memo46 comes after Memo1 and
// Memo3, so it gets m3.
TEST_F(Store, KeysCountPerLetterAndNameTheSourceObjects) {
    auto* second = page->create<MemoView>();
    second->setName("Memo46");
    pages.registerSourcePage(*page);
    EXPECT_EQ(title->storeKey, "m1");
    EXPECT_EQ(body->storeKey, "m2");
    EXPECT_EQ(line->storeKey, "l1");
    EXPECT_EQ(picture->storeKey, "p1");
    EXPECT_EQ(barcode->storeKey, "b1");
    EXPECT_EQ(second->storeKey, "m3");
    EXPECT_EQ(pages.dictionary().source("m2")->name(), "Memo3");
    EXPECT_EQ(pages.dictionary().source("m2"), body->sourceObject);
    // The dictionary's source object and the template point at each other.
    EXPECT_EQ(body->sourceObject->sourceObject, body);
    EXPECT_EQ(pages.sourcePages().at(0)->sourceObject, page);
    const auto names = pages.dictionary().sortedNames();
    ASSERT_EQ(names.size(), 6u);
    // sortedNames orders by key (b1, l1, m1, m2, m3, p1), and each name is prefixed with the
    // page's registration name "Page0".
    EXPECT_EQ(names[0], (std::pair<std::string, std::string>{"b1", "Page0.BarCode1"}));
    EXPECT_EQ(names[3], (std::pair<std::string, std::string>{"m2", "Page0.Memo3"}));
}

// Line16 takes l1 and the twelve new lines take l2 to l13, so the twelfth, Line12, gets l13.
TEST_F(Store, KeysOfTenAndMoreKeepCountingUp) {
    for (int i = 0; i < 12; ++i) page->create<LineView>()->makeUniqueName();
    pages.registerSourcePage(*page);
    EXPECT_EQ(static_cast<LineView*>(page->findByName("Line12"))->storeKey, "l13");  // Line16 took l1
    pages.registerSourcePage(*page);  // a second registration continues the numbers
    // The numbers continue on the second registration: Line16 becomes l14 and the twelve new lines
    // l15 to l26.
    EXPECT_EQ(line->storeKey, "l14");
    EXPECT_NE(pages.dictionary().source("l26"), nullptr);
}

TEST_F(Store, InvisibleObjectsAndTheirChildrenLeaveNoItem) {
    auto* band = page->create<NullBand>();
    band->setVisible(false);
    band->create<MemoView>()->setName("Hidden");
    run(1);
    const XMLItem& stored = pages.document().root().find("previewpages")->operator[](0);
    ASSERT_EQ(stored.count(), 1u);  // the carrier
    const XMLItem& carrier = stored[0];
    EXPECT_EQ(carrier.name, "NullBand");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < carrier.count(); ++i) names.push_back(carrier[i].name);
    // The invisible barcode, the hidden band and the memo inside it are all missing.
    EXPECT_EQ(names, (std::vector<std::string>{"m1", "m2", "l1", "p1"}));
    ReportPage* built = pages.buildPage(0);
    EXPECT_EQ(built->findByName("BarCode1"), nullptr);
    EXPECT_EQ(built->findByName("Hidden"), nullptr);
}

// An object with a source stores only how it differs from that source. Memo1 is unchanged, so it
// keeps only its text, and the line stores nothing. The carrier has no source, so it stores its
// full text.
TEST_F(Store, AMemoItemHoldsLittleMoreThanItsText) {
    run(1, [&](int) { body->memo = {"Kiss Anna"}; });
    const XMLItem& carrier = pages.document().root().find("previewpages")->operator[](0)[0];
    EXPECT_EQ(carrier[0].text, " x=\"TITLE\"");
    EXPECT_EQ(carrier[1].text, " x=\"Kiss Anna\"");
    EXPECT_EQ(carrier[2].text, "");
    EXPECT_EQ(carrier.text.substr(0, 5), " Left");  // an object without source: full text
}

TEST_F(Store, TextsWithMarkupQuotesAndBreaksSurviveRebuilding) {
    // The cases cover markup and quotes, an empty middle line, cp1250 letters, a literal "&#60;",
    // a trailing empty line and an empty memo.
    const std::vector<std::vector<std::string>> texts{
        {"say \"hi\" & <b>bold</b> > 1"},
        {"first", "", "third"},
        {text::cp1250("Zirtahalom Város Önkormányzata"), "&#60; stays as written"},
        {"line with trailing break", ""},
        {},
    };
    run(static_cast<int>(texts.size()), [&](int i) { body->memo = texts[static_cast<std::size_t>(i)]; });
    for (std::size_t i = 0; i < texts.size(); ++i) {
        MemoView* memo = builtMemo(static_cast<int>(i), "Memo3");
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->memo, texts[i]) << i;
        // fill never moves the memo, so the position comes from the template through the stored
        // key.
        EXPECT_EQ(memo->left(), body->left());
        EXPECT_EQ(memo->storeKey, "m2");
    }
    // The template got its text back.
    EXPECT_EQ(body->memo, (std::vector<std::string>{"<u><b>[m1]</b></u>", "[m2]"}));
}

TEST_F(Store, RebuiltPageCarriesPaperMarginsAndPictures) {
    run(1);
    ReportPage* built = pages.buildPage(0);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->name(), "Page1");
    EXPECT_EQ(built->leftMargin, 22);
    // 794 is the width that comes from the page's default paper. pageExtent reports that width
    // with the height, and an index past the last page gives (0, 0).
    EXPECT_EQ(built->width(), 794);
    auto* pic = dynamic_cast<PictureView*>(built->findByName("Picture1"));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->picture().width(), 6);
    EXPECT_EQ(pic->width(), 6);
    EXPECT_EQ(pages.pageExtent(0), (std::pair<int, int>{794, 1123}));
    EXPECT_EQ(pages.pageExtent(1), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(pages.buildPage(1), nullptr);
    EXPECT_EQ(pages.buildPage(-1), nullptr);
}

// Each run copies the template again; the copies of earlier runs must stay unlinked, and
// picture bytes are shared between copies only while they are the same bytes.
TEST_F(Store, RepeatedRunsKeepTheirOwnCopiesAndShareOnlyEqualPictures) {
    auto pictureOf = [](const ReportPage& p) {
        return dynamic_cast<const PictureView*>(p.findByName("Picture1"));
    };
    // The runs are not cleared in between, so the store keeps one source page per run; the third
    // run starts after the template's image has been replaced.
    run(1);
    run(1);
    const std::string replaced = testing::makeJpeg(3, 4);
    picture->picture().loadJpeg(replaced);
    run(1);

    ASSERT_EQ(pages.sourcePages().size(), 3u);
    const XMLItem& items = *pages.document().root().find("previewpages");
    ASSERT_EQ(items.count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].name, "page" + std::to_string(i));
        const ReportPage& copy = *pages.sourcePages()[i];
        // After a run its copies are cut off from the template: the page and every object on it
        // have a null sourceObject.
        EXPECT_EQ(copy.sourceObject, nullptr);
        for (const Component* c : copy.allObjects()) EXPECT_EQ(c->sourceObject, nullptr) << c->name();
    }
    const PictureView* first = pictureOf(*pages.sourcePages()[0]);
    const PictureView* second = pictureOf(*pages.sourcePages()[1]);
    const PictureView* third = pictureOf(*pages.sourcePages()[2]);
    ASSERT_TRUE(first && second && third);
    // The first two copies hold the same image, so they share one buffer; the third copy has new
    // bytes and its own buffer.
    EXPECT_EQ(first->picture().sharedData(), second->picture().sharedData());
    EXPECT_NE(second->picture().sharedData(), third->picture().sharedData());
    EXPECT_EQ(first->picture().data(), testing::makeJpeg(6, 7));
    EXPECT_EQ(third->picture().data(), replaced);

    const std::vector<std::pair<int, int>> sizes{{6, 7}, {6, 7}, {3, 4}};
    for (int i = 0; i < 3; ++i) {
        const PictureView* built = pictureOf(*pages.buildPage(i));
        ASSERT_NE(built, nullptr);
        EXPECT_EQ((std::pair<int, int>{built->picture().width(), built->picture().height()}),
                  sizes[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(pictureOf(*pages.buildPage(2))->picture().data(), replaced);
}

// Only the changed properties are written, in the fixed order shown below, using short names (l,
// h) and enumerations as numbers.
TEST_F(Store, ChangedPropertiesTravelAsDifferences) {
    run(1, [&](int) {
        title->setLeft(10);
        title->setHeight(50);
        Font f = title->font();
        f.name = "Tahoma";
        f.style = fsBold;
        title->setFont(f);
        title->hAlign = HAlign::haCenter;
        title->frame.typ = ftLeft | ftBottom;
        title->setRotation(90);
        title->url = "@2";
        line->setTop(1.5);
        line->frame.style = FrameStyle::fsDot;
        barcode->setVisible(true);
        barcode->text = "ABC";
    });
    const XMLItem& carrier = pages.document().root().find("previewpages")->operator[](0)[0];
    // Frame.Typ="9" is the bit sum of ftLeft and ftBottom. The top is left out because it did not
    // change.
    EXPECT_EQ(carrier[0].text,
              " l=\"10\" h=\"50\" Font.Name=\"Tahoma\" Font.Style=\"1\" ParentFont=\"0\" Frame.Typ=\"9\""
              " URL=\"@2\" HAlign=\"2\" x=\"TITLE\" Rotation=\"90\"");
    // The line's diff has the new top and the dot style as a number.
    EXPECT_EQ(carrier[2].text, " t=\"1.5\" Frame.Style=\"2\"");

    ReportPage* built = pages.buildPage(0);
    auto* memo = static_cast<MemoView*>(built->findByName("Memo1"));
    EXPECT_EQ(memo->left(), 10);
    // The top was not stored, so the rebuilt memo takes it from the template.
    EXPECT_EQ(memo->top(), title->top());
    EXPECT_EQ(memo->font().name, "Tahoma");
    EXPECT_EQ(memo->font().style, unsigned{fsBold});
    EXPECT_EQ(memo->hAlign, HAlign::haCenter);
    EXPECT_EQ(memo->rotation(), 90);
    EXPECT_EQ(memo->url, "@2");
    auto* code = dynamic_cast<BarCodeView*>(built->findByName("BarCode1"));
    ASSERT_NE(code, nullptr);  // a barcode stores its whole text
    EXPECT_EQ(code->text, "ABC");
    EXPECT_EQ(static_cast<LineView*>(built->findByName("Line16"))->frame.style, FrameStyle::fsDot);
}

TEST_F(Store, DifferenceTextRules) {
    MemoView source, memo;
    // Even when nothing differs, the text is written.
    EXPECT_EQ(memo.diffText(source), " x=\"\"");  // the text is always written
    memo.align = Align::baCenter;
    memo.setLeft(5);  // not written for an aligned view
    memo.autoWidth = true;
    memo.setWidth(9);      // not written for an auto-width memo
    // 0.00005 is within 0.0001 of the source's 0, so no t pair is written.
    memo.setTop(0.00005);  // within 0.0001 counts as equal
    EXPECT_EQ(memo.diffText(source), " Align=\"3\" AutoWidth=\"1\" x=\"\"");

    NullBand band, bandSource;
    EXPECT_EQ(band.diffText(bandSource), " t=\"0\"");  // a band's top always
    PictureView pic, picSource;
    // With imageReplaced false, no picture data is written and only the moved left remains.
    pic.imageReplaced = false;
    pic.setLeft(3);
    EXPECT_EQ(pic.diffText(picSource), " l=\"3\"");
    pic.picture().loadJpeg(testing::makeJpeg(2, 2));
    // Once an image is loaded, the picture data is written first, before l.
    EXPECT_EQ(pic.diffText(picSource).rfind(" Picture.PropData=\"0A544A504547496D616765", 0), 0u);
}

// Built pages are kept in a cache of 50 that drops the least recently used one. After page 0 and
// then pages 1 to 50 are built (51 pages), page 0 is gone and comes back with tag 0. Rebuilding it
// pushes out page 1, so page 50 is still the cached instance with tag 5, until dropBuiltPages
// empties the cache.
TEST_F(Store, SamePageTwiceIsTheSameObjectAndTheCacheHoldsFifty) {
    run(52);
    ReportPage* first = pages.buildPage(0);
    EXPECT_EQ(pages.buildPage(0), first);
    first->tag = 99;                                   // marks this instance
    for (int i = 1; i <= 50; ++i) pages.buildPage(i);  // 51 different pages built
    EXPECT_EQ(pages.buildPage(0)->tag, 0);             // pushed out and rebuilt
    // Page 1 was used less recently than 2..50 and 0: it went next, 50 stays.
    ReportPage* fifty = pages.buildPage(50);
    fifty->tag = 5;
    EXPECT_EQ(pages.buildPage(50)->tag, 5);
    pages.dropBuiltPages();
    EXPECT_EQ(pages.buildPage(50)->tag, 0);
}

TEST_F(Store, ClearAndNotifications) {
    std::vector<std::string> events;
    pages.onRunBegun = [&] { events.push_back("begun"); };
    pages.onPageAdded = [&](int i) { events.push_back("page " + std::to_string(i)); };
    pages.onRunEnded = [&] { events.push_back("ended"); };
    // A stop request left over from before is cleared when a run starts.
    runState.stopRequested = true;
    run(2);
    EXPECT_FALSE(runState.stopRequested);
    EXPECT_EQ(events, (std::vector<std::string>{"begun", "page 0", "page 1", "ended"}));
    EXPECT_EQ(pages.pageCount(), 2);
    run(1);  // a run without clearing adds its page
    EXPECT_EQ(pages.pageCount(), 3);
    // Items are named after their source page, not after their position: the third prepared page
    // comes from the second run's page, so its item is "page1".
    EXPECT_EQ(pages.document().root().find("previewpages")->operator[](2).name, "page1");
    // clearPages also resets the current page, the extents, the built pages and the key
    // dictionary.
    pages.clearPages();
    EXPECT_EQ(pages.pageCount(), 0);
    EXPECT_EQ(pages.currentPage(), -1);
    EXPECT_EQ(pages.pageExtent(0), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(pages.buildPage(0), nullptr);
    EXPECT_EQ(pages.dictionary().size(), 0u);
}

// No startPreparedPage call comes before this storeBand.
TEST_F(Store, StoringWithoutAPageIsAnError) {
    NullBand carrier;
    EXPECT_THROW(pages.storeBand(carrier), ReportError);
}

}  // namespace
}  // namespace report
