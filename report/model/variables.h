// The report's named variables and its list of error texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/script/value.h"

namespace report {

struct Variable {
    std::string name;
    Value value;
};

// Ordered; names compared without regard to letter case.
class Variables {
  public:
    int indexOf(std::string_view name) const;  // -1 when absent
    Value value(std::string_view name) const;  // Null when absent
    // Adds the variable at the end when the name is absent.
    void setValue(std::string_view name, Value value);
    std::size_t size() const { return items_.size(); }
    const Variable& operator[](std::size_t i) const { return items_[i]; }
    Variable& operator[](std::size_t i) { return items_[i]; }
    const std::vector<Variable>& items() const { return items_; }
    void clear() { items_.clear(); }

  private:
    std::vector<Variable> items_;
};

// Error texts: kept sorted alphabetically with letter case ignored, duplicates
// (letter case ignored) dropped.
class ErrorList {
  public:
    void add(const std::string& text);
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }
    bool empty() const { return lines_.empty(); }
    std::size_t size() const { return lines_.size(); }
    const std::vector<std::string>& lines() const { return lines_; }
    void setLines(const std::vector<std::string>& lines);

  private:
    std::vector<std::string> lines_;
};

}  // namespace report
