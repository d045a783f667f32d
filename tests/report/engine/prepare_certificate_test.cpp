// Preparing the employer's certificate as the print command does, and the prepared pages
// file written from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/certificate/certificate_template.h"
#include "report/engine/report_runner.h"
#include "report/model/bar_code_view.h"
#include "report/model/memo_view.h"
#include "report/model/template_snapshot.h"
#include "report/model/xml_serializer.h"
#include "report/prepared/preview_pages.h"
#include "text/cp1250.h"

namespace report {
namespace {

using Lines = std::vector<std::string>;

class Certificate : public ::testing::Test {
  protected:
    Certificate() {
        app::certificate::buildTemplate(report);
        for (const auto& [name, utf8] :
             std::map<std::string, std::string>{{"m1", "Példa Kft."},
                                                {"m2", "Zirtahalom, Fő utca 1."},
                                                {"m3", "Kiss Anna"},
                                                {"m4", "könyvelő"},
                                                {"m5", "2001.03.01."},
                                                {"m6", "Nagy"},
                                                {"m7", "185 000"},
                                                {"m8", "0"},
                                                {"m9", "1975.05.12."},
                                                {"m10", "Tóth Mária"},
                                                {"m11", "Szeged"},
                                                {"m12", "Zirtahalom, Kert u. 2."},
                                                {"m13", ", leánykori neve: <b>Nagy</b>"},
                                                {"datum", "2024.06.03."},
                                                {"azon", "19833917F"}})
            answers[name] = text::cp1250(utf8);
        report.onGetValue = [this](const std::string& name, Value& value) {
            if (auto it = answers.find(name); it != answers.end()) value = it->second;
        };
        runner.engine().errorBox = [this](const std::string&, const std::string& text) {
            boxes.push_back(text);
        };
    }

    Lines memoLines(Component* c) { return dynamic_cast<MemoView&>(*c).memo; }

