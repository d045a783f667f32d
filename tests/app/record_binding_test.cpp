/*
 * Tests the link between Qt widgets and the record format. recordKindOf and isRecordKind give a
 * QObject a record Kind by its class. makeComponentDirectory wraps a list of objects as record
 * components, named by their objectName, so that saveWalk and applyRecord work on real widgets.
 * The accented values check that text converts correctly between QString and the record's
 * single-byte text.
 */
#include "app/record_binding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "app/form_edit.h"
#include "app/record/record_format.h"
#include "controls/num_edit.h"
#include "record_widgets/check_box.h"
#include "record_widgets/check_group.h"
#include "record_widgets/lookup_edit.h"
#include "record_widgets/mask_edit.h"
#include "record_widgets/radio_group.h"
#include "record_widgets/rich_edit.h"
#include "record_widgets/string_grid.h"
#include "record_widgets/styled_edit.h"
#include "text/cp1250.h"

namespace app {
namespace {

using record::Kind;
using ::testing::ElementsAreArray;

// The parent owns the new widget through Qt's object tree, and the object name becomes the
// component's name.
template <typename T>
T* named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

TEST(RecordBindingTest, KindsFollowTheMostDerivedRecordClass) {
    QWidget parent;
    struct Case {
        QObject* object;
        Kind kind;
        std::vector<Kind> alsoA;
    };
    // Without Q_OBJECT, this subclass reports QLineEdit's meta-object, and it must still count as
    // an Edit.
    class LineEditOfItsOwn : public QLineEdit {};
    const Case cases[] = {
        {new QLineEdit(&parent), Kind::Edit, {}},
        {new FormEdit(&parent), Kind::Edit, {}},
        {new LineEditOfItsOwn, Kind::Edit, {}},
        {new controls::NumEdit(&parent), Kind::NumEdit, {}},
        {new record_widgets::StyledEdit(&parent), Kind::StyledEdit, {}},
        {new record_widgets::LookupEdit(&parent), Kind::LookupEdit, {Kind::StyledEdit}},
        {new record_widgets::MaskEdit(&parent), Kind::MaskEdit, {}},
        {new record_widgets::RichEdit(&parent), Kind::RichEdit, {}},
        {new record_widgets::RadioGroup(&parent), Kind::RadioGroup, {}},
        {new record_widgets::CheckBox(&parent), Kind::CheckBox, {}},
        {new record_widgets::StringGrid(&parent), Kind::StringGrid, {}},
        {new record_widgets::CheckGroup(&parent), Kind::CheckGroup, {}},
        {new QCheckBox(&parent), Kind::Other, {}},
        {new QLabel(&parent), Kind::Other, {}},
        {new QAction(&parent), Kind::Other, {}},
    };
    // Every kind except Other. For each object, isRecordKind must be true for its own kind and its
    // alsoA kinds only: a LookupEdit is also a StyledEdit, but a StyledEdit is not a LookupEdit.
    const Kind all[] = {Kind::Edit,     Kind::LookupEdit, Kind::NumEdit,  Kind::StyledEdit, Kind::RichEdit,
                        Kind::MaskEdit, Kind::RadioGroup, Kind::CheckBox, Kind::StringGrid, Kind::CheckGroup};
    for (const Case& c : cases) {
        const char* cls = c.object->metaObject()->className();
        EXPECT_EQ(recordKindOf(c.object), c.kind) << cls;
        for (Kind k : all) {
            const bool expected =
                k == c.kind || std::find(c.alsoA.begin(), c.alsoA.end(), k) != c.alsoA.end();
            EXPECT_EQ(isRecordKind(c.object, k), expected) << cls << " kind " << static_cast<int>(k);
        }
    }
    delete cases[2].object;
}

// A window with one control of each kind, in this order.
struct Window {
    QWidget widget;
    QLabel* label = named<QLabel>(&widget, "Label1");
    FormEdit* edit = named<FormEdit>(&widget, "Edit1");
    controls::NumEdit* num = named<controls::NumEdit>(&widget, "NumEdit1");
    record_widgets::LookupEdit* lookup = named<record_widgets::LookupEdit>(&widget, "Lookup1");
    record_widgets::MaskEdit* mask = named<record_widgets::MaskEdit>(&widget, "Mask1");
    record_widgets::RichEdit* rich = named<record_widgets::RichEdit>(&widget, "RichEdit1");
    record_widgets::RadioGroup* radio = named<record_widgets::RadioGroup>(&widget, "Radio1");
    record_widgets::CheckBox* check = named<record_widgets::CheckBox>(&widget, "Check1");
    record_widgets::StringGrid* grid = named<record_widgets::StringGrid>(&widget, "Grid1");
    record_widgets::CheckGroup* group = named<record_widgets::CheckGroup>(&widget, "Group1");

