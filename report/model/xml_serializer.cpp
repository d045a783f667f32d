/*
 * Converts report objects to attribute text and item trees, and reads them back. Writing runs
 * objToItem, then ownItem, then objToText, then writeProperties, which walks each object's
 * property list and appends name="value" pairs. It recurses into owned objects under a dotted
 * prefix, and a report also gets variables and styles child items. Reading runs itemToObj, then
 * textToObj, then forEachPair, then setProperty, which maps each lower-cased name to a geometry
 * letter, Name, PropData or a property, descending through dots. Reading failures are collected in
 * errors_ instead of stopping the load, and loaded() runs on an object only after all its children
 * are created.
 */
#include "report/model/xml_serializer.h"

#include <charconv>
#include <sstream>

#include "report/model/memo_view.h"
#include "report/model/picture_view.h"
#include "report/model/report.h"
#include "report/model/report_error.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {

namespace {

// Appends one pair: a leading space, the name, = and the escaped value in quotes. Name Left with
// value 12 gives ` Left="12"`, and that leading space is what separates consecutive pairs.
void writePair(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendEscaped(out, value);
    out += '"';
}

// name holds the prefix of the owning properties ("Frame.") on entry and again on return;
// it is reused for every pair so that writing does not build a string per property.
void writeProperties(const Persistent& obj, std::string& name, bool includeDefaults, std::string& out) {
    // Each property cuts the shared buffer back to this length before adding its own name, so
    // nested objects can lengthen the buffer without disturbing later siblings.
    const std::size_t prefixLength = name.size();
    for (const Property& p : obj.properties()) {
        // A property whose stored predicate returns false is skipped entirely, whether or not it
        // holds its default.
        if (p.stored && !p.stored(obj)) continue;
        name.resize(prefixLength);
        name += p.name;
        switch (p.kind) {
            case PropKind::Integer:
            case PropKind::Boolean:
            case PropKind::Set:
            case PropKind::Enum: {
                const std::int64_t v = p.getInt(obj);
                // Ordinals equal to the declared default are left out unless includeDefaults is
                // set; a property without a defaultValue is always written.
                if (!includeDefaults && p.defaultValue && v == *p.defaultValue) break;
                // Booleans become True or False, and enums with an in-range index become their
                // name. Everything else, including an enum value outside enumNames, is written as
                // a decimal number.
                if (p.kind == PropKind::Boolean)
                    writePair(out, name, v != 0 ? "True" : "False");
                else if (p.kind == PropKind::Enum && p.enumNames && v >= 0 &&
                         static_cast<std::size_t>(v) < p.enumNames->size())
                    writePair(out, name, (*p.enumNames)[static_cast<std::size_t>(v)]);
                else
                    writePair(out, name, std::to_string(v));
                break;
            }
            case PropKind::Float: {
                char buf[32];
                // formatFloat fills buf and returns the end pointer, so the difference is the text
                // length; floats are written whatever their value.
                writePair(out, name, std::string_view(buf, formatFloat(buf, p.getFloat(obj)) - buf));
                break;
            }
            case PropKind::String:
            case PropKind::Reference: {
                const std::string v = p.getText(obj);
                // Empty texts are omitted unless includeDefaults; on reading, an omitted pair
                // simply leaves the property as the new object had it.
                if (!v.empty() || includeDefaults) writePair(out, name, v);
                break;
            }
            case PropKind::Lines: {
                const std::string v = p.getText(obj);
                // Lines are written as "<Name>.Text", the dotted form that setProperty accepts for
                // a Lines property.
                name += ".Text";
                if (!v.empty() || includeDefaults) writePair(out, name, v);
                break;
            }
            case PropKind::Object:
                // The owned object's pairs get "<Name>." in front. The recursive call hands the
                // buffer back at that longer prefix, and the next iteration's resize cuts it back.
                name += '.';
                writeProperties(*p.constObject(obj), name, includeDefaults, out);
                break;
        }
    }
    // Restored to the owning prefix so a nested object's binary data comes out as, for example,
    // Frame.PropData.
    name.resize(prefixLength);
    if (obj.hasPropData()) {
        // Hexadecimal digits never need escaping: they go straight into the text.
        out += ' ';
        out += name;
        out += "PropData=\"";
        obj.appendPropDataHex(out);
        out += '"';
    }
}

// Convenience overload: copies the prefix into a buffer that the recursive writer can reuse.
void writeProperties(const Persistent& obj, std::string_view prefix, bool includeDefaults, std::string& out) {
    std::string name(prefix);
    writeProperties(obj, name, includeDefaults, out);
}

// Report values kept as variables: the value as text and its kind.
enum ValueKind { vkUnassigned, vkNull, vkString, vkInteger, vkFloat, vkDateTime, vkBoolean };

// Text for a variable's Value attribute. Unassigned and Null both give empty text, so only the
// Type attribute tells them apart; dates store their day count as a float, and booleans store 1 or
// 0.
std::string valueText(const Value& v) {
    struct Visitor {
        std::string operator()(const Unassigned&) const { return {}; }
        std::string operator()(const Null&) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return storedFloat(d); }
        std::string operator()(const DateTime& d) const { return storedFloat(d.days); }
        std::string operator()(bool b) const { return b ? "1" : "0"; }
    };
    return std::visit(Visitor{}, v);
}

