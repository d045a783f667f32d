/*
 * Maps paper numbers to sizes and keeps a report page's paper, orientation, margins, columns and
 * pixel size consistent. Paper numbers are looked up in a fixed table of sizes in tenths of a
 * millimetre; setPaperSize, setPaperWidth, setPaperHeight and setOrientation each end in
 * updatePixelSize, which turns the millimetre size into whole pixels with pixelsPerMm. The page
 * owns a PictureView as its background, whose picture, colour and frame appear among the page's
 * own stored properties. The order of the property list is chosen so that reading a stored page
 * rebuilds the same paper and columns.
 */
#include "report/model/report_page.h"

#include <algorithm>
#include <cmath>

#include "report/model/detail.h"
#include "report/model/stored_values.h"
#include "report/model/view.h"

namespace report {

namespace {

struct PaperRow {
    int number;
    int width;   // tenths of a millimetre
    int height;  // tenths of a millimetre
};

constexpr PaperRow paperTable[] = {
    {1, 2159, 2794},   {2, 2159, 2794},  {3, 2794, 4318},  {4, 4318, 2794},  {5, 2159, 3556},
    {6, 1397, 2159},   {7, 1842, 2667},  {8, 2970, 4200},  {9, 2100, 2970},  {10, 2100, 2970},
    {11, 1480, 2100},  {12, 2500, 3540}, {13, 1820, 2570}, {14, 2159, 3302}, {15, 2150, 2750},
    {16, 2540, 3556},  {17, 2794, 4318}, {18, 2159, 2794}, {19, 984, 2254},  {20, 1048, 2413},
    {21, 1143, 2635},  {22, 1207, 2794}, {23, 1270, 2921}, {24, 4318, 5588}, {25, 5588, 8636},
    {26, 8636, 11176}, {27, 1100, 2200}, {28, 1620, 2290}, {29, 3240, 4580}, {30, 2290, 3240},
    {31, 1140, 1620},  {32, 1140, 2290}, {33, 2500, 3530}, {34, 1760, 2500}, {35, 1760, 1250},
    {36, 1100, 2300},  {37, 984, 1905},  {38, 920, 1651},  {39, 3778, 2794}, {40, 2159, 3048},
    {41, 2159, 3302},  {42, 2500, 3530}, {43, 1000, 1480}, {44, 2286, 2794}, {45, 2540, 2794},
    {46, 3810, 2794},  {47, 2200, 2200}, {50, 2355, 3048}, {51, 2355, 3810}, {52, 2969, 4572},
    {53, 2354, 3223},  {54, 2101, 2794}, {55, 2100, 2970}, {56, 2355, 3048}, {57, 2270, 3560},
    {58, 3050, 4870},  {59, 2159, 3223}, {60, 2100, 3300}, {61, 1480, 2100}, {62, 1820, 2570},
    {63, 3220, 4450},  {64, 1740, 2350}, {65, 2010, 2760}, {66, 4200, 5940}, {67, 2970, 4200},
    {68, 3220, 4450},
};
// Pins the row count at 66; numbers 48 and 49 have no row, so paperSizeOf gives no size for them.
static_assert(std::size(paperTable) == 66);

// Whole pixels, halves to the even neighbour.
double roundEven(double v) {
    return std::nearbyint(v);
}

}  // namespace

std::optional<PaperSize> paperSizeOf(int paper) {
    // Linear search in table order; the first row with the number wins, and values are divided by
    // 10 to give millimetres, so row {9, 2100, 2970} yields 210.0 by 297.0.
    for (const PaperRow& row : paperTable) {
        if (row.number == paper) return PaperSize{row.width / 10.0, row.height / 10.0};
    }
    return std::nullopt;
}

// Every table number in table order, with 48 and 49 absent.
std::vector<int> paperNumbers() {
    std::vector<int> numbers;
    for (const PaperRow& row : paperTable) numbers.push_back(row.number);
    return numbers;
}

ReportPage::ReportPage() : background_(std::make_unique<PictureView>()) {
    setNameStem("Page");
    background_->color = clNone;
    background_->keepAspectRatio = false;
    // The background starts with no pending image change, so its diffText adds no picture data
    // until the picture is changed.
    background_->imageReplaced = false;
    updatePixelSize();
}

ReportPage::~ReportPage() = default;

void ReportPage::updatePixelSize() {
    // In the default rounding mode a product of 793.5 becomes 794 and 792.5 becomes 792, both
    // even.
    width_ = roundEven(paperWidth_ * pixelsPerMm);
    height_ = roundEven(paperHeight_ * pixelsPerMm);
}

void ReportPage::setPaperSize(int n) {
    paperSize_ = n;
    // Only numbers below customPaper are looked up; a number the table lacks still becomes
    // paperSize_ but keeps the current width and height.
    if (n < customPaper) {
        if (auto size = paperSizeOf(n)) {
            paperWidth_ = size->width;
            paperHeight_ = size->height;
            // Table sizes are stored as given; a landscape page takes them swapped, so row 9 on a
            // landscape page gives 297 by 210.
            if (orientation_ == Orientation::poLandscape) std::swap(paperWidth_, paperHeight_);
        }
    }
    updatePixelSize();
}

void ReportPage::setPaperWidth(double mm) {
    paperWidth_ = mm;
    // Any explicit width or height marks the page custom, whatever number it had.
    paperSize_ = customPaper;
    updatePixelSize();
}

void ReportPage::setPaperHeight(double mm) {
    paperHeight_ = mm;
    paperSize_ = customPaper;
    updatePixelSize();
}

void ReportPage::setOrientation(Orientation o) {
    // Without this check, setting the current orientation again would still swap the paper and
    // turn the margins.
    if (o == orientation_) return;
    orientation_ = o;
    std::swap(paperWidth_, paperHeight_);
    const double l = leftMargin, r = rightMargin, t = topMargin, b = bottomMargin;
    // Margins turn with the paper: with left 10, right 20, top 30, bottom 40, going landscape
    // gives left 30, right 40, top 20, bottom 10, and going back to portrait restores the first
    // four.
    if (o == Orientation::poLandscape) {
        leftMargin = t;
        rightMargin = b;
        topMargin = r;
        bottomMargin = l;
    } else {
        leftMargin = b;
        rightMargin = t;
        topMargin = l;
        bottomMargin = r;
    }
    updatePixelSize();
}

void ReportPage::setColumns(int n) {
    // Columns split the width between the margins evenly: a 210 mm paper with margins 10 and 10
    // and n = 2 gives columnWidth 95 and positions at 0 and 95.
    columns_ = n;
    columnPositions.clear();
    // Zero or negative n leaves columnWidth unchanged and the positions empty.
    if (n > 0) {
        columnWidth = (paperWidth_ - leftMargin - rightMargin) / n;
        for (int i = 0; i < n; ++i) columnPositions.push_back(storedFloat(i * columnWidth));
    }
}

void ReportPage::arrangeChildren() {
    // Centring uses the width between the margins, held in width_ only while this loop runs;
    // updatePixelSize at the end restores the full paper width.
    width_ = (paperWidth_ - leftMargin - rightMargin) * pixelsPerMm;
    // Children in order of their Top; only centring and bottom alignment are placed here
    // (left, right and width alignment against neighbours is not used by any template).
    std::vector<Component*> children = objects();
    // stable_sort keeps children with equal Top in their object order.
    std::stable_sort(children.begin(), children.end(),
                     [](const Component* a, const Component* b) { return a->top() < b->top(); });
    for (Component* c : children) {
        auto* v = dynamic_cast<View*>(c);
        if (!v) continue;
        // With width_ 700 and a view 100 wide, the view's left becomes 300.
        if (v->align == Align::baCenter) v->setLeft((width_ - v->width()) / 2);
        if (v->align == Align::baBottom) v->setTop(height_ - v->height());
    }
    updatePixelSize();
}

const PropertyList& ReportPage::properties() const {
    static const std::vector<std::string> orientations{"poPortrait", "poLandscape"};
    static const std::vector<std::string> duplexes{"dmNone", "dmVertical", "dmHorizontal"};
    static const PropertyList list = [] {
        using P = ReportPage;
        PropertyList l;
        // Orientation first and PaperSize after the paper's width and height, so that
        // reading a page back gives the same paper whatever the orientation.
        Property orientation{"Orientation", PropKind::Enum, 0, &orientations};
        orientation.getInt = [](const Persistent& o) {
            return std::int64_t{static_cast<int>(static_cast<const P&>(o).orientation())};
        };
        // setOrientation rotates the default margins and paper, which the stored margins and size
        // read later then overwrite.
        orientation.setInt = [](Persistent& o, std::int64_t v) {
            static_cast<P&>(o).setOrientation(static_cast<Orientation>(v));
        };
        l.push_back(orientation);
        Property pw{"PaperWidth", PropKind::Float};
        pw.getFloat = [](const Persistent& o) { return static_cast<const P&>(o).paperWidth(); };
        pw.setFloat = [](Persistent& o, double v) { static_cast<P&>(o).setPaperWidth(v); };
        l.push_back(pw);
        Property ph{"PaperHeight", PropKind::Float};
        ph.getFloat = [](const Persistent& o) { return static_cast<const P&>(o).paperHeight(); };
        ph.setFloat = [](Persistent& o, double v) { static_cast<P&>(o).setPaperHeight(v); };
        l.push_back(ph);
        // Always written: the width and height above make any page custom on reading.
        Property ps{"PaperSize", PropKind::Integer, std::nullopt};
        ps.getInt = [](const Persistent& o) { return std::int64_t{static_cast<const P&>(o).paperSize()}; };
        // Read after PaperWidth and PaperHeight: a table number replaces them with the table size,
        // turned for landscape, while a number from customPaper up leaves them as read.
        ps.setInt = [](Persistent& o, std::int64_t v) {
            static_cast<P&>(o).setPaperSize(static_cast<int>(v));
        };
        l.push_back(ps);
        l.push_back(prop::floating("LeftMargin", &P::leftMargin));
        l.push_back(prop::floating("RightMargin", &P::rightMargin));
        l.push_back(prop::floating("TopMargin", &P::topMargin));
        l.push_back(prop::floating("BottomMargin", &P::bottomMargin));
        l.push_back(prop::boolean("MirrorMargins", &P::mirrorMargins, false));
        Property columns{"Columns", PropKind::Integer, 0};
        columns.getInt = [](const Persistent& o) { return std::int64_t{static_cast<const P&>(o).columns()}; };
        columns.setInt = [](Persistent& o, std::int64_t v) {
            // Columns is read before ColumnWidth and ColumnPositions, so the values setColumns
            // computes are then replaced by the stored ones.
            static_cast<P&>(o).setColumns(static_cast<int>(v));
        };
        l.push_back(columns);
        l.push_back(prop::floating("ColumnWidth", &P::columnWidth));
        l.push_back(prop::lines("ColumnPositions", &P::columnPositions));
        l.push_back(prop::integer("Bin", &P::bin, 7));
        l.push_back(prop::integer("BinOtherPages", &P::binOtherPages, 7));
        l.push_back(prop::enumeration("Duplex", &P::duplex, duplexes, Duplex::dmNone));
        l.push_back(prop::boolean("PrintIfEmpty", &P::printIfEmpty, true));
        l.push_back(prop::boolean("PrintOnPreviousPage", &P::printOnPreviousPage, false));
        l.push_back(prop::boolean("TitleBeforeHeader", &P::titleBeforeHeader, true));
        l.push_back(prop::boolean("LargeDesignHeight", &P::largeDesignHeight, false));
        // BackPicture, Color and Frame are stored as page properties but live in the background
        // view; a new back picture runs that view's pictureChanged.
        Property back{"BackPicture", PropKind::Object};
        back.object = [](Persistent& o) -> Persistent* { return &static_cast<P&>(o).background().picture(); };
        back.constObject = [](const Persistent& o) -> const Persistent* {
            return &static_cast<const P&>(o).background().picture();
        };
        l.push_back(back);
        Property color{"Color", PropKind::Integer, clNone};
        // The page's Color is the background view's color, clNone by default as set in the
        // constructor.
        color.getInt = [](const Persistent& o) { return static_cast<const P&>(o).background().color; };
        color.setInt = [](Persistent& o, std::int64_t v) { static_cast<P&>(o).background().color = v; };
        l.push_back(color);
        Property frame{"Frame", PropKind::Object};
        frame.object = [](Persistent& o) -> Persistent* { return &static_cast<P&>(o).background().frame; };
        frame.constObject = [](const Persistent& o) -> const Persistent* {
            return &static_cast<const P&>(o).background().frame;
        };
        l.push_back(frame);
        l.push_back(prop::text("OutlineText", &P::outlineText));
        l.push_back(prop::text("DataSetName", &P::dataSetName));
        l.push_back(prop::lines("HGuides", &P::hGuides));
        l.push_back(prop::lines("VGuides", &P::vGuides));
        l.push_back(fontProperty());
        l.push_back(visibleProperty());
        l.push_back(prop::text("OnBeforePrint", &P::onBeforePrint));
        l.push_back(prop::text("OnAfterPrint", &P::onAfterPrint));
        l.push_back(prop::text("OnManualBuild", &P::onManualBuild));
        return l;
    }();
    return list;
}

}  // namespace report
