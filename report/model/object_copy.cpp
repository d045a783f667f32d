// Copying an object tree the way writing it with default values and reading the text back
// would, without the text: each property gets the value reading would give it, in the
// order of the text, through the same setters.
#include <cstring>
#include <map>
#include <utility>

#include "report/model/report.h"
#include "report/model/report_error.h"
#include "report/model/xml_serializer.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {

namespace {

// Thrown when some class cannot be copied pair by pair; the copy then goes through text.
struct ThroughText {};

bool plainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

bool numberLike(std::string_view s) {
    return s.empty() || (s[0] >= '0' && s[0] <= '9') || s[0] == '+' || s[0] == '-' ||
           static_cast<unsigned char>(s[0]) <= ' ' || static_cast<unsigned char>(s.back()) <= ' ';
}

// True when reading text finds every property of the list under the name writing gives it
// and every enumeration value under its own value name: then a pair read back sets the
// property it came from, with the value it had. Reading a component's text treats "name"
// and the one-letter names specially, and any object's "propdata".
bool checkList(const PropertyList& list, bool component) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Property& p = list[i];
        const std::string& n = p.lowerName;
        if (!plainName(n) || n == "propdata") return false;
        if (component && (n == "name" || n.size() == 1)) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (list[j].lowerName == n) return false;
        if (p.kind == PropKind::Enum && p.enumNames) {
            const auto& names = *p.enumNames;
            for (std::size_t k = 0; k < names.size(); ++k) {
                if (numberLike(names[k])) return false;
                for (std::size_t m = 0; m < k; ++m)
                    if (text::equalIgnoringCase(names[m], names[k])) return false;
            }
        }
    }
    return true;
}

bool regularList(const PropertyList& list, bool component) {
    // Property lists are static tables, one per class: their addresses identify them.
    thread_local std::map<std::pair<const PropertyList*, bool>, bool> known;
    auto [it, fresh] = known.try_emplace({&list, component}, false);
    if (fresh) it->second = checkList(list, component);
    return it->second;
}

}  // namespace

void XMLSerializer::copyProperties(const Persistent& from, Persistent& to, std::string& name,
                                   const std::string& owner, bool includeDefaults) {
    const PropertyList& list = from.properties();
    if (&list != &to.properties() || !regularList(list, to.asComponent() != nullptr)) throw ThroughText{};
    const std::size_t prefixLength = name.size();
    // The pair's name is put together only for an error: "<prefix><property><suffix>".
    auto record = [&](const std::exception& e, std::string_view property, std::string_view suffix = {}) {
        std::string pair = owner + "." + name;
        pair += property;
        pair += suffix;
        errors_.push_back(pair + ": " + e.what());
    };
    for (const Property& p : list) {
        // Values are taken (and stored-conditions asked) before anything is set, as writing
        // the whole text before reading it would.
        if (p.stored && !p.stored(from)) continue;
        switch (p.kind) {
            case PropKind::Integer:
            case PropKind::Set:
            case PropKind::Boolean:
            case PropKind::Enum: {
                std::int64_t v = p.getInt(from);
                if (!includeDefaults && p.defaultValue && v == *p.defaultValue) break;  // not written
                if (p.kind == PropKind::Boolean) v = v != 0 ? 1 : 0;  // written as True / False
                try {
                    // A number outside the value names is written as a number and refused.
                    if (p.kind == PropKind::Enum && p.enumNames &&
                        (v < 0 || static_cast<std::size_t>(v) >= p.enumNames->size()))
                        throw ReportError(text::cp1250("Érvénytelen tulajdonságérték: ") + std::to_string(v));
                    p.setInt(to, v);
                } catch (const std::exception& e) {
                    record(e, p.lowerName);
                }
                break;
            }
            case PropKind::Float: {
                const double v = p.getFloat(from);  // the shortest text reads back exactly
                try {
                    p.setFloat(to, v);
                } catch (const std::exception& e) {
                    record(e, p.lowerName);
                }
                break;
            }
            case PropKind::String:
            case PropKind::Reference:
            case PropKind::Lines: {
                const std::string v = p.getText(from);     // escaping is undone exactly
                if (v.empty() && !includeDefaults) break;  // not written
                try {
                    p.setText(to, v);
                } catch (const std::exception& e) {
                    record(e, p.lowerName, p.kind == PropKind::Lines ? ".text" : "");  // the pair's name
                }
                break;
            }
            case PropKind::Object:
                name += p.lowerName;
                name += '.';
                copyProperties(*p.constObject(from), *p.object(to), name, owner, includeDefaults);
                name.resize(prefixLength);
                break;
        }
    }
    if (from.hasPropData()) {
        try {
            to.copyPropDataFrom(from);
        } catch (const std::exception& e) {
            record(e, "propdata");
        }
    }
}

bool sameStoredValues(const Persistent& a, const Persistent& b) {
    const PropertyList& list = a.properties();
    if (&list != &b.properties() || a.className() != b.className()) return false;
    for (const Property& p : list) {
        const bool stored = !p.stored || p.stored(a);
        if (p.stored && p.stored(b) != stored) return false;
        if (!stored) continue;
        switch (p.kind) {
            case PropKind::Integer:
            case PropKind::Set:
            case PropKind::Boolean:
            case PropKind::Enum:
                if (p.getInt(a) != p.getInt(b)) return false;
                break;
            case PropKind::Float: {
                // The same bits: negative zero and zero are written differently.
                const double x = p.getFloat(a), y = p.getFloat(b);
                if (std::memcmp(&x, &y, sizeof x) != 0) return false;
                break;
            }
            case PropKind::String:
            case PropKind::Reference:
            case PropKind::Lines:
                if (p.getText(a) != p.getText(b)) return false;
                break;
            case PropKind::Object:
                if (!sameStoredValues(*p.constObject(a), *p.constObject(b))) return false;
                break;
        }
    }
    if (a.hasPropData() != b.hasPropData()) return false;
    return !a.hasPropData() || a.samePropData(b);
}

Component* XMLSerializer::copyNode(const Component& from, Component* parent, std::unique_ptr<Component>& top,
                                   bool includeDefaults) {
    // A report writes its variables and styles as items of their own: through text.
    if (from.isReport()) throw ThroughText{};
    auto made = make(from.className());
    if (!made) return nullptr;
    if (made->isReport()) throw ThroughText{};
    Component* c = made.get();
    if (parent)
        parent->adopt(std::move(made));
    else
        top = std::move(made);
    c->readingText = true;
    try {
        c->setName(from.name());
    } catch (const std::exception& e) {
        errors_.push_back(c->className() + ".name: " + e.what());
    }
    std::string name;
    copyProperties(from, *c, name, c->className(), includeDefaults);
    c->readingText = false;
    for (const Component* child : from.objects()) copyNode(*child, c, top, includeDefaults);
    c->loaded();
    return c;
}

std::unique_ptr<Component> XMLSerializer::copyWithDefaults(const Component& obj) {
    const std::size_t errorCount = errors_.size();
    try {
        std::unique_ptr<Component> top;
        copyNode(obj, nullptr, top, true);
        return top;
    } catch (const ThroughText&) {
        errors_.resize(errorCount);
        XMLItem item;
        objToItem(obj, item, true, true);
        return createFromItem(item);
    }
}

bool XMLSerializer::copyChildren(const Component& from, Component& to, bool includeDefaults) {
    try {
        std::unique_ptr<Component> unused;
        for (const Component* child : from.objects()) copyNode(*child, &to, unused, includeDefaults);
        return true;
    } catch (const ThroughText&) {
        return false;
    }
}

}  // namespace report