// Type is written as value.index(), so it round-trips only while ValueKind lists the kinds in the
// order of Value's alternatives. Unknown numbers fall to the default case and keep the text as a
// string, just like vkString.
Value valueFromText(int kind, const std::string& s) {
    switch (kind) {
        case vkUnassigned:
            return Unassigned{};
        case vkNull:
            return Null{};
        case vkInteger:
            return parseInteger(s);
        case vkFloat:
            return parseFloat(s);
        case vkDateTime:
            return DateTime{parseFloat(s)};
        case vkBoolean:
            // Any nonzero integer text reads as true.
            return parseInteger(s) != 0;
        default:
            return s;
    }
}

}  // namespace

// Scans quote to quote. For ` Left="12" Name="a"`, the first quote is at 6, so the name part is "
// Left=" and, without the "=" and after trimming and lowering, becomes "left"; the value runs from
// 7 to the quote at 9, giving "12", and the scan resumes at 10. Values therefore must not hold a
// raw double quote.
void forEachPair(std::string_view text, const std::function<void(const std::string&, std::string_view)>& fn) {
    std::size_t pos = 0;
    std::string name;  // reused for every pair
    for (;;) {
        const std::size_t open = text.find('"', pos);
        if (open == std::string_view::npos) return;
        std::string_view namePart = text.substr(pos, open - pos);
        if (!namePart.empty()) namePart.remove_suffix(1);  // the "="
        std::size_t close = text.find('"', open + 1);
        // An unterminated value runs to the end of the text, and the loop stops after reporting
        // it.
        if (close == std::string_view::npos) close = text.size();
        name.assign(text::trimmed(namePart));
        for (char& c : name) c = text::lowerAscii(c);
        fn(name, text.substr(open + 1, close - open - 1));
        if (close >= text.size()) return;
        pos = close + 1;
    }
}

// --- writing -------------------------------------------------------------------------------

std::string XMLSerializer::objToText(const Persistent& obj, bool includeDefaults) {
    std::string out;
    // An empty prefix gives top-level names. The result starts with a space whenever it holds any
    // pair.
    writeProperties(obj, std::string_view{}, includeDefaults, out);
    return out;
}

// Without children, the item is filled as ownItem fills it, except that a report's variables and
// styles are not added. With children, ownItem writes the object and every child becomes a nested
// item, recursively, always with its own children.
void XMLSerializer::objToItem(const Component& obj, XMLItem& item, bool saveChildren,
                              bool includeDefaults) const {
    if (!saveChildren) {
        item.name = obj.className();
        item.text.clear();
        writePair(item.text, "Name", obj.name());
        item.text += objToText(obj, includeDefaults);
        return;
    }
    ownItem(obj, item, includeDefaults);
    for (const Component* child : obj.objects()) objToItem(*child, item.add(), true, includeDefaults);
}

