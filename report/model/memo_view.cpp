/*
 * Implements the text object: rotation kept in 0 to 359, styles that copy colour, font and frame
 * from the report, the lines as CR LF text, a print-time save and restore of the lines, the
 * difference text and a property table ordered so that the memo's own settings override its style.
 */
#include "report/model/memo_view.h"

#include "report/model/detail.h"
#include "report/model/report.h"

namespace report {

const std::vector<std::string>& hAlignNames() {
    static const std::vector<std::string> names{"haLeft", "haRight", "haCenter", "haBlock"};
    return names;
}
const std::vector<std::string>& vAlignNames() {
    static const std::vector<std::string> names{"vaTop", "vaBottom", "vaCenter"};
    return names;
}

void CustomMemoView::setRotation(int degrees) {
    // The double modulo keeps negative angles in range: -90 % 360 is -90, plus 360 gives 270, and
    // 270 % 360 stays 270; 720 gives 0.
    rotation_ = ((degrees % 360) + 360) % 360;
}

void CustomMemoView::setStyle(const std::string& name) {
    // The name is kept even when there is no report or no style of that name, so the property
    // reads back as written; only a found style changes colour, font and frame.
    style_ = name;
    Report* r = report();
    if (!r) return;
    if (const ReportStyle* s = r->findStyle(name)) {
        color = s->color;
        setFont(s->font);
        frame = s->frame;
    }
}

std::string CustomMemoView::text() const {
    std::string s;
    for (const std::string& line : memo) {
        s += line;
        // Unlike joinLines, the last line gets CR LF too: lines a and b give a, CR LF, b, CR LF;
        // an empty memo gives an empty string.
        s += "\r\n";
    }
    return s;
}

void CustomMemoView::setText(std::string_view text) {
    memo = splitStoredLines(text);
    // A break at the very end closes the last line instead of opening a new one.
    if (!memo.empty() && memo.back().empty()) memo.pop_back();
}

double CustomMemoView::calcWidth() {
    return width();
}

void CustomMemoView::beginPrint() {
    Stretcheable::beginPrint();
    // endPrint copies this saved list back over memo, so whatever changes memo in between is
    // undone; an endPrint without a preceding beginPrint would copy back whatever savedText
    // already held.
    savedText = memo;
}

void CustomMemoView::endPrint() {
    Stretcheable::endPrint();
    memo = savedText;
}

std::string CustomMemoView::diffText(const Component& source) const {
    std::string out = baseDiffText(source);
    const auto* s = dynamic_cast<const CustomMemoView*>(&source);
    // A source of another class yields only the base text, with neither view nor memo fields.
    if (!s) return out;
    out += viewDiffText(*s);
    diff::boolPair(out, "AutoWidth", autoWidth, s->autoWidth);
    diff::floatPair(out, "CharSpacing", charSpacing, s->charSpacing);
    diff::floatPair(out, "GapX", gapX, s->gapX);
    diff::floatPair(out, "GapY", gapY, s->gapY);
    diff::intPair(out, "HAlign", static_cast<int>(hAlign), static_cast<int>(s->hAlign));
    diff::boolPair(out, "Highlight.Active", highlight.active, s->highlight.active);
    diff::floatPair(out, "LineSpacing", lineSpacing, s->lineSpacing);
    diff::pair(out, "x", joinLines(memo));  // always: the printed text
    diff::floatPair(out, "ParagraphGap", paragraphGap, s->paragraphGap);
    diff::intPair(out, "Rotation", rotation_, s->rotation_);
    diff::boolPair(out, "RTLReading", rtlReading, s->rtlReading);
    diff::boolPair(out, "Underlines", underlines, s->underlines);
    diff::intPair(out, "VAlign", static_cast<int>(vAlign), static_cast<int>(s->vAlign));
    diff::boolPair(out, "WordWrap", wordWrap, s->wordWrap);
    return out;
}

const PropertyList& CustomMemoView::properties() const {
    // The list is built on the first call and then shared by every object whose class does not
    // override properties().
    static const PropertyList list = [this] {
        using M = CustomMemoView;
        PropertyList l = Stretcheable::properties();
        l.push_back(prop::lines("Memo", &M::memo));
        l.push_back(prop::boolean("AllowExpressions", &M::allowExpressions, true));
        l.push_back(prop::text("ExpressionDelimiters", &M::expressionDelimiters));
        l.push_back(prop::boolean("AllowHTMLTags", &M::allowHTMLTags, false));
        l.push_back(prop::enumeration("HAlign", &M::hAlign, hAlignNames(), HAlign::haLeft));
        l.push_back(prop::enumeration("VAlign", &M::vAlign, vAlignNames(), VAlign::vaTop));
        l.push_back(prop::floating("GapX", &M::gapX));
        l.push_back(prop::floating("GapY", &M::gapY));
        l.push_back(prop::floating("LineSpacing", &M::lineSpacing));
        l.push_back(prop::floating("CharSpacing", &M::charSpacing));
        l.push_back(prop::floating("ParagraphGap", &M::paragraphGap));
        l.push_back(prop::boolean("WordWrap", &M::wordWrap, true));
        l.push_back(prop::boolean("WordBreak", &M::wordBreak, false));
        l.push_back(prop::boolean("AutoWidth", &M::autoWidth, false));
        // Rotation has no member pointer because rotation_ is private, so its getter and setter go
        // through rotation() and setRotation().
        Property rotation{"Rotation", PropKind::Integer, 0};
        rotation.getInt = [](const Persistent& o) {
            return std::int64_t{static_cast<const M&>(o).rotation()};
        };
        rotation.setInt = [](Persistent& o, std::int64_t v) {
            // The remainder is taken on the 64-bit value before the cast to int, so any stored
            // number fits; setRotation then turns negatives into 0 to 359.
            static_cast<M&>(o).setRotation(static_cast<int>(v % 360));
        };
        l.push_back(rotation);
        l.push_back(prop::boolean("RTLReading", &M::rtlReading, false));
        l.push_back(prop::boolean("Underlines", &M::underlines, false));
        l.push_back(prop::boolean("HideZeros", &M::hideZeros, false));
        l.push_back(prop::boolean("SuppressRepeated", &M::suppressRepeated, false));
        l.push_back(prop::object("DisplayFormat", &M::displayFormat));
        l.push_back(prop::object("Highlight", &M::highlight));
        Property style{"Style", PropKind::String};
        style.getText = [](const Persistent& o) { return static_cast<const M&>(o).style(); };
        style.setText = [](Persistent& o, const std::string& v) { static_cast<M&>(o).setStyle(v); };
        l.push_back(style);
        Property flowToRef = prop::text("FlowTo", &M::flowTo);
        // FlowTo is held as a plain string but marked Reference, the kind that names another
        // component.
        flowToRef.kind = PropKind::Reference;
        l.push_back(flowToRef);
        // The font comes after Style in the list, so like the moved properties it is read later
        // and overrides the style's font.
        l.push_back(fontProperty());
        l.push_back(parentFontProperty());
        // After Style, which copies a style's colour, font and frame: what the memo sets
        // itself must be read later so that it wins.
        detail::moveToEnd(l, {"Color", "BrushStyle", "Frame", "StretchMode"});
        return l;
    }();
    return list;
}

}  // namespace report