    Report report;
    ReportRunner runner{report};
    std::map<std::string, std::string> answers;
    std::vector<std::string> boxes;
};

TEST_F(Certificate, AllFieldsAnsweredGiveOnePageOfTheVisibleObjects) {
    ASSERT_TRUE(runner.prepare(true));
    EXPECT_TRUE(boxes.empty());
    PreviewPages& pages = runner.pages();
    ASSERT_EQ(pages.pageCount(), 1);

    // The page item holds the carrier band and, in template order, its printed objects.
    const XMLItem& page = pages.document().root().find("previewpages")->operator[](0);
    EXPECT_EQ(page.name, "page0");
    ASSERT_EQ(page.count(), 1u);
    const XMLItem& carrier = page[0];
    EXPECT_EQ(carrier.name, "NullBand");
    Lines stored;
    for (std::size_t i = 0; i < carrier.count(); ++i) {
        const Component* source = pages.dictionary().source(carrier[i].name);
        ASSERT_NE(source, nullptr) << carrier[i].name;
        stored.push_back(source->name());
    }
    Lines expected;
    for (Component* c : report.findByName("Page1")->objects())
        if (c->name() != "Memo46" && c->name() != "BarCode1") expected.push_back(c->name());
    EXPECT_EQ(expected.size(), 23u);
    EXPECT_EQ(stored, expected);

    // The template keeps its bracketed text; the prepared copy holds the answers.
    EXPECT_EQ(memoLines(report.findByName("Memo3"))[0], "<u><b>[m1]</b></u>");
    ReportPage* built = pages.buildPage(0);
    const Lines body = memoLines(built->findByName("Memo3"));
    ASSERT_EQ(body.size(), 7u);
    EXPECT_EQ(body[0], text::cp1250("<u><b>Példa Kft.</b></u>"));
    EXPECT_EQ(
        body[3].substr(0, 80),
        text::cp1250("Alulírott munkáltató igazolom, hogy <b>Kiss Anna</b>, leánykori neve: <b>Nagy</b>, a")
            .substr(0, 80));
    EXPECT_EQ(body[5],
              text::cp1250("Nevezett  utolsó <b>3 havi nettó jövedelmi átlaga</b> (családi pótlék nélkül):  "
                           "<b>185 000</b> Ft."));
    EXPECT_EQ(memoLines(built->findByName("Memo177")), Lines{"(19833917F)"});
    EXPECT_EQ(memoLines(built->findByName("Memo8")), Lines{"2024.06.03."});
    EXPECT_EQ(built->findByName("Memo46"), nullptr);
    EXPECT_EQ(built->findByName("BarCode1"), nullptr);
}

TEST_F(Certificate, EmptyFieldsLeaveTheFixedWords) {
    for (auto& [name, value] : answers) value.clear();
    ASSERT_TRUE(runner.prepare(true));
    ReportPage* built = runner.pages().buildPage(0);
    EXPECT_EQ(memoLines(built->findByName("Memo177")), Lines{"()"});
    const Lines body = memoLines(built->findByName("Memo3"));
    ASSERT_EQ(body.size(), 7u);
    EXPECT_EQ(body[0], "<u><b></b></u>");
    EXPECT_EQ(
        body[3].substr(0, 60),
        text::cp1250("Alulírott munkáltató igazolom, hogy <b></b>, anyja neve: <b></b>;").substr(0, 60));
}

TEST_F(Certificate, RepeatedPreparation) {
    ASSERT_TRUE(runner.prepare(true));
    ASSERT_TRUE(runner.prepare(true));
    EXPECT_EQ(runner.pages().pageCount(), 1);
    ASSERT_TRUE(runner.prepare(false));
    EXPECT_EQ(runner.pages().pageCount(), 2);
}

TEST_F(Certificate, UnansweredNameShowsOneErrorAndKeepsTheTemplate) {
    answers.erase("azon");
    EXPECT_FALSE(runner.prepare(true));
    const std::string line = text::cp1250("Memo177: Hiba a kifejezésben 'azon': Ismeretlen változó: 'azon'");
    EXPECT_EQ(report.errorList.lines(), Lines{line});
    EXPECT_EQ(boxes, Lines{text::cp1250("A következő hiba történt:\r\n") + line + "\r\n"});
    EXPECT_EQ(memoLines(report.findByName("Memo177")), Lines{"([azon])"});
    EXPECT_EQ(memoLines(report.findByName("Memo3"))[0], "<u><b>[m1]</b></u>");
    EXPECT_EQ(report.findByName("Page1")->objects().size(), 25u);
}

TEST_F(Certificate, ObjectsAreNewInstancesAfterPreparation) {
    // State outside the stored properties tells the instances apart.
    auto* title = dynamic_cast<MemoView*>(report.findByName("Memo1"));
    title->lastValue = std::string("marker");
    dynamic_cast<BarCodeView*>(report.findByName("barcode1"))->text = "19833917F";
    ASSERT_TRUE(runner.prepare(true));
    EXPECT_TRUE(isNull(dynamic_cast<MemoView*>(report.findByName("Memo1"))->lastValue));
    // What was set before preparing is part of the rebuilt template.
    EXPECT_EQ(dynamic_cast<BarCodeView*>(report.findByName("BarCode1"))->text, "19833917F");
}

// The prepared pages copy the template page directly; the copy must be what writing the page
// with default values and reading the text back gives, also after a preparation rebuilt it.
TEST_F(Certificate, PageCopyEqualsTheTextRoundTrip) {
    for (int round = 0; round < 2; ++round) {
        ReportPage& page = *report.pages().at(0);
        XMLSerializer throughText;
        XMLItem item;
        throughText.objToItem(page, item, true, true);
        const std::unique_ptr<Component> expected = throughText.createFromItem(item);
        XMLSerializer direct;
        const std::unique_ptr<Component> copy = direct.copyWithDefaults(page);
        ASSERT_TRUE(expected && copy);
        EXPECT_EQ(copy->saveToText(true, true), expected->saveToText(true, true));
        EXPECT_TRUE(direct.errors().empty());
        EXPECT_TRUE(throughText.errors().empty());
        ASSERT_TRUE(runner.prepare(true));
    }
}

// Preparing puts the template back from a snapshot taken before the run: the certificate's
// pages are copied pair by pair, and what comes back must be what writing the template
// without default values and reading that text back gives, byte for byte, every time.
TEST_F(Certificate, TemplateComesBackAsReadingItsTextGivesIt) {
    const std::string before = report.saveToText(true, true);
    EXPECT_TRUE(TemplateSnapshot(report).copied());
    Report throughText;
    app::certificate::buildTemplate(throughText);
    for (int round = 0; round < 2; ++round) {
        XMLDocument text;
        XMLSerializer().objToItem(throughText, text.root(), true, false);
        throughText.loadFromItem(text.root());
        ASSERT_TRUE(runner.prepare(round == 0));
        EXPECT_EQ(report.saveToText(true, true), throughText.saveToText(true, true));
        EXPECT_EQ(report.saveToText(true, false), throughText.saveToText(true, false));
        EXPECT_EQ(report.saveToText(true, true), before);
    }
}

bool sameItems(const XMLItem& a, const XMLItem& b) {
    if (a.name != b.name || a.text != b.text || a.count() != b.count()) return false;
    for (std::size_t i = 0; i < a.count(); ++i)
        if (!sameItems(a[i], b[i])) return false;
    return true;
}

// The pages file reuses the property texts the store made when it copied each page; they
// must be what writing the source pages now gives, for every run.
TEST_F(Certificate, PagesFileWritesTheSourcePagesAsTheyAre) {
    dynamic_cast<BarCodeView*>(report.findByName("BarCode1"))->text = "11111111A";
    ASSERT_TRUE(runner.prepare(true));
    dynamic_cast<BarCodeView*>(report.findByName("BarCode1"))->text = "22222222B";
    report.findByName("Memo1")->setLeft(12.5);
    ASSERT_TRUE(runner.prepare(false));
    PreviewPages& pages = runner.pages();
    pages.pagesFileText();
    const XMLItem* sources = pages.document().root().find("sourcepages");
    ASSERT_NE(sources, nullptr);
    ASSERT_EQ(sources->count(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        XMLItem expected;
        XMLSerializer().objToItem(*pages.sourcePages()[i], expected, true, false);
        EXPECT_TRUE(sameItems((*sources)[i], expected)) << i;
        // The texts pages are rebuilt from are those of the objects as they are, too.
        for (const Component* c : pages.sourcePages()[i]->allObjects())
            EXPECT_EQ(pages.sourceText(c),
                      c->ownDiff() ? c->className() : c->className() + XMLSerializer::objToText(*c, false))
                << c->name();
    }
    EXPECT_NE((*sources)[0][0].text, (*sources)[1][0].text);  // the pages differ where the template did
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Certificate, PagesFileMatchesGolden) {
    ASSERT_TRUE(runner.prepare(true));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("certificate_" + std::to_string(::getpid()) + ".rpx"))
            .string();
    runner.pages().writePagesFile(path);
    const std::string written = readFile(path);
    std::filesystem::remove(path);
    const std::string goldenPath = std::string(VA_TEST_DATA_DIR) + "/certificate.rpx";
    std::string golden = readFile(goldenPath);
    if (std::getenv("VA_UPDATE_GOLDEN") != nullptr) {
        // Keeps the file's first line (its origin) and replaces the rest; check the result by hand.
        golden = golden.substr(0, golden.find('\n') + 1) + written;
        std::ofstream(goldenPath, std::ios::binary) << golden;
    }
    // The golden file's first line says where it comes from; the pages file itself is one line.
    const std::string expected = golden.substr(golden.find('\n') + 1);
    // Report only where the texts part: the file is long.
    const auto diff = std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
    const std::size_t at = static_cast<std::size_t>(diff.first - written.begin());
    EXPECT_TRUE(written == expected) << "first difference at byte " << at << ": written \""
                                     << written.substr(at, 60) << "\", golden \"" << expected.substr(at, 60)
                                     << "\"";
}

// A long store goes to the file in pieces; the file must hold exactly the whole text.
TEST_F(Certificate, LongPagesFileIsTheWholeText) {
    ASSERT_TRUE(runner.prepare(true));
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(runner.prepare(false));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("certificate_long_" + std::to_string(::getpid()) + ".rpx"))
            .string();
    runner.pages().writePagesFile(path);
    const std::string written = readFile(path);
    std::filesystem::remove(path);
    const std::string text = runner.pages().pagesFileText();
    EXPECT_GT(text.size(), std::size_t{2} << 20);
    EXPECT_TRUE(written == text) << written.size() << " bytes written of " << text.size();
}

}  // namespace
}  // namespace report