    Window() {
        radio->setItems({"a", "b", "c"});
        // A grid of 3 columns and 2 rows leaves the non-fixed cells (1,1) and (2,1).
        grid->setGridSize(3, 2);
        group->setItems({"x", "y"});
        // The mask inserts the dots itself, so the digits set below are read back as "1998.03.01".
        mask->setEditMask("9999.99.99;_");
    }
    // saveWalk follows this order. The label is first and writes nothing, and the edit sits at
    // index 1.
    std::vector<QObject*> components() const {
        return {label, edit, num, lookup, mask, rich, radio, check, grid, group};
    }
};

TEST(RecordBindingTest, QtControlsSaveAsRecordLinesAndLoadBack) {
    Window saved;
    saved.edit->setText(QString::fromUtf8("Kovács Ödön"));
    saved.num->setText("185 000");
    saved.lookup->setText(QString::fromUtf8("Pécs"));
    saved.mask->setText("19980301");
    // A newline in the rich text is saved as a second, nameless line.
    saved.rich->setText(QString::fromUtf8("első sor\nmásodik sor"));
    saved.radio->setItemIndex(2);
    saved.check->setChecked(true);
    saved.grid->setCell(1, 1, QString::fromUtf8("űr"));
    saved.grid->setCell(2, 1, "b");
    saved.group->setChecked(1, true);

    const record::ComponentDirectory dir = makeComponentDirectory(saved.components());
    record::LineBuffer raw, normalised;
    record::saveWalk(dir, raw);
    // Lookup1 appears twice because a LookupEdit is also a StyledEdit. Both group items are
    // written, the unchecked one included.
    const char* expected[] = {"Edit1_Kovács Ödön", "NumEdit1_185 000",   "Lookup1_Pécs", "Lookup1_Pécs",
                              "Mask1_1998.03.01",  "RichEdit1_első sor", "második sor",  "Radio1_2",
                              "Check1_i",          "Grid1_[1,1]űr",      "Grid1_[2,1]b", "Group1_[0]n",
                              "Group1_[1]i"};
    std::vector<std::string> expectedLines;
    for (const char* l : expected) expectedLines.push_back(text::cp1250(l));
    EXPECT_THAT(raw.lines(), ElementsAreArray(expectedLines));
    record::normalise(raw, normalised);

    Window loaded;
    // Loading rich text appends, so the target is emptied first.
    loaded.rich->setText("");
    ASSERT_TRUE(record::applyRecord(normalised, makeComponentDirectory(loaded.components())));
    EXPECT_EQ(loaded.edit->text(), QString::fromUtf8("Kovács Ödön"));
    EXPECT_EQ(loaded.num->text(), "185 000");
    EXPECT_EQ(loaded.lookup->text(), QString::fromUtf8("Pécs"));
    EXPECT_EQ(loaded.mask->text(), "1998.03.01");
    EXPECT_EQ(loaded.rich->text(), QString::fromUtf8("első sormásodik sor"));
    EXPECT_EQ(loaded.radio->itemIndex(), 2);
    EXPECT_TRUE(loaded.check->isChecked());
    EXPECT_EQ(loaded.grid->cell(1, 1), QString::fromUtf8("űr"));
    EXPECT_EQ(loaded.grid->cell(2, 1), "b");
    EXPECT_FALSE(loaded.group->isChecked(0));
    EXPECT_TRUE(loaded.group->isChecked(1));
}

TEST(RecordBindingTest, NamesAreFoundIgnoringAsciiCaseAndDestroyedObjectsTakeNothing) {
    Window w;
    record::ComponentDirectory dir = makeComponentDirectory(w.components());
    ASSERT_EQ(dir.find("EDIT1"), &dir.at(1));
    // The component stays in the directory after its widget is deleted. It then reads as empty,
    // ignores writes and matches no kind.
    delete w.edit;
    EXPECT_EQ(dir.at(1).text(), "");
    dir.at(1).setText("x");  // must not touch freed memory
    EXPECT_FALSE(dir.at(1).isA(Kind::Edit));
}

}  // namespace
}  // namespace app
