/*
 * Gives line objects their difference text and a property table built once, from the shared view
 * properties plus the stretch mode and the diagonal flag.
 */
#include "report/model/line_view.h"

#include "report/model/detail.h"

namespace report {

std::string CustomLineView::diffText(const Component& source) const {
    std::string out = baseDiffText(source);
    // View fields are compared only when the source is a view; for any other source only the base
    // text is returned.
    if (auto* s = dynamic_cast<const View*>(&source)) out += viewDiffText(*s);
    return out;
}

const PropertyList& CustomLineView::properties() const {
    static const PropertyList list = [this] {
        PropertyList l = detail::viewProperties(ReportComponent::properties(), false, false);
        l.push_back(prop::enumeration("StretchMode", &Stretcheable::stretchMode, stretchModeNames(),
                                      StretchMode::smDontStretch));
        l.push_back(prop::boolean("Diagonal", &CustomLineView::diagonal, false));
        return l;
    }();
    return list;
}

}  // namespace report
