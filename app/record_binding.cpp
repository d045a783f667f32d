/*
 * Adapts the window's Qt objects to the record's component interface. recordKindOf gives each
 * object one exact kind, testing derived classes first. isRecordKind tells whether an object is of
 * a kind or derived from it, base classes included, which the save walk relies on.
 * makeComponentDirectory wraps each object, in the given order, in a QtComponent. A QtComponent
 * casts to the widget class on every call, converts texts between QString and Windows-1250, and
 * falls back to the interface's neutral defaults when the cast fails.
 */
#include "app/record_binding.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <memory>

#include "record_widgets/check_box.h"
#include "record_widgets/check_group.h"
#include "record_widgets/lookup_edit.h"
#include "record_widgets/mask_edit.h"
#include "record_widgets/radio_group.h"
#include "record_widgets/rich_edit.h"
#include "record_widgets/string_grid.h"
#include "record_widgets/styled_edit.h"
#include "text/qt_text.h"

namespace app {

using record::Kind;

namespace {

// The numeric field lives in the controls library; its class name is enough to know it, so
// this file does not depend on that library being linked.
constexpr const char* kNumEditClass = "controls::NumEdit";

bool isNumEdit(const QObject* o) {
    // QObject::inherits compares class names along the meta-object chain, so classes derived from
    // the numeric field match too.
    return o->inherits(kNumEditClass);
}

// A plain edit field: a QLineEdit that is none of the record's other edit kinds.
bool isPlainEdit(const QObject* o) {
    // LookupEdit derives from StyledEdit, so excluding StyledEdit excludes it as well.
    return qobject_cast<const QLineEdit*>(o) != nullptr && !isNumEdit(o) &&
           qobject_cast<const record_widgets::StyledEdit*>(o) == nullptr &&
           qobject_cast<const record_widgets::MaskEdit*>(o) == nullptr;
}

class QtComponent : public record::RecordComponent {
  public:
    // The kind is fixed at construction; object_ is a QPointer, so once the widget is destroyed
    // name is empty, isA is false and every accessor returns its default.
    explicit QtComponent(QObject* object) : object_(object), kind_(recordKindOf(object)) {}

    std::string name() const override {
        return object_ ? text::toCp1250(object_->objectName()) : std::string();
    }
    Kind kind() const override { return kind_; }
    // Unlike kind(), this can be true for several kinds: a LookupEdit answers for LookupEdit and
    // StyledEdit, and the save walk writes it twice.
    bool isA(Kind k) const override { return object_ && isRecordKind(object_, k); }

    std::string text() const override {
        // The rich-text field is tried before the line edit; any other class gives an empty text.
        if (auto* rich = as<record_widgets::RichEdit>()) return text::toCp1250(rich->text());
        if (auto* edit = as<QLineEdit>()) return text::toCp1250(edit->text());
        return {};
    }
    void setText(const std::string& value) override {
        if (auto* rich = as<record_widgets::RichEdit>()) {
            rich->setText(text::fromCp1250(value));
        } else if (auto* edit = as<QLineEdit>()) {
            edit->setText(text::fromCp1250(value));
        }
    }
    void appendText(const std::string& piece) override {
        if (auto* rich = as<record_widgets::RichEdit>()) {
            rich->appendText(text::fromCp1250(piece));
        } else {
            // Appends at the byte level: current text in Windows-1250 plus the piece, converted
            // back by setText.
            setText(text() + piece);
        }
    }

    int itemIndex() const override {
        auto* g = as<record_widgets::RadioGroup>();
        // Anything but a radio group reports -1, the same as a group with nothing selected.
        return g ? g->itemIndex() : -1;
    }
    void setItemIndex(int index) override {
        if (auto* g = as<record_widgets::RadioGroup>()) g->setItemIndex(index);
    }

    bool checked() const override {
        auto* b = as<QCheckBox>();
        return b && b->isChecked();
    }
    void setChecked(bool on) override {
        if (auto* b = as<QCheckBox>()) b->setChecked(on);
    }

