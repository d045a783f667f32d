// Rectangular page objects with fill and frame (View) and the views that can grow in
// height (Stretcheable).
#pragma once

#include <string>

#include "report/model/component.h"

namespace report {

enum class Align { baNone, baLeft, baRight, baCenter, baWidth, baBottom };
enum class BrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
enum class ShiftMode { smDontShift, smAlways, smWhenOverlapped };
enum class StretchMode { smDontStretch, smActualHeight, smMaxHeight };

class View : public ReportComponent {
  public:
    Align align = Align::baNone;
    BrushStyle brushStyle = BrushStyle::bsSolid;
    Color color = clNone;
    int cursor = 0;
    std::string dataField;
    std::string dataSetName;
    Frame frame;
    bool printable = true;
    ShiftMode shiftMode = ShiftMode::smAlways;
    std::string tagStr;
    std::string url;
    std::string onAfterData, onPreviewClick;  // script procedure names

    bool isView() const override { return true; }
    bool ownDiff() const override { return true; }
    // Bound to a data field of a data set; this program has no data sets.
    bool isDataBound() const { return false; }

    // Also saves TagStr and URL; EndPrint puts them back.
    void beginPrint() override;
    void endPrint() override;

    std::string diffText(const Component& source) const override;
    const PropertyList& properties() const override;

  protected:
    // The view's difference pairs after the base ones.
    std::string viewDiffText(const View& source) const;

  private:
    std::string savedTagStr_, savedUrl_;
};

class Stretcheable : public View {
  public:
    StretchMode stretchMode = StretchMode::smDontStretch;
    // Height the content needs; the base needs its own height.
    virtual double calcHeight() { return height(); }

    const PropertyList& properties() const override;
};

// Shared value-name tables of the enumerations above.
const std::vector<std::string>& alignNames();
const std::vector<std::string>& brushStyleNames();
const std::vector<std::string>& shiftModeNames();
const std::vector<std::string>& stretchModeNames();

}  // namespace report
