/*
 * Tests the record format that stores a window's control values. saveWalk writes raw name_value
 * lines in component order. normalise builds a record from them: it puts the magic line first,
 * drops empty values and gives each nameless continuation piece a "$" and the last name.
 * applyRecord then sets components from the lines of a record. text::cp1250 turns the UTF-8
 * literals into the single-byte text the format holds. isDamaged and RecordError cover records
 * that lack a final line break and numbers that do not parse.
 */
#include "app/record/record_format.h"
#include "tests/support/main_window_components.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/record/fake_component.h"
#include "text/cp1250.h"

namespace app::record {
namespace {

using testing::addFake;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FakeComponent;

std::string u(std::string_view utf8) {
    return text::cp1250(utf8);
}

std::vector<std::string> cp(std::initializer_list<const char*> utf8Lines) {
    std::vector<std::string> out;
    for (const char* l : utf8Lines) out.push_back(u(l));
    return out;
}

// Builds a record that applyRecord accepts (the magic line, then each line converted), so load
// tests need not call normalise.
LineBuffer recordOf(std::initializer_list<const char*> utf8Lines) {
    LineBuffer buffer;
    buffer.add(magicLine());
    for (const char* l : utf8Lines) buffer.add(u(l));
    return buffer;
}

// The employer's certificate window: its components in component order.
struct CertificateWindow {
    ComponentDirectory dir;
    std::map<std::string, FakeComponent*> byName;

