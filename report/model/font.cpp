/*
 * Keeps a font's size as Height in pixels at 96 per inch and derives the point size from it; it
 * also defines the property tables of Font, Frame, Format and Highlight. setSize always writes a
 * negative height, while size() accepts either sign. Size is published but not stored, so text
 * keeps only Height, and reading Size rewrites Height.
 */
#include "report/model/font.h"

#include <cmath>
#include <cstdlib>

namespace report {
namespace {

// a * b / c rounded to the nearest whole number, halves away from zero.
int mulDiv(int a, int b, int c) {
    // The product is taken in long long so that a*b cannot overflow int; c must be positive.
    long long n = static_cast<long long>(a) * b;
    // mulDiv(13, 72, 96): n=936, (1872+96)/192 = 10, which rounds 9.75 up; for n=-936 the same
    // magnitude is negated to give -10.
    long long q = (std::llabs(n) * 2 + c) / (2LL * c);
    return static_cast<int>(n < 0 ? -q : q);
}

}  // namespace

int Font::size() const {
    // Height -16 gives mulDiv(16, 72, 96) = 12 points.
    return height < 0 ? mulDiv(-height, 72, 96) : mulDiv(height, 72, 96);
}

void Font::setSize(int points) {
    // setSize(10) gives mulDiv(10, 96, 72) = 13, so height -13; reading it back with size() gives
    // 10 again.
    height = -mulDiv(points, 96, 72);
}

bool Font::operator==(const Font& o) const {
    // Compares height rather than size(), so heights 13 and -13 differ even though both report 10
    // points.
    return name == o.name && height == o.height && color == o.color && style == o.style &&
           charset == o.charset;
}

const PropertyList& Font::properties() const {
    static const PropertyList list = [] {
        PropertyList l;
        l.push_back(prop::integer("Charset", &Font::charset, 1));
        l.push_back(prop::integer("Color", &Font::color, 0));
        l.push_back(prop::integer("Height", &Font::height, std::nullopt));
        l.push_back(prop::text("Name", &Font::name));
        Property size{"Size", PropKind::Integer};
        size.getInt = [](const Persistent& o) { return std::int64_t{static_cast<const Font&>(o).size()}; };
        size.setInt = [](Persistent& o, std::int64_t v) {
            static_cast<Font&>(o).setSize(static_cast<int>(v));
        };
        size.stored = [](const Persistent&) { return false; };  // the height says it all
        l.push_back(size);
        l.push_back(prop::set("Style", &Font::style));
        return l;
    }();
    return list;
}

const std::vector<std::string>& frameStyleNames() {
    static const std::vector<std::string> names{"fsSolid",   "fsDash",       "fsDot",
                                                "fsDashDot", "fsDashDotDot", "fsDouble"};
    return names;
}

const PropertyList& Frame::properties() const {
    static const PropertyList list = [] {
        PropertyList l;
        l.push_back(prop::set("Typ", &Frame::typ));
        l.push_back(prop::integer("Color", &Frame::color, 0));
        l.push_back(prop::enumeration("Style", &Frame::style, frameStyleNames(), FrameStyle::fsSolid));
        l.push_back(prop::floating("Width", &Frame::width));
        l.push_back(prop::boolean("DropShadow", &Frame::dropShadow, false));
        l.push_back(prop::integer("ShadowColor", &Frame::shadowColor, 0));
        l.push_back(prop::floating("ShadowWidth", &Frame::shadowWidth));
        return l;
    }();
    return list;
}

const PropertyList& Format::properties() const {
    // kinds is a static declared before list, so it is initialised first, and the capture-free
    // lambda can refer to it.
    static const std::vector<std::string> kinds{"fkText", "fkNumeric", "fkDateTime", "fkBoolean"};
    static const PropertyList list = [] {
        PropertyList l;
        l.push_back(prop::enumeration("Kind", &Format::kind, kinds, FormatKind::fkText));
        l.push_back(prop::text("FormatStr", &Format::formatStr));
        l.push_back(prop::text("DecimalSeparator", &Format::decimalSeparator));
        return l;
    }();
    return list;
}

const PropertyList& Highlight::properties() const {
    static const PropertyList list = [] {
        PropertyList l;
        l.push_back(prop::boolean("Active", &Highlight::active, false));
        l.push_back(prop::integer("Color", &Highlight::color, clNone));
        l.push_back(prop::text("Condition", &Highlight::condition));
        l.push_back(prop::object("Font", &Highlight::font));
        return l;
    }();
    return list;
}

}  // namespace report
