/*
 * Tests the record widgets through their public API: radio and check groups, the string grid, the
 * rich and lookup edits, the focus-coloured styled edit and the check box. Most tests build a
 * widget on its own. The click and focus tests first show their widget and wait for the window
 * before sending input. Several tests check accessible names, which the widgets take from a
 * caption or an item text.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "record_widgets/check_box.h"
#include "record_widgets/check_group.h"
#include "record_widgets/lookup_edit.h"
#include "record_widgets/radio_group.h"
#include "record_widgets/rich_edit.h"
#include "record_widgets/string_grid.h"
#include "record_widgets/styled_edit.h"

namespace record_widgets {
namespace {

// A caption passed to the constructor becomes the accessible name, and setItems leaves no item
// selected (-1). Indexes above the last item clamp to it (7 gives 1). Any negative index clamps to
// -1, and then no button is checked.
TEST(RadioGroupTest, ItemIndexIsClampedAndMinusOneSelectsNothing) {
    RadioGroup group("Nem");
    group.setItems({"férfi", "nő"});
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_EQ(group.accessibleName(), "Nem");
    EXPECT_EQ(group.button(1)->accessibleName(), QString::fromUtf8("nő"));

    struct Case {
        int set;
        int expected;
    };
    // The cases run against the same group in order, so each one changes the selection left by the
    // previous one. After 0, setting 7 must move the check to button 1, and -5 must then clear it.
    for (Case c : {Case{1, 1}, Case{-1, -1}, Case{0, 0}, Case{7, 1}, Case{-5, -1}}) {
        group.setItemIndex(c.set);
        EXPECT_EQ(group.itemIndex(), c.expected) << "set " << c.set;
        EXPECT_EQ(group.button(0)->isChecked(), c.expected == 0);
        EXPECT_EQ(group.button(1)->isChecked(), c.expected == 1);
    }
}

TEST(RadioGroupTest, ClickSelectsAndReportsTheItem) {
    RadioGroup group;
    group.setItems({"a", "b", "c"});
    group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
    // The spy records each itemIndexChanged emission, with the new index as its first argument.
    QSignalSpy changed(&group, &RadioGroup::itemIndexChanged);
    QTest::mouseClick(group.button(2), Qt::LeftButton);
    EXPECT_EQ(group.itemIndex(), 2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    // Setting the index in code also emits itemIndexChanged, here with -1.
    group.setItemIndex(-1);
    EXPECT_EQ(changed.last().at(0).toInt(), -1);
    group.setItems({"x"});
    EXPECT_EQ(group.itemIndex(), -1) << "new items start unselected";
}

// Indexes 3 and -1 lie outside the three items: setChecked ignores them and isChecked(3) reports
// false. Each box keeps its own state, so unchecking 2 leaves 0 checked.
TEST(CheckGroupTest, ItemsCheckOnTheirOwnAndOutOfRangeIsIgnored) {
    CheckGroup group("Jelölések");
    group.setItems({"a", "b", "c"});
    group.setChecked(0, true);
    group.setChecked(2, true);
    group.setChecked(2, false);
    group.setChecked(3, true);
    group.setChecked(-1, true);
    EXPECT_TRUE(group.isChecked(0));
    EXPECT_FALSE(group.isChecked(1));
    EXPECT_FALSE(group.isChecked(2));
    EXPECT_FALSE(group.isChecked(3));
    EXPECT_EQ(group.box(1)->accessibleName(), "b");
}

// Cells outside the grid are ignored by setCell and read back as empty. The fixed first column and
// first row are not editable, while the other cells are.
TEST(StringGridTest, FixedCellsAreReadOnlyAndCellsOutsideAreIgnored) {
    StringGrid grid(3, 2);
    grid.setCell(0, 0, "fej");
    grid.setCell(2, 1, "adat");
    grid.setCell(3, 1, "kint");
    grid.setCell(1, -1, "kint");
    EXPECT_EQ(grid.cell(0, 0), "fej");
    EXPECT_EQ(grid.cell(2, 1), "adat");
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_EQ(grid.cell(3, 1), "");
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_FALSE(grid.item(0, 1)->flags() & Qt::ItemIsEditable) << "fixed column";
    EXPECT_FALSE(grid.item(0, 2)->flags() & Qt::ItemIsEditable) << "fixed row";
    EXPECT_TRUE(grid.item(1, 2)->flags() & Qt::ItemIsEditable);

    // A size of zero is raised to one column and one row.
    grid.setGridSize(0, 0);
    EXPECT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.rowCount(), 1);
}

// appendText joins the new text directly onto the last line, with no line break added.
TEST(RichEditTest, AppendTextAddsNoLineBreak) {
    RichEdit edit;
    edit.setText("első sor\nmásodik");
    edit.appendText(" sor");
    EXPECT_EQ(edit.text(), QString::fromUtf8("első sor\nmásodik sor"));
}

// isLookupValue compares case-insensitively, so "pécs" matches "Pécs", but the prefix "Pe" alone
// does not. The completer prefix "p" matches two items, "Pécs" and "Pápa". The qobject_cast shows
// that LookupEdit derives from StyledEdit.
TEST(LookupEditTest, OffersTheLookupValuesAndIsAStyledEdit) {
    LookupEdit edit;
    edit.setLookupItems({"Pécs", "Pápa", "Győr"});
    edit.setText(QString::fromUtf8("pécs"));
    EXPECT_TRUE(edit.isLookupValue());
    edit.setText("Pe");
    EXPECT_FALSE(edit.isLookupValue());
    ASSERT_NE(edit.completer(), nullptr);
    edit.completer()->setCompletionPrefix("p");
    EXPECT_EQ(edit.completer()->completionCount(), 2);
    EXPECT_NE(qobject_cast<StyledEdit*>(&edit), nullptr);
}

// The focus colour becomes the Base palette colour only while the edit has focus. Moving focus to
// the second edit restores a different background. The window is made active first, so that
// setFocus moves keyboard focus at once.
TEST(StyledEditTest, BackgroundTakesTheFocusColourOnlyWhileFocused) {
    QWidget window;
    auto* first = new StyledEdit(&window);
    auto* second = new QLineEdit(&window);
    second->move(0, 40);
    first->setFocusColor(QColor(1, 2, 3));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    EXPECT_EQ(first->palette().color(QPalette::Base), QColor(1, 2, 3));
    second->setFocus();
    EXPECT_NE(first->palette().color(QPalette::Base), QColor(1, 2, 3));
}

// The ampersand before the mnemonic letter is dropped from the accessible name, and setCaption
// updates that name.
TEST(CheckBoxTest, CaptionIsTheAccessibleName) {
    CheckBox box("&Nyugdíjas");
    EXPECT_EQ(box.accessibleName(), QString::fromUtf8("Nyugdíjas"));
    box.setCaption("Diák");
    EXPECT_EQ(box.accessibleName(), QString::fromUtf8("Diák"));
}

}  // namespace
}  // namespace record_widgets