void XMLSerializer::ownItem(const Component& obj, XMLItem& item, bool includeDefaults) const {
    item.name = obj.className();
    item.text.clear();
    // Name comes first and is read back through setName rather than the property list.
    writePair(item.text, "Name", obj.name());
    item.text += objToText(obj, includeDefaults);
    if (auto* r = dynamic_cast<const Report*>(&obj)) {
        // Variables and styles travel with the report as two items of their own.
        if (r->variables.size() > 0) {
            // Each variable is one "item" with Name, Value and Type; readReportItem reads them
            // back through valueFromText.
            XMLItem& vars = item.add("variables");
            for (const Variable& v : r->variables.items()) {
                XMLItem& it = vars.add("item");
                it.addProp("Name", v.name);
                it.addProp("Value", valueText(v.value));
                it.addProp("Type", std::to_string(v.value.index()));
            }
        }
        if (!r->styles.empty()) {
            XMLItem& styles = item.add("styles");
            for (const ReportStyle& s : r->styles) {
                XMLItem& it = styles.add("item");
                it.addProp("Name", s.name);
                it.addProp("Color", std::to_string(s.color));
                // Written with defaults so that every style item is complete. The Font. and Frame.
                // prefixes are what readReportItem strips before setting the nested properties.
                writeProperties(s.font, "Font.", true, it.text);
                writeProperties(s.frame, "Frame.", true, it.text);
            }
        }
    }
}

// --- reading -------------------------------------------------------------------------------

void XMLSerializer::setProperty(Persistent& obj, std::string_view lowerName, std::string_view raw) {
    // Unescaped once here. For dotted names the raw text is passed on, so the nested call
    // unescapes it only once as well.
    const std::string value = unescapeText(raw);
    if (Component* c = obj.asComponent()) {
        // The single letters h, l, t and w set geometry directly, and x sets a memo's lines. Any
        // other letter, or x on a non-memo, falls through to the property lookup.
        if (lowerName.size() == 1) {
            switch (lowerName[0]) {
                case 'h':
                    c->setHeight(parseFloat(value));
                    return;
                case 'l':
                    c->setLeft(parseFloat(value));
                    return;
                case 't':
                    c->setTop(parseFloat(value));
                    return;
                case 'w':
                    c->setWidth(parseFloat(value));
                    return;
                case 'x':
                    if (auto* memo = dynamic_cast<CustomMemoView*>(c)) {
                        memo->memo = splitStoredLines(value);
                        return;
                    }
                    break;
                default:
                    break;
            }
        }
        if (lowerName == "name") {
            c->setName(value);
            return;
        }
    }
    // Accepted on any Persistent, so "frame.propdata" arrives here as "propdata" through the
    // nested call.
    if (lowerName == "propdata") {
        obj.setPropDataHex(value);
        return;
    }
    const std::size_t dot = lowerName.find('.');
    // Only the part before the first dot is looked up; with no dot, substr(0, npos) is the whole
    // name. An unknown name throws, and textToObj records that as an error.
    const Property* p = obj.findProperty(lowerName.substr(0, dot));
    if (!p) throw ReportError(text::cp1250("Ismeretlen tulajdonság: ") + "'" + std::string(lowerName) + "'");
    if (dot != std::string_view::npos) {
        const std::string_view rest = lowerName.substr(dot + 1);
        if (p->kind == PropKind::Object) {
            setProperty(*p->object(obj), rest, raw);
            return;
        }
        // The ".text" suffix on a Lines property is the form writeProperties produces; any other
        // suffix on a non-object property is rejected.
        if (p->kind == PropKind::Lines && rest == "text") {
            p->setText(obj, value);
            return;
        }
        throw ReportError(text::cp1250("Ismeretlen tulajdonság: ") + "'" + std::string(lowerName) + "'");
    }
    switch (p->kind) {
        case PropKind::Integer:
        case PropKind::Set:
            p->setInt(obj, parseInteger(value));
            return;
        case PropKind::Boolean: {
            // Accepts true or false in any case; otherwise the text must be an integer, and
            // nonzero means true.
            const std::string v = text::lowerAscii(text::trimmed(value));
            if (v == "true")
                p->setInt(obj, 1);
            else if (v == "false")
                p->setInt(obj, 0);
            else
                p->setInt(obj, parseInteger(v) != 0);
            return;
        }
        // Matched by name first, ignoring case, so the name at index 2 sets 2. Otherwise the text
        // is parsed as a number, which must be a valid index when names are known; without
        // enumNames any integer is taken.
        case PropKind::Enum: {
            const std::string v(text::trimmed(value));
            if (p->enumNames) {
                for (std::size_t i = 0; i < p->enumNames->size(); ++i) {
                    if (text::equalIgnoringCase((*p->enumNames)[i], v)) {
                        p->setInt(obj, static_cast<std::int64_t>(i));
                        return;
                    }
                }
            }
            const std::int64_t n = parseInteger(v);
            if (p->enumNames && (n < 0 || static_cast<std::size_t>(n) >= p->enumNames->size()))
                throw ReportError(text::cp1250("Érvénytelen tulajdonságérték: ") + v);
            p->setInt(obj, n);
            return;
        }
        case PropKind::Float:
            p->setFloat(obj, parseFloat(value));
            return;
        case PropKind::String:
        case PropKind::Reference:
        case PropKind::Lines:
            p->setText(obj, value);
            return;
        // An owned object cannot be set as a whole, only through a dotted name.
        case PropKind::Object:
            throw ReportError(text::cp1250("Érvénytelen tulajdonság: ") + "'" + std::string(lowerName) + "'");
    }
}

