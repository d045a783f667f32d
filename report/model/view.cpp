/*
 * Provides the views' enumeration name tables, the print-time save and restore of TagStr and URL,
 * the difference text and the published property lists. Each name table lists its names in the
 * same order as the enumerators in view.h. Property lists are built once per class in
 * function-local statics. View appends its entries to a copy of ReportComponent's list, and
 * Stretcheable appends StretchMode to a copy of View's.
 */
#include "report/model/view.h"

#include <algorithm>

#include "report/model/detail.h"

namespace report {

const std::vector<std::string>& alignNames() {
    static const std::vector<std::string> names{"baNone",   "baLeft",  "baRight",
                                                "baCenter", "baWidth", "baBottom"};
    return names;
}
const std::vector<std::string>& brushStyleNames() {
    static const std::vector<std::string> names{"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                                "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
    return names;
}
const std::vector<std::string>& shiftModeNames() {
    static const std::vector<std::string> names{"smDontShift", "smAlways", "smWhenOverlapped"};
    return names;
}
const std::vector<std::string>& stretchModeNames() {
    static const std::vector<std::string> names{"smDontStretch", "smActualHeight", "smMaxHeight"};
    return names;
}

void View::beginPrint() {
    ReportComponent::beginPrint();
    // These are saved after the base step, and endPrint restores them after its own base step, so
    // a change made to TagStr or URL while printing does not outlast the print.
    savedTagStr_ = tagStr;
    savedUrl_ = url;
}

void View::endPrint() {
    ReportComponent::endPrint();
    tagStr = savedTagStr_;
    url = savedUrl_;
}

// Appends one pair per property through the diff helpers, comparing enumerations by their numeric
// value; DataField, DataSetName, ShiftMode and the two script names get no pair here.
std::string View::viewDiffText(const View& s) const {
    std::string out;
    diff::intPair(out, "BrushStyle", static_cast<int>(brushStyle), static_cast<int>(s.brushStyle));
    diff::intPair(out, "Align", static_cast<int>(align), static_cast<int>(s.align));
    diff::intPair(out, "Color", color, s.color);
    diff::intPair(out, "Frame.Color", frame.color, s.frame.color);
    diff::boolPair(out, "Frame.DropShadow", frame.dropShadow, s.frame.dropShadow);
    diff::intPair(out, "Frame.ShadowColor", frame.shadowColor, s.frame.shadowColor);
    diff::floatPair(out, "Frame.ShadowWidth", frame.shadowWidth, s.frame.shadowWidth);
    diff::intPair(out, "Frame.Style", static_cast<int>(frame.style), static_cast<int>(s.frame.style));
    diff::intPair(out, "Frame.Typ", frame.typ, s.frame.typ);
    diff::floatPair(out, "Frame.Width", frame.width, s.frame.width);
    diff::intPair(out, "Cursor", cursor, s.cursor);
    diff::boolPair(out, "Printable", printable, s.printable);
    diff::textPair(out, "TagStr", tagStr, s.tagStr);
    diff::textPair(out, "URL", url, s.url);
    return out;
}

std::string View::diffText(const Component& source) const {
    std::string out = baseDiffText(source);
    // A source of another class gets only the base pairs, since the view pairs need a View on both
    // sides.
    if (auto* s = dynamic_cast<const View*>(&source)) out += viewDiffText(*s);
    return out;
}

namespace detail {

// The view's published properties; lines publish neither Color nor BrushStyle, pictures
// no Color (their fill is always white).
PropertyList viewProperties(const PropertyList& base, bool brushStyle, bool color) {
    // The result starts with the base entries, then the view's entries in this order; each value
    // given after the member matches that member's initial value in view.h.
    PropertyList l = base;
    l.push_back(prop::enumeration("Align", &View::align, alignNames(), Align::baNone));
    if (brushStyle)
        l.push_back(
            prop::enumeration("BrushStyle", &View::brushStyle, brushStyleNames(), BrushStyle::bsSolid));
    if (color) l.push_back(prop::integer("Color", &View::color, clNone));
    l.push_back(prop::integer("Cursor", &View::cursor, 0));
    l.push_back(prop::text("DataField", &View::dataField));
    l.push_back(prop::text("DataSetName", &View::dataSetName));
    l.push_back(prop::object("Frame", &View::frame));
    l.push_back(prop::boolean("Printable", &View::printable, true));
    l.push_back(prop::enumeration("ShiftMode", &View::shiftMode, shiftModeNames(), ShiftMode::smAlways));
    l.push_back(prop::text("TagStr", &View::tagStr));
    l.push_back(prop::text("URL", &View::url));
    l.push_back(prop::text("OnAfterData", &View::onAfterData));
    l.push_back(prop::text("OnPreviewClick", &View::onPreviewClick));
    return l;
}

// Each listed name that is found moves to the end, in the order given, and absent names are
// skipped; for example, with names A, B and list A, X, B, moving A gives X, B, A and moving B
// gives X, A, B.
void moveToEnd(PropertyList& list, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        auto it =
            std::find_if(list.begin(), list.end(), [name](const Property& p) { return p.name == name; });
        if (it == list.end()) continue;
        Property p = std::move(*it);
        list.erase(it);
        list.push_back(std::move(p));
    }
}

}  // namespace detail

const PropertyList& View::properties() const {
    // Built on the first call and shared by every caller after it, so
    // ReportComponent::properties() is read only once.
    static const PropertyList list = detail::viewProperties(ReportComponent::properties(), true, true);
    return list;
}

const PropertyList& Stretcheable::properties() const {
    // The immediately called lambda copies View's list, so this list is View's entries followed by
    // StretchMode, built once on the first call.
    static const PropertyList list = [this] {
        PropertyList l = View::properties();
        l.push_back(prop::enumeration("StretchMode", &Stretcheable::stretchMode, stretchModeNames(),
                                      StretchMode::smDontStretch));
        return l;
    }();
    return list;
}

}  // namespace report
