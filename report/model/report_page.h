// Pages: Page is the base (font, visibility); ReportPage is the printable page with paper,
// margins and columns. Paper and margins are millimetres; the page's own Width and Height
// are whole pixels of the paper.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "report/model/component.h"
#include "report/model/picture_view.h"

namespace report {

// Pixels per millimetre at 96 pixels per inch, as the stored templates use it (not 96/25.4).
inline constexpr double pixelsPerMm = 3.77953;
inline constexpr int customPaper = 256;

struct PaperSize {
    double width;   // millimetres
    double height;  // millimetres
};
// The platform paper numbers below 256; nothing for a number not in the table.
std::optional<PaperSize> paperSizeOf(int paper);
// The numbers of that table, in table order.
std::vector<int> paperNumbers();

enum class Orientation { poPortrait, poLandscape };
enum class Duplex { dmNone, dmVertical, dmHorizontal };

class Page : public Component {
  public:
    bool isPage() const override { return true; }
    // Pages under a dialog page stop AbsLeft / AbsTop; this program has none.
    virtual bool isDialogPage() const { return false; }
};

class ReportPage : public Page {
  public:
    ReportPage();
    ~ReportPage() override;

    std::string className() const override { return "ReportPage"; }

    int paperSize() const { return paperSize_; }
    void setPaperSize(int n);
    double paperWidth() const { return paperWidth_; }
    double paperHeight() const { return paperHeight_; }
    void setPaperWidth(double mm);   // makes the paper custom (256)
    void setPaperHeight(double mm);  // makes the paper custom (256)
    Orientation orientation() const { return orientation_; }
    // Swaps the paper and turns the margins when the value changes.
    void setOrientation(Orientation o);
    double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
    bool mirrorMargins = false;
    int columns() const { return columns_; }
    void setColumns(int n);  // also sets ColumnWidth and ColumnPositions
    double columnWidth = 0;
    std::vector<std::string> columnPositions;
    int bin = 7;
    int binOtherPages = 7;
    Duplex duplex = Duplex::dmNone;
    bool printIfEmpty = true;
    bool printOnPreviousPage = false;
    bool titleBeforeHeader = true;
    bool largeDesignHeight = false;
    std::string outlineText;
    std::string dataSetName;
    std::vector<std::string> hGuides, vGuides;
    std::string onBeforePrint, onAfterPrint, onManualBuild;  // script procedure names

    // The page background: picture, fill colour and frame.
    PictureView& background() { return *background_; }
    const PictureView& background() const { return *background_; }

    // Sets Width and Height from the paper (whole pixels, halves to even).
    void updatePixelSize();
    // Aligns the children by their Align within the printable width.
    void arrangeChildren() override;

    std::string diffText(const Component& source) const override { return baseDiffText(source); }
    const PropertyList& properties() const override;

  private:
    int paperSize_ = 9;
    double paperWidth_ = 210;
    double paperHeight_ = 297;
    Orientation orientation_ = Orientation::poPortrait;
    int columns_ = 0;
    std::unique_ptr<PictureView> background_;
};

}  // namespace report
