// Conversion between report objects and their text: the full property text, the reading
// of attribute text into an object, and the items of whole object trees.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/model/class_registry.h"
#include "report/model/component.h"
#include "report/model/stored_values.h"
#include "report/model/xml_item.h"

namespace report {

class XMLSerializer {
  public:
    // Pairs of every published property in declaration order whose value is stored:
    // ordinals when they differ from their default (all when includeDefaults), floats
    // always, texts when not empty (or includeDefaults), owned objects with "<Name>."
    // before their names, and last the binary data as "PropData".
    static std::string objToText(const Persistent& obj, bool includeDefaults);
    // Reads attribute text; a pair that fails is recorded in errors() and skipped.
    void textToObj(std::string_view text, Persistent& obj);
    // Sets one property; the name is in lower case and may be dotted ("frame.typ").
    void setProperty(Persistent& obj, std::string_view lowerName, std::string_view value);

    // Writes an object (and its children) into item: class name, the Name pair and the
    // full property text.
    void objToItem(const Component& obj, XMLItem& item, bool saveChildren, bool includeDefaults) const;
    // Reads an item's attributes into obj and creates its children from the child items.
    void itemToObj(const XMLItem& item, Component& obj);
    // Creates an object of the item's class (with its children) and attaches it to parent,
    // which owns it. nullptr, with an error recorded, for an unknown class.
    Component* createFromItem(const XMLItem& item, Component& parent);
    // The same for an object that has no parent; the caller owns it.
    std::unique_ptr<Component> createFromItem(const XMLItem& item);
    // Creates an object from a class name, a space and attribute text, attached to parent.
    Component* createFromText(std::string_view classAndText, Component& parent);
    std::unique_ptr<Component> createFromText(std::string_view classAndText);
    // The object that createFromItem makes from the item objToItem(obj, item, true, true)
    // writes, with the same errors, but made by copying the properties one by one in the
    // order of the text. Where a class would read a pair back into another property than
    // the one it was written from, the copy goes through the text after all.
    std::unique_ptr<Component> copyWithDefaults(const Component& obj);
    // Gives `to` the children that reading the child items of objToItem(from, item, true,
    // includeDefaults) into it would give it, made by copying pair by pair as above; the
    // errors are those reading would record. False when some class would have to go through
    // the text: to's children are then incomplete and to is to be thrown away.
    bool copyChildren(const Component& from, Component& to, bool includeDefaults);
    // The item objToItem writes for obj without its child objects: the Name pair, the
    // property text and, for a report, its variables and styles.
    void ownItem(const Component& obj, XMLItem& item, bool includeDefaults) const;

    const std::vector<std::string>& errors() const { return errors_; }
    void clearErrors() { errors_.clear(); }

  private:
    std::unique_ptr<Component> make(std::string_view className);
    void readReportItem(const XMLItem& item, Component& report);
    Component* copyNode(const Component& from, Component* parent, std::unique_ptr<Component>& top,
                        bool includeDefaults);
    void copyProperties(const Persistent& from, Persistent& to, std::string& name, const std::string& owner,
                        bool includeDefaults);
    std::vector<std::string> errors_;
};

// Calls fn(lower-case name, raw value) for each pair of attribute text: the name is the
// text before the next double quote without its last character ("="), trimmed; the value
// runs to the following double quote and is still escaped.
void forEachPair(std::string_view text, const std::function<void(const std::string&, std::string_view)>& fn);

}  // namespace report
