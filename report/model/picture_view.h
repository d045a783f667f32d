// Picture objects. Each change of the picture re-applies AutoSize.
#pragma once

#include "report/model/picture.h"
#include "report/model/view.h"

namespace report {

class PictureView : public View {
  public:
    PictureView();

    const Picture& picture() const { return picture_; }
    Picture& picture() { return picture_; }  // changes run pictureChanged()
    void setPicture(const Picture& p);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool v);
    bool stretched = true;
    bool keepAspectRatio = true;
    bool center = false;
    // Set by every change of the picture; preparation clears it.
    bool imageReplaced = false;

    std::string className() const override { return "PictureView"; }
    bool ownDiff() const override { return false; }
    std::string diffText(const Component& source) const override;
    const PropertyList& properties() const override;

  private:
    void pictureChanged();

    Picture picture_;
    bool autoSize_ = false;
};

}  // namespace report