    int columnCount() const override {
        auto* g = as<record_widgets::StringGrid>();
        return g ? g->columnCount() : 0;
    }
    int rowCount() const override {
        auto* g = as<record_widgets::StringGrid>();
        return g ? g->rowCount() : 0;
    }
    std::string cell(int column, int row) const override {
        auto* g = as<record_widgets::StringGrid>();
        return g ? text::toCp1250(g->cell(column, row)) : std::string();
    }
    void setCell(int column, int row, const std::string& value) override {
        if (auto* g = as<record_widgets::StringGrid>()) g->setCell(column, row, text::fromCp1250(value));
    }

    int itemCount() const override {
        auto* g = as<record_widgets::CheckGroup>();
        return g ? g->count() : 0;
    }
    bool itemChecked(int index) const override {
        auto* g = as<record_widgets::CheckGroup>();
        return g && g->isChecked(index);
    }
    void setItemChecked(int index, bool on) override {
        if (auto* g = as<record_widgets::CheckGroup>()) g->setChecked(index, on);
    }

  private:
    template <typename T>
    T* as() const {
        // Null when the object is gone or is not a T, which selects each accessor's fallback.
        return qobject_cast<T*>(object_.data());
    }

    QPointer<QObject> object_;
    Kind kind_;
};

}  // namespace

// Example: a LookupEdit would also pass the StyledEdit and QLineEdit tests, so it is tested before
// them to get LookupEdit. isPlainEdit comes after every other line-edit kind for the same reason.
Kind recordKindOf(const QObject* o) {
    if (o == nullptr) return Kind::Other;
    // Most derived first: a LookupEdit is a StyledEdit, and all edit kinds are QLineEdits.
    if (isNumEdit(o)) return Kind::NumEdit;
    if (qobject_cast<const record_widgets::LookupEdit*>(o)) return Kind::LookupEdit;
    if (qobject_cast<const record_widgets::StyledEdit*>(o)) return Kind::StyledEdit;
    if (qobject_cast<const record_widgets::MaskEdit*>(o)) return Kind::MaskEdit;
    if (isPlainEdit(o)) return Kind::Edit;
    if (qobject_cast<const record_widgets::RichEdit*>(o)) return Kind::RichEdit;
    if (qobject_cast<const record_widgets::RadioGroup*>(o)) return Kind::RadioGroup;
    if (qobject_cast<const record_widgets::CheckBox*>(o)) return Kind::CheckBox;
    if (qobject_cast<const record_widgets::StringGrid*>(o)) return Kind::StringGrid;
    if (qobject_cast<const record_widgets::CheckGroup*>(o)) return Kind::CheckGroup;
    return Kind::Other;
}

bool isRecordKind(const QObject* o, Kind kind) {
    if (o == nullptr) return false;
    switch (kind) {
        case Kind::Edit:
            return isPlainEdit(o);
        case Kind::LookupEdit:
            return qobject_cast<const record_widgets::LookupEdit*>(o) != nullptr;
        case Kind::NumEdit:
            return isNumEdit(o);
        case Kind::StyledEdit:
            return qobject_cast<const record_widgets::StyledEdit*>(o) != nullptr;
        case Kind::RichEdit:
            return qobject_cast<const record_widgets::RichEdit*>(o) != nullptr;
        case Kind::MaskEdit:
            return qobject_cast<const record_widgets::MaskEdit*>(o) != nullptr;
        case Kind::RadioGroup:
            return qobject_cast<const record_widgets::RadioGroup*>(o) != nullptr;
        case Kind::CheckBox:
            return qobject_cast<const record_widgets::CheckBox*>(o) != nullptr;
        case Kind::StringGrid:
            return qobject_cast<const record_widgets::StringGrid*>(o) != nullptr;
        case Kind::CheckGroup:
            return qobject_cast<const record_widgets::CheckGroup*>(o) != nullptr;
        case Kind::Other:
            // Other holds only for an object that matches none of the kinds above.
            return recordKindOf(o) == Kind::Other;
    }
    // Reached only with a value outside the enumerators.
    return false;
}

record::ComponentDirectory makeComponentDirectory(const std::vector<QObject*>& components) {
    record::ComponentDirectory dir;
    // A null entry is wrapped too; it has kind Other and an empty name, which find never matches.
    for (QObject* o : components) dir.add(std::make_unique<QtComponent>(o));
    return dir;
}

}  // namespace app
