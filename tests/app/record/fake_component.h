// An in-memory component of any kind, standing for a window's control in record tests.
#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/record/record_component.h"

namespace app::record::testing {

// A component with no widget behind it. All of its state lives in plain members, and each getter
// returns what the matching setter or test helper last stored.
class FakeComponent : public RecordComponent {
  public:
    FakeComponent(std::string name, Kind kind, std::initializer_list<Kind> alsoA = {})
        : name_(std::move(name)), kind_(kind), alsoA_(alsoA) {}

    std::string name() const override { return name_; }
    Kind kind() const override { return kind_; }
    // The component is its own kind plus every kind in alsoA. This lets one fake act, for example,
    // as a lookup edit that is also a styled edit.
    bool isA(Kind k) const override { return k == kind_ || alsoA_.count(k) > 0; }

    std::string text() const override { return text_; }
    void setText(const std::string& t) override { text_ = t; }

    int itemIndex() const override { return itemIndex_; }
    void setItemIndex(int i) override { itemIndex_ = i; }

    bool checked() const override { return checked_; }
    void setChecked(bool c) override { checked_ = c; }

    int columnCount() const override { return columns_; }
    int rowCount() const override { return rows_; }
    // A cell that was never set reads as an empty string; cells_ holds only the cells that were
    // written.
    std::string cell(int c, int r) const override {
        auto it = cells_.find({c, r});
        return it == cells_.end() ? std::string() : it->second;
    }
    // setCell does not check the grid size, and setGridSize only changes the counts that are
    // reported.
    void setCell(int c, int r, const std::string& t) override { cells_[{c, r}] = t; }
    void setGridSize(int columns, int rows) {
        columns_ = columns;
        rows_ = rows;
    }

    int itemCount() const override { return static_cast<int>(items_.size()); }
    // at() throws std::out_of_range for an index outside the items, whereas setItemChecked ignores
    // such an index.
    bool itemChecked(int i) const override { return items_.at(static_cast<std::size_t>(i)); }
    void setItemChecked(int i, bool c) override {
        if (i >= 0 && i < itemCount()) items_[static_cast<std::size_t>(i)] = c;
    }
    void setItems(std::vector<bool> items) { items_ = std::move(items); }

    const std::map<std::pair<int, int>, std::string>& cells() const { return cells_; }

  private:
    std::string name_;
    Kind kind_;
    std::set<Kind> alsoA_;
    std::string text_;
    // Starts at -1, which the save walk writes as a "-1" value.
    int itemIndex_ = -1;
    bool checked_ = false;
    int columns_ = 0;
    int rows_ = 0;
    std::map<std::pair<int, int>, std::string> cells_;
    std::vector<bool> items_;
};

// Adds a fake component to a directory and returns it for setting up values.
inline FakeComponent& addFake(ComponentDirectory& dir, std::string name, Kind kind,
                              std::initializer_list<Kind> alsoA = {}) {
    // Ownership of the new component passes to the directory. The returned reference lets the
    // caller set values afterwards and stays usable while the directory holds the component.
    auto c = std::make_unique<FakeComponent>(std::move(name), kind, alsoA);
    FakeComponent& ref = *c;
    dir.add(std::move(c));
    return ref;
}

}  // namespace app::record::testing