    // rfind(prefix, 0) == 0 is a starts-with test. For example, "NumEdit1" becomes a NumEdit,
    // "Edit10" an Edit, and any other name is Other.
    CertificateWindow() {
        const auto& names = kMainWindowComponentNames;
        for (const char* n : names) {
            std::string name(n);
            Kind kind = name.rfind("NumEdit", 0) == 0 ? Kind::NumEdit
                        : name.rfind("Edit", 0) == 0  ? Kind::Edit
                                                      : Kind::Other;
            byName[name] = &addFake(dir, name, kind);
        }
    }
    // at() throws for a name that is not in the window.
    FakeComponent& operator[](const std::string& name) { return *byName.at(name); }
};

TEST(RecordFormatTest, MagicLineIsTheNineBytesOfSportlovo) {
    // The magic line is checked byte for byte against the exact nine bytes.
    EXPECT_EQ(magicLine(), "\x73\x70\x6F\x72\x74\x6C\xF6\x76\xF5");
}

TEST(RecordFormatTest, CertificateExampleSavesNormalisesAndLoads) {
    CertificateWindow window;
    const std::pair<const char*, const char*> values[] = {
        {"Edit1", "Minta Kft."},   {"Edit2", "Fő utca 1."}, {"Edit3", "Kiss Anna"}, {"Edit4", "könyvelő"},
        {"Edit5", "1998.03.01"},   {"NumEdit1", "185 000"}, {"Edit6", ""},          {"NumEdit2", "0"},
        {"Edit7", "Kert utca 5."}, {"Edit8", "Tóth Mária"}, {"Edit9", "Pécs"},      {"Edit10", "1970.05.12"}};
    for (auto [name, value] : values) window[name].setText(u(value));

    LineBuffer raw;
    saveWalk(window.dir, raw);
    // The empty Edit6 is still written by saveWalk, as "Edit6_".
    EXPECT_THAT(raw.lines(), ElementsAreArray(cp({"Edit1_Minta Kft.", "Edit2_Fő utca 1.", "Edit3_Kiss Anna",
                                                  "Edit4_könyvelő", "Edit5_1998.03.01", "NumEdit1_185 000",
                                                  "Edit6_", "NumEdit2_0", "Edit7_Kert utca 5.",
                                                  "Edit8_Tóth Mária", "Edit9_Pécs", "Edit10_1970.05.12"})));

    LineBuffer normalised;
    normalise(raw, normalised);
    std::vector<std::string> expected = raw.lines();
    // Index 6 is the "Edit6_" line, which normalise drops because its value is empty.
    expected.erase(expected.begin() + 6);  // Edit6_ has no value
    expected.insert(expected.begin(), magicLine());
    EXPECT_THAT(normalised.lines(), ElementsAreArray(expected));
    std::string expectedText;
    // Every line, the last one included, ends in CR LF, so a normalised record is never seen as
    // damaged.
    for (const std::string& l : expected) expectedText += l + "\r\n";
    EXPECT_EQ(normalised.text(), expectedText);

    // A fresh window: "-" in the employer's fields, "0" in the amounts.
    CertificateWindow fresh;
    fresh["Edit1"].setText("-");
    fresh["Edit2"].setText("-");
    fresh["Edit6"].setText("-");
    fresh["NumEdit1"].setText("0");
    ASSERT_TRUE(applyRecord(normalised, fresh.dir));
    for (auto [name, value] : values) {
        EXPECT_EQ(fresh[name].text(), std::string(name) == "Edit6" ? "-" : u(value)) << name;
    }
}

TEST(RecordFormatTest, SaveWalkWritesEveryKindItIs) {
    ComponentDirectory dir;
    // A component of two kinds is written once for each kind, which gives two identical "Look1_x"
    // lines.
    addFake(dir, "Look1", Kind::LookupEdit, {Kind::StyledEdit}).setText("x");
    addFake(dir, "Mask1", Kind::MaskEdit).setText("12-34");
    // Multi-line text is written as several lines, and only the first of them carries the name.
    addFake(dir, "RichEdit1", Kind::RichEdit).setText(u("első sor\r\nmásodik sor"));
    addFake(dir, "Radio1", Kind::RadioGroup).setItemIndex(-1);
    addFake(dir, "Radio2", Kind::RadioGroup).setItemIndex(12);
    addFake(dir, "Check1", Kind::CheckBox).setChecked(true);
    addFake(dir, "Check2", Kind::CheckBox).setChecked(false);
    // With a 3 by 3 grid, row 0 and column 0 are fixed and not written. The four other cells are
    // written column by column: [1,1], [1,2], [2,1], [2,2]. Empty cells are written too.
    FakeComponent& grid = addFake(dir, "Grid1", Kind::StringGrid);
    grid.setGridSize(3, 3);
    grid.setCell(0, 0, "fixed");
    grid.setCell(1, 2, "b");
    grid.setCell(2, 1, "c");
    // A grid that has only its fixed column writes no lines at all.
    addFake(dir, "Grid2", Kind::StringGrid).setGridSize(1, 5);  // only the fixed column
    // Each check-group item is written as its index in brackets followed by "i" or "n".
    addFake(dir, "Group1", Kind::CheckGroup).setItems({true, false});
    addFake(dir, "Label1", Kind::Other).setText("not written");

    LineBuffer raw;
    saveWalk(dir, raw);
    EXPECT_THAT(raw.lines(), ElementsAreArray(cp({"Look1_x", "Look1_x", "Mask1_12-34", "RichEdit1_első sor",
                                                  "második sor", "Radio1_-1", "Radio2_12", "Check1_i",
                                                  "Check2_n", "Grid1_[1,1]", "Grid1_[1,2]b", "Grid1_[2,1]c",
                                                  "Grid1_[2,2]", "Group1_[0]i", "Group1_[1]n"})));
}

TEST(RecordFormatTest, NormalisationDropsEmptyValuesAndCarriesContinuationPieces) {
    struct Case {
        const char* label;
        std::initializer_list<const char*> raw;
        std::initializer_list<const char*> kept;
    };
    // A value is whatever follows the first "_", so "Edit4__" keeps the value "_".
    const Case cases[] = {
        {"empty value dropped", {"Edit1_", "Edit2_x"}, {"Edit2_x"}},
        {"split at the first _", {"Edit3_a_b", "Edit4__"}, {"Edit3_a_b", "Edit4__"}},
        {"two-character piece survives", {"Rich_első", "ab"}, {"Rich_első", "$Rich_ab"}},
        {"one-character piece and empty piece lost", {"Rich_a", "b", "", "cd"}, {"Rich_a", "$Rich_cd"}},
        {"dropped line keeps the last name", {"Rich_a", "Other_", "cd"}, {"Rich_a", "$Rich_cd"}},
        {"piece before any name", {"xy"}, {"$_xy"}},
        {"dollar kept on save", {"Edit1_A$B"}, {"Edit1_A$B"}},
    };
    for (const Case& c : cases) {
        LineBuffer raw;
        for (const char* l : c.raw) raw.add(u(l));
        LineBuffer out;
        normalise(raw, out);
        std::vector<std::string> expected{magicLine()};
        for (const char* l : c.kept) expected.push_back(u(l));
        EXPECT_EQ(out.lines(), expected) << c.label;
    }
}

// A window with one control of each kind the load sets.
struct KindsWindow {
    ComponentDirectory dir;
    // Members are initialised in declaration order, so the components enter the directory in this
    // order.
    FakeComponent& edit1 = addFake(dir, "Edit1", Kind::Edit);
    FakeComponent& edit3 = addFake(dir, "Edit3", Kind::Edit);
    FakeComponent& look = addFake(dir, "Look1", Kind::LookupEdit, {Kind::StyledEdit});
    FakeComponent& num = addFake(dir, "NumEdit1", Kind::NumEdit);
    FakeComponent& rich = addFake(dir, "RichEdit1", Kind::RichEdit);
    FakeComponent& radio = addFake(dir, "Radio1", Kind::RadioGroup);
    FakeComponent& check = addFake(dir, "Check1", Kind::CheckBox);
    FakeComponent& grid = addFake(dir, "Grid1", Kind::StringGrid);
    FakeComponent& group = addFake(dir, "Group1", Kind::CheckGroup);
    FakeComponent& panel = addFake(dir, "Panel1", Kind::Other);

