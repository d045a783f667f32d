/*
 * Keeps a Picture inside a report view and reacts to its changes. The constructor binds the
 * picture's onChange to pictureChanged, which flags imageReplaced and, with AutoSize on, sizes the
 * view to the image. diffText uses that flag to decide whether the image's stored data goes into
 * the diff, and properties places the picture among the view's own stored settings.
 */
#include "report/model/picture_view.h"

#include "report/model/detail.h"
#include "text/ascii.h"

namespace report {

namespace {}  // namespace

PictureView::PictureView() {
    initNameStem();
    color = clWhite;
    // Picture's copy assignment leaves onChange alone, so this binding to the view survives
    // setPicture.
    picture_.onChange = [this] { pictureChanged(); };
}

void PictureView::setPicture(const Picture& p) {
    picture_ = p;
}  // runs pictureChanged

void PictureView::setAutoSize(bool v) {
    autoSize_ = v;
}

void PictureView::pictureChanged() {
    imageReplaced = true;
    // An empty picture, as after clear, keeps the current size; a 120 by 80 image with AutoSize on
    // makes the view 120 by 80.
    if (autoSize_ && !picture_.empty()) {
        setWidth(picture_.width());
        setHeight(picture_.height());
    }
}

std::string PictureView::diffText(const Component& source) const {
    std::string out;
    // Only a replaced image adds its stored data, as hexadecimal digits, before the base
    // differences.
    if (imageReplaced) diff::pair(out, "Picture.PropData", text::toHex(picture_.propData()));
    out += baseDiffText(source);
    return out;
}

const PropertyList& PictureView::properties() const {
    static const PropertyList list = [this] {
        PropertyList l = detail::viewProperties(ReportComponent::properties(), true, false);
        Property autoSize{"AutoSize", PropKind::Boolean, 0};
        autoSize.getInt = [](const Persistent& o) {
            return std::int64_t{static_cast<const PictureView&>(o).autoSize()};
        };
        autoSize.setInt = [](Persistent& o, std::int64_t v) {
            static_cast<PictureView&>(o).setAutoSize(v != 0);
        };
        l.push_back(autoSize);
        // Right after AutoSize, so that AutoSize is already known when the image arrives.
        Property picture{"Picture", PropKind::Object};
        picture.object = [](Persistent& o) -> Persistent* { return &static_cast<PictureView&>(o).picture(); };
        picture.constObject = [](const Persistent& o) -> const Persistent* {
            return &static_cast<const PictureView&>(o).picture();
        };
        l.push_back(picture);
        l.push_back(prop::boolean("Stretched", &PictureView::stretched, true));
        l.push_back(prop::boolean("KeepAspectRatio", &PictureView::keepAspectRatio, true));
        l.push_back(prop::boolean("Center", &PictureView::center, false));
        detail::moveToEnd(l, {"Frame", "DataField", "DataSetName"});
        return l;
    }();
    return list;
}

}  // namespace report
