// Line objects: drawn along the longer side of their rectangle, or corner to corner.
#pragma once

#include "report/model/view.h"

namespace report {

class CustomLineView : public Stretcheable {
  public:
    bool diagonal = false;

    bool ownDiff() const override { return false; }
    std::string diffText(const Component& source) const override;
    const PropertyList& properties() const override;
};

class LineView : public CustomLineView {
  public:
    LineView() { initNameStem(); }
    std::string className() const override { return "LineView"; }
};

}  // namespace report