void XMLSerializer::textToObj(std::string_view text, Persistent& obj) {
    // Each pair is applied on its own. A failure becomes "Class.name: message" in errors_, and the
    // remaining pairs are still read.
    forEachPair(text, [&](const std::string& name, std::string_view raw) {
        try {
            setProperty(obj, name, raw);
        } catch (const std::exception& e) {
            errors_.push_back(obj.className() + "." + name + ": " + e.what());
        }
    });
}

// Called only for a report's variables or styles child, so the cast holds. Any item not named
// variables is read as styles.
void XMLSerializer::readReportItem(const XMLItem& item, Component& obj) {
    auto& r = static_cast<Report&>(obj);
    if (item.name == "variables") {
        for (std::size_t i = 0; i < item.count(); ++i) {
            const XMLItem& it = item[i];
            try {
                r.variables.setValue(
                    it.prop("Name"),
                    valueFromText(static_cast<int>(parseInteger(it.prop("Type"))), it.prop("Value")));
            } catch (const std::exception& e) {
                errors_.push_back(std::string("Variables: ") + e.what());
            }
        }
        return;
    }
    for (std::size_t i = 0; i < item.count(); ++i) {
        ReportStyle style;
        // Each style item makes a new style that is appended. Pairs other than name, color, font.*
        // and frame.* are ignored without an error.
        forEachPair(item[i].text, [&](const std::string& name, std::string_view raw) {
            try {
                if (name == "name")
                    style.name = unescapeText(raw);
                else if (name == "color")
                    style.color = parseInteger(unescapeText(raw));
                else if (name.rfind("font.", 0) == 0)
                    setProperty(style.font, std::string_view(name).substr(5), raw);
                else if (name.rfind("frame.", 0) == 0)
                    setProperty(style.frame, std::string_view(name).substr(6), raw);
            } catch (const std::exception& e) {
                errors_.push_back("Style." + name + ": " + e.what());
            }
        });
        r.styles.push_back(std::move(style));
    }
}