    KindsWindow() {
        // Edit1 starts as "-" so that a test can tell a value that was set from one left alone.
        // The grid is 4 by 4 and the group has three unchecked items.
        edit1.setText("-");
        grid.setGridSize(4, 4);
        group.setItems({false, false, false});
    }
};

TEST(RecordFormatTest, LoadSetsEachKindFromItsLine) {
    KindsWindow w;
    // The lines show the following: names match without regard to case; a value keeps its later
    // "_" characters; "$" is removed from text values, so "A$B$" becomes "AB"; a "$RichEdit1_"
    // line appends to the rich edit; a line for an Other component is ignored.
    ASSERT_TRUE(applyRecord(recordOf({"edit1_x", "Edit3_a_b", "LOOK1_A$B$", "NumEdit1_185 000",
                                      "RichEdit1_első sor", "$RichEdit1_második sor", "Radio1_2", "Check1_i",
                                      "Grid1_[2,3]cell_$", "Group1_[1]i", "Panel1_ignored"}),
                            w.dir));
    EXPECT_EQ(w.edit1.text(), "x");
    EXPECT_EQ(w.edit3.text(), "a_b");
    EXPECT_EQ(w.look.text(), "AB");
    EXPECT_EQ(w.num.text(), "185 000");
    // Continuation pieces are joined with no separator at all.
    EXPECT_EQ(w.rich.text(), u("első sormásodik sor"));
    EXPECT_EQ(w.radio.itemIndex(), 2);
    EXPECT_TRUE(w.check.checked());
    EXPECT_THAT(w.grid.cells(), ElementsAre(std::pair(std::pair(2, 3), std::string("cell_$"))))
        << "grid line read before the $ removal";
    EXPECT_TRUE(w.group.itemChecked(1));
    EXPECT_EQ(w.panel.text(), "");
}

TEST(RecordFormatTest, LoadFlagAndEmptyValueCases) {
    struct Case {
        const char* line;
        bool checked;
    };
    // Only exactly "i" checks the box. "I", "ii" and an empty value all uncheck it. Each case
    // starts with the opposite state, so every result proves that something was written.
    for (Case c : {Case{"Check1_i", true}, Case{"Check1_n", false}, Case{"Check1_I", false},
                   Case{"Check1_ii", false}, Case{"Check1_", false}}) {
        KindsWindow w;
        w.check.setChecked(!c.checked);
        applyRecord(recordOf({c.line}), w.dir);
        EXPECT_EQ(w.check.checked(), c.checked) << c.line;
    }
    KindsWindow w;
    w.radio.setItemIndex(1);
    applyRecord(recordOf({"Radio1_", "Edit1_"}), w.dir);
    EXPECT_EQ(w.radio.itemIndex(), 1) << "an empty radio value selects nothing new";
    EXPECT_EQ(w.edit1.text(), "") << "an empty text value written by hand is set";
}

TEST(RecordFormatTest, RichTextAppendsToWhatItHeld) {
    KindsWindow w;
    w.rich.setText("eddig ");
    // "eddig " survives because loading rich text appends to the current text instead of replacing
    // it.
    applyRecord(recordOf({"RichEdit1_ab", "$RichEdit1_cd", "ef"}), w.dir);
    EXPECT_EQ(w.rich.text(), "eddig abcdef") << "a piece without _ takes the previous name";
}

TEST(RecordFormatTest, PreviousNameAndFirstLineCases) {
    KindsWindow w;
    // A first line without "_" has an empty name and sets nothing; the second piece then
    // has no previous name either.
    applyRecord(recordOf({"orphan", "piece"}), w.dir);
    EXPECT_EQ(w.rich.text(), "");
    EXPECT_EQ(w.edit1.text(), "-");

    // The previous name is the component's own spelling, and a panel can be it.
    KindsWindow w2;
    applyRecord(recordOf({"richedit1_a", "bc", "Panel1_x", "de"}), w2.dir);
    // The rich edit held "", so "a" and "bc" are appended to it. "Panel1_x" then makes the panel
    // the last name, so "de" goes to the panel, which ignores it.
    EXPECT_EQ(w2.rich.text(), "abc");
    EXPECT_EQ(w2.panel.text(), "");
}

TEST(RecordFormatTest, UnknownNameIsSkippedAndThePreviousNameStays) {
    KindsWindow w;
    // "második" is not a component name, so the line is skipped and RichEdit1 stays the last name.
    ASSERT_TRUE(applyRecord(recordOf({"RichEdit1_ab", "második_sor", "cd", "Edit1_ok"}), w.dir));
    EXPECT_EQ(w.rich.text(), "abcd") << "the piece after the unknown line still goes to RichEdit1";
    EXPECT_EQ(w.edit1.text(), "ok");
}

TEST(RecordFormatTest, RecordWithoutTheMagicLineTouchesNothing) {
    // None of these first lines is the magic line, so applyRecord returns false and Edit1 keeps
    // its "-".
    for (const std::string& first :
         {std::string("sportlovo"), u("Sportlövő"), u("sportlövő "), std::string()}) {
        KindsWindow w;
        LineBuffer record;
        record.add(first);
        record.add("Edit1_x");
        EXPECT_FALSE(applyRecord(record, w.dir));
        EXPECT_EQ(w.edit1.text(), "-");
    }
    KindsWindow w;
    // An empty buffer has no magic line, so it is refused.
    EXPECT_FALSE(applyRecord(LineBuffer(), w.dir));
    EXPECT_TRUE(applyRecord(recordOf({}), w.dir)) << "the magic line alone is a valid, empty record";
    EXPECT_EQ(w.edit1.text(), "-");
}

TEST(RecordFormatTest, RecordIsDamagedWhenItHasTheMagicLineButNoFinalLineBreak) {
    const std::string m = magicLine();
    // A record is damaged only when it starts with the magic line but does not end in CR LF; a
    // lone LF or CR at the end counts as damaged.
    const std::pair<std::string, bool> cases[] = {
        {m + "\r\n", false},
        {m + "\r\nEdit1_x\r\n", false},
        {m, true},
        {m + "\r\nEdit1_1985.11", true},
        {m + "\r\nEdit1_x\n", true},
        {m + "\r\nEdit1_x\r", true},
        {"", false},
        {"sportlovo\r\nEdit1_x", false},  // a wrong passphrase, not a damaged file
    };
    for (const auto& [text, damaged] : cases) EXPECT_EQ(isDamaged(LineBuffer(text)), damaged) << text;
}

TEST(RecordFormatTest, GridAndCheckGroupLinesWithoutBothBracketsSetNothing) {
    KindsWindow w;
    // Each line lacks one of its two brackets, so it is skipped quietly: no cell or item is set
    // and no exception is thrown.
    applyRecord(recordOf({"Grid1_1,1]x", "Grid1_[1,1x", "Group1_0]i", "Group1_[0i"}), w.dir);
    EXPECT_TRUE(w.grid.cells().empty());
    EXPECT_FALSE(w.group.itemChecked(0));
}

TEST(RecordFormatTest, BadNumberEndsTheLoadWithEarlierLinesApplied) {
    // Rejected numbers include a leading space, hex, a value too large for int, an empty field, a
    // missing index, two signs and a decimal point. When both brackets are in the wrong order, the
    // line also ends in a bad number.
    const char* badLines[] = {"Radio1_x",     "Radio1_ 1",     "Radio1_0x10",  "Radio1_99999999999",
                              "Grid1_[a,1]x", "Grid1_[1,]x",   "Grid1_[1]x",   "Grid1_]x[",
                              "Group1_[]i",   "Group1_[+-1]i", "Group1_[1.0]i"};
    for (const char* bad : badLines) {
        KindsWindow w;
        try {
            applyRecord(recordOf({"Edit1_before", bad, "Edit3_after"}), w.dir);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const RecordError& e) {
            // Index 2 counts the magic line as 0 and "Edit1_before" as 1. The throw stops the
            // load, so Edit1 was set and Edit3 was not.
            EXPECT_EQ(e.lineIndex(), 2u) << bad;
            EXPECT_NE(std::string(e.what()).find(e.badNumber()), std::string::npos) << bad;
        }
        EXPECT_EQ(w.edit1.text(), "before") << bad;
        EXPECT_EQ(w.edit3.text(), "") << bad;
    }
}

TEST(RecordFormatTest, DecimalNumbersAccepted) {
    KindsWindow w;
    // A leading minus, a plus sign and leading zeros are all accepted: "+3,007" reads as column 3,
    // row 7.
    applyRecord(recordOf({"Radio1_-1", "Grid1_[+3,007]z", "Group1_[2]i"}), w.dir);
    EXPECT_EQ(w.radio.itemIndex(), -1);
    EXPECT_THAT(w.grid.cells(), ElementsAre(std::pair(std::pair(3, 7), std::string("z"))));
    EXPECT_TRUE(w.group.itemChecked(2));
}

TEST(RecordFormatTest, EveryKindSurvivesSaveAndLoad) {
    KindsWindow saved;
    // The "$" is lost on load while the "_" is kept, which is why the loaded text differs from the
    // saved one.
    saved.edit1.setText(u("Kovács$Péter_ifj"));
    saved.look.setText("L");
    // The CR LF splits the text into two saved lines, and on load the two pieces are joined back
    // as "abcd".
    saved.rich.setText("ab\r\ncd");
    saved.radio.setItemIndex(3);
    saved.check.setChecked(true);
    saved.grid.setCell(1, 1, "x");
    saved.grid.setCell(3, 2, "y");
    saved.group.setItems({true, false, true});
    LineBuffer raw, record;
    saveWalk(saved.dir, raw);
    normalise(raw, record);

    KindsWindow loaded;
    // The box is unchecked first, so a checked result proves that the load set it.
    loaded.check.setChecked(false);
    ASSERT_TRUE(applyRecord(record, loaded.dir));
    EXPECT_EQ(loaded.edit1.text(), u("KovácsPéter_ifj"));
    EXPECT_EQ(loaded.look.text(), "L");
    EXPECT_EQ(loaded.rich.text(), "abcd");
    EXPECT_EQ(loaded.radio.itemIndex(), 3);
    EXPECT_TRUE(loaded.check.checked());
    EXPECT_EQ(loaded.grid.cell(1, 1), "x");
    EXPECT_EQ(loaded.grid.cell(3, 2), "y");
    // A 4 by 4 grid minus its fixed row and column leaves 3 × 3 = 9 cells.
    EXPECT_EQ(loaded.grid.cells().size(), 9u) << "every non-fixed cell is written, empty ones too";
    EXPECT_TRUE(loaded.group.itemChecked(0));
    EXPECT_FALSE(loaded.group.itemChecked(1));
    EXPECT_TRUE(loaded.group.itemChecked(2));
}

}  // namespace
}  // namespace app::record
