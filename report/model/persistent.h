// Published properties: every stored class lists its properties once, in declaration
// order, and the object text (xml_serializer.h) writes and reads objects through that list.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/ascii.h"

namespace report {

class Persistent;
class Component;

enum class PropKind {
    Integer,    // written in decimal
    Boolean,    // "True" / "False" (difference texts use "1" / "0"); both are read
    Enum,       // written by value name, read by name or number
    Set,        // bit sum
    Float,      // always written
    String,     // escaped; written when not empty
    Lines,      // written as "<Name>.Text", lines joined by CR LF
    Object,     // owned object: its properties follow "<Name>."
    Reference,  // another component, by name
};

struct Property {
    Property(std::string n, PropKind k, std::optional<std::int64_t> def = std::nullopt,
             const std::vector<std::string>* names = nullptr)
        : name(std::move(n)),
          lowerName(text::lowerAscii(name)),
          kind(k),
          defaultValue(def),
          enumNames(names) {}

    std::string name;
    std::string lowerName;  // for lookups, which ignore ASCII letter case
    PropKind kind = PropKind::Integer;
    // The declared default of an ordinal property; a property without one is always written.
    std::optional<std::int64_t> defaultValue;
    const std::vector<std::string>* enumNames = nullptr;

    std::function<std::int64_t(const Persistent&)> getInt;
    std::function<void(Persistent&, std::int64_t)> setInt;
    std::function<double(const Persistent&)> getFloat;
    std::function<void(Persistent&, double)> setFloat;
    // String, Reference and Lines (whole text) properties.
    std::function<std::string(const Persistent&)> getText;
    std::function<void(Persistent&, const std::string&)> setText;
    std::function<Persistent*(Persistent&)> object;
    std::function<const Persistent*(const Persistent&)> constObject;
    // Stored-condition; empty means always stored.
    std::function<bool(const Persistent&)> stored;
};

using PropertyList = std::vector<Property>;

// Base of everything that has published properties (components, fonts, frames, options).
class Persistent {
  public:
    virtual ~Persistent() = default;
    // The class's table of properties; it lives as long as the program (a static table),
    // which lets the direct copy remember what it found out about a table.
    virtual const PropertyList& properties() const = 0;
    virtual std::string className() const = 0;

    // Binary data a class keeps beside its properties (a picture's image), written last
    // as "PropData". Classes without such data keep the defaults.
    virtual bool hasPropData() const { return false; }
    virtual std::string propData() const { return {}; }
    virtual void setPropData(std::string_view /*bytes*/) {}
    // setPropData(source.propData()) for an object of the same class; a class may take the
    // data over without encoding and decoding it.
    virtual void copyPropDataFrom(const Persistent& source) { setPropData(source.propData()); }
    // The stored data as text writes it (hexadecimal digits) and reads it; a class may
    // keep the digits of data it writes again and again.
    virtual void appendPropDataHex(std::string& out) const;
    virtual void setPropDataHex(std::string_view hex);
    // True when other (of the same class) stores the same data.
    virtual bool samePropData(const Persistent& other) const { return propData() == other.propData(); }

    // The property of that name, ASCII letter case ignored; nullptr when there is none.
    const Property* findProperty(std::string_view name) const;

    // The object as a report node, or nullptr: reading text asks this for every pair,
    // where a dynamic_cast would cost more than setting the property.
    virtual Component* asComponent() { return nullptr; }
};

// Builders for property tables. C is the class that owns the member.
namespace prop {

template <class C, class T>
Property integer(std::string name, T C::*member, std::optional<std::int64_t> def) {
    Property p{std::move(name), PropKind::Integer, def};
    p.getInt = [member](const Persistent& o) {
        return static_cast<std::int64_t>(static_cast<const C&>(o).*member);
    };
    p.setInt = [member](Persistent& o, std::int64_t v) { static_cast<C&>(o).*member = static_cast<T>(v); };
    return p;
}

template <class C, class T>
Property set(std::string name, T C::*member, std::int64_t def = 0) {
    Property p = integer(std::move(name), member, def);
    p.kind = PropKind::Set;
    return p;
}

template <class C>
Property boolean(std::string name, bool C::*member, bool def) {
    Property p{std::move(name), PropKind::Boolean, def ? 1 : 0};
    p.getInt = [member](const Persistent& o) {
        return std::int64_t{static_cast<const C&>(o).*member ? 1 : 0};
    };
    p.setInt = [member](Persistent& o, std::int64_t v) { static_cast<C&>(o).*member = v != 0; };
    return p;
}

template <class C, class E>
Property enumeration(std::string name, E C::*member, const std::vector<std::string>& names, E def) {
    Property p{std::move(name), PropKind::Enum, static_cast<std::int64_t>(def), &names};
    p.getInt = [member](const Persistent& o) {
        return static_cast<std::int64_t>(static_cast<const C&>(o).*member);
    };
    p.setInt = [member](Persistent& o, std::int64_t v) { static_cast<C&>(o).*member = static_cast<E>(v); };
    return p;
}

template <class C>
Property floating(std::string name, double C::*member) {
    Property p{std::move(name), PropKind::Float};
    p.getFloat = [member](const Persistent& o) { return static_cast<const C&>(o).*member; };
    p.setFloat = [member](Persistent& o, double v) { static_cast<C&>(o).*member = v; };
    return p;
}

template <class C>
Property text(std::string name, std::string C::*member) {
    Property p{std::move(name), PropKind::String};
    p.getText = [member](const Persistent& o) { return static_cast<const C&>(o).*member; };
    p.setText = [member](Persistent& o, const std::string& v) { static_cast<C&>(o).*member = v; };
    return p;
}

template <class C>
Property lines(std::string name, std::vector<std::string> C::*member);

template <class C, class T>
Property object(std::string name, T C::*member) {
    Property p{std::move(name), PropKind::Object};
    p.object = [member](Persistent& o) -> Persistent* { return &(static_cast<C&>(o).*member); };
    p.constObject = [member](const Persistent& o) -> const Persistent* {
        return &(static_cast<const C&>(o).*member);
    };
    return p;
}

}  // namespace prop

// Text of a string list as stored: the lines joined by CR LF, without a final one.
std::string joinLines(const std::vector<std::string>& lines);
// The inverse of joinLines: splits at CR LF, CR or LF and keeps a trailing empty line,
// so that a stored list reads back with the same number of lines.
std::vector<std::string> splitStoredLines(std::string_view text);

template <class C>
Property prop::lines(std::string name, std::vector<std::string> C::*member) {
    Property p{std::move(name), PropKind::Lines};
    p.getText = [member](const Persistent& o) { return joinLines(static_cast<const C&>(o).*member); };
    p.setText = [member](Persistent& o, const std::string& v) {
        static_cast<C&>(o).*member = splitStoredLines(v);
    };
    return p;
}

}  // namespace report