void XMLSerializer::itemToObj(const XMLItem& item, Component& obj) {
    // readingText is set only while the object's own pairs are applied, not while its children are
    // created.
    obj.readingText = true;
    textToObj(item.text, obj);
    obj.readingText = false;
    const bool isReport = dynamic_cast<Report*>(&obj) != nullptr;
    for (std::size_t i = 0; i < item.count(); ++i) {
        const XMLItem& child = item[i];
        // A report's variables and styles items are not components, so they must not reach
        // createFromItem.
        if (isReport && (child.name == "variables" || child.name == "styles"))
            readReportItem(child, obj);
        else
            createFromItem(child, obj);
    }
    // Runs after every child has been created and has run its own loaded(), so the object sees its
    // complete subtree.
    obj.loaded();
}

std::unique_ptr<Component> XMLSerializer::make(std::string_view className) {
    auto c = createComponent(className);
    // An unknown class gives nullptr and one error, and callers then skip the item with its whole
    // subtree.
    if (!c) errors_.push_back("Unknown class " + std::string(className));
    return c;
}

Component* XMLSerializer::createFromItem(const XMLItem& item, Component& parent) {
    auto c = make(item.name);
    if (!c) return nullptr;
    // Adopted before reading, so the object already sits in its parent while its pairs and
    // children are applied.
    Component* raw = parent.adopt(std::move(c));
    itemToObj(item, *raw);
    return raw;
}

std::unique_ptr<Component> XMLSerializer::createFromItem(const XMLItem& item) {
    auto c = make(item.name);
    if (c) itemToObj(item, *c);
    return c;
}

namespace {
// Splits at the first space, so 'Cls Left="1"' gives "Cls" and 'Left="1"'. Text without a space is
// a class name with empty attribute text.
std::pair<std::string_view, std::string_view> splitClass(std::string_view classAndText) {
    const std::size_t space = classAndText.find(' ');
    if (space == std::string_view::npos) return {classAndText, {}};
    return {classAndText.substr(0, space), classAndText.substr(space + 1)};
}
}  // namespace

// Like createFromItem, but from attribute text only, so no children are created. readingText and
// loaded() follow the same order as in itemToObj.
Component* XMLSerializer::createFromText(std::string_view classAndText, Component& parent) {
    auto [cls, text] = splitClass(classAndText);
    auto c = make(cls);
    if (!c) return nullptr;
    Component* raw = parent.adopt(std::move(c));
    raw->readingText = true;
    textToObj(text, *raw);
    raw->readingText = false;
    raw->loaded();
    return raw;
}

std::unique_ptr<Component> XMLSerializer::createFromText(std::string_view classAndText) {
    auto [cls, text] = splitClass(classAndText);
    auto c = make(cls);
    if (!c) return nullptr;
    c->readingText = true;
    textToObj(text, *c);
    c->readingText = false;
    c->loaded();
    return c;
}

// --- the text form of components ----------------------------------------------------------
// Component's text members, defined here so that the model's lower files need not know
// the serializer.

std::string Component::saveToText(bool saveChildren, bool saveDefaultValues) const {
    XMLDocument doc;
    // The document root itself receives this component's class name and pairs, with children as
    // nested items.
    XMLSerializer().objToItem(*this, doc.root(), saveChildren, saveDefaultValues);
    return doc.toText();
}

std::vector<std::string> Component::loadFromStream(std::istream& in) {
    std::ostringstream buffer;
    // Reads the whole stream into memory before parsing.
    buffer << in.rdbuf();
    return loadFromText(buffer.str());
}

std::vector<std::string> Component::loadFromText(std::string_view text) {
    XMLDocument doc;
    doc.loadFromText(text);
    return loadFromItem(doc.root());
}

std::vector<std::string> Component::loadFromItem(const XMLItem& item) {
    // Cleared first so the loaded tree replaces the current one. The read's errors are returned,
    // not thrown, and an empty vector means every pair and class was read.
    clear();
    XMLSerializer serializer;
    serializer.itemToObj(item, *this);
    return serializer.errors();
}

}  // namespace report
