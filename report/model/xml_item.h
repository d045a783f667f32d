// Item trees: the text form in which report objects and prepared pages are kept.
// An item has a name, an attribute text of pairs ( name="value") and ordered children.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// Line feed, carriage return, '"', '&', '<' and '>' become "&#<code>;".
std::string escapeText(std::string_view s);
// The same, appended to out.
void appendEscaped(std::string& out, std::string_view s);
// Every "&#<digits>;" becomes the character of that code.
std::string unescapeText(std::string_view s);

class XMLItem {
  public:
    XMLItem() = default;
    XMLItem(const XMLItem&) = delete;  // children point at their parent
    XMLItem& operator=(const XMLItem&) = delete;

    std::string name;
    std::string text;  // attribute text: " a="1" b="2""

    XMLItem* parent() const { return parent_; }
    std::size_t count() const { return items_.size(); }
    XMLItem& operator[](std::size_t i) const { return *items_[i]; }
    XMLItem& add(std::string itemName = {});
    XMLItem* find(std::string_view itemName) const;  // first child of that name
    XMLItem& findOrAdd(std::string_view itemName);
    void clear() { items_.clear(); }
    // The unescaped value of the first pair with that name ("" when absent).
    std::string prop(std::string_view pairName) const;
    // Appends a pair (the value is escaped).
    void addProp(std::string_view pairName, std::string_view value);
    // Writes the item and its descendants: "<name text>" ... "</name>", or "<name text/>".
    void write(std::string& out) const;

  private:
    XMLItem* parent_ = nullptr;
    std::vector<std::unique_ptr<XMLItem>> items_;
};

class XMLDocument {
  public:
    static constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

    XMLItem& root() { return root_; }
    const XMLItem& root() const { return root_; }
    void clear() {
        root_.name.clear();
        root_.text.clear();
        root_.clear();
    }
    // The declaration, then the root and its descendants; no line breaks.
    std::string toText() const;
    void save(std::ostream& out) const;
    // Reads a text written by toText(). Throws ReportError for text it cannot parse.
    void loadFromText(std::string_view text);

  private:
    XMLItem root_;
};

}  // namespace report
