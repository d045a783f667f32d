// The window's components as the filled-form record sees them: a name, a control kind and
// the value accessors of that kind. The Qt layer wraps its widgets in these; tests use
// plain objects.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app::record {

// The control classes that the record writes and reads. Other is every class it does not
// handle (panels, labels, menu items, ...), whose name can still be found.
enum class Kind {
    Edit,        // TEdit
    LookupEdit,  // LookupEdit, a StyledEdit too
    NumEdit,     // NumEdit
    StyledEdit,  // StyledEdit
    RichEdit,    // TRichEdit
    MaskEdit,    // MaskEdit
    RadioGroup,  // RadioGroup
    CheckBox,    // CheckBox
    StringGrid,  // StringGrid
    CheckGroup,  // CheckGroup
    Other,
};

// One component. Texts are Windows-1250 bytes. A component answers only the accessors of
// its kinds; the others keep these neutral defaults.
class RecordComponent {
  public:
    virtual ~RecordComponent() = default;

    virtual std::string name() const = 0;
    // The exact class: the load acts by it.
    virtual Kind kind() const = 0;
    // Whether the component is of that class or of one derived from it: the save walk asks
    // this, so a control of two kinds is written twice.
    virtual bool isA(Kind k) const { return k == kind(); }

    // Edit kinds and the rich-text field. A rich-text text may hold line breaks.
    virtual std::string text() const { return {}; }
    virtual void setText(const std::string&) {}
    virtual void appendText(const std::string& piece) { setText(text() + piece); }

    // Radio group: the selected item, -1 when none.
    virtual int itemIndex() const { return -1; }
    virtual void setItemIndex(int) {}

    // Check box.
    virtual bool checked() const { return false; }
    virtual void setChecked(bool) {}

    // String grid: column and row counts include the fixed header column and row.
    virtual int columnCount() const { return 0; }
    virtual int rowCount() const { return 0; }
    virtual std::string cell(int /*column*/, int /*row*/) const { return {}; }
    // A cell outside the grid is left alone.
    virtual void setCell(int /*column*/, int /*row*/, const std::string&) {}

    // Check group: an index outside the items is left alone.
    virtual int itemCount() const { return 0; }
    virtual bool itemChecked(int) const { return false; }
    virtual void setItemChecked(int, bool) {}
};

// The window's components in component order.
class ComponentDirectory {
  public:
    ComponentDirectory() = default;
    ComponentDirectory(ComponentDirectory&&) = default;
    ComponentDirectory& operator=(ComponentDirectory&&) = default;

    void add(std::unique_ptr<RecordComponent> component);
    std::size_t size() const { return components_.size(); }
    RecordComponent& at(std::size_t i) const { return *components_.at(i); }

    // The first component whose name equals 'name' with the case of A to Z ignored (other
    // letters compare exactly); none for an empty name or when nothing matches.
    RecordComponent* find(std::string_view name) const;

  private:
    std::vector<std::unique_ptr<RecordComponent>> components_;
};

// Name comparison of find(): bytes equal, or equal after folding A-Z to a-z.
bool namesEqual(std::string_view a, std::string_view b);

}  // namespace app::record
