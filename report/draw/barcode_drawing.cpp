/*
 * Builds a Barcode from a BarCodeView, resizes the view so its long side follows the symbol's
 * module count, and paints the symbol into the view's device rectangle. Turn maps coordinates of
 * the unrotated picture into that rectangle for 0, 90, 180 or 270 degrees. fitSize must run before
 * beginDraw so the geometry reflects the new size. Drawing fills the whole rectangle with the
 * space colour, then draws the bars, the centred text and the frame.
 */
#include "report/draw/barcode_drawing.h"

#include <algorithm>
#include <vector>

#include "report/draw/view_drawing.h"
#include "report/model/report_error.h"

namespace report {

namespace {

// Maps a point of the unturned symbol picture (along the bars' row, across it from the
// top, both in device pixels) into the view's device rectangle turned counter-clockwise.
struct Turn {
    const ViewGeometry& g;
    int rotation;
    Point at(int along, int across) const {
        switch (rotation) {
            case 90:
                // At 90 degrees the symbol starts at the bottom edge and runs upwards, with its
                // top along the left edge.
                return {g.x0 + across, g.y1 - along};
            case 180:
                return {g.x1 - along, g.y1 - across};
            case 270:
                return {g.x1 - across, g.y0 + along};
            default:
                return {g.x0 + along, g.y0 + across};
        }
    }
    Rect rect(int along0, int across0, int along1, int across1) const {
        const Point a = at(along0, across0);
        const Point b = at(along1, across1);
        // The corners are sorted again because the first point of a turned rectangle need not be
        // its top-left.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

int normalRotation(int degrees) {
    // -90 becomes 270, and anything that is not a right angle, such as 45, draws unturned.
    const int r = ((degrees % 360) + 360) % 360;
    return r == 90 || r == 180 || r == 270 ? r : 0;
}

// The view's width (height when turned by 90 or 270 degrees) for that many modules.
void fitSize(BarCodeView& view, int modules) {
    // A zoom near zero counts as 1.
    const double zoom = view.zoom < 0.0001 ? 1.0 : view.zoom;
    const double size = modules * zoom;
    const bool upright = normalRotation(view.rotation) % 180 == 0;
    const double old = upright ? view.width() : view.height();
    if (upright)
        view.setWidth(size);
    else
        view.setHeight(size);
    double shift = 0;
    if (view.hAlign == HAlign::haRight) shift = old - size;
    // For 95 modules at zoom 2 in a view 200 wide, haRight moves the left edge by 10 so the right
    // edge stays put.
    if (view.hAlign == HAlign::haCenter) shift = (old - size) / 2;
    if (shift == 0) return;
    if (upright)
        view.setLeft(view.left() + shift);
    else
        view.setTop(view.top() + shift);
}

}  // namespace

Barcode barcodeOf(const BarCodeView& view) {
    Barcode b;
    b.typ = view.barType;
    b.checkSum = view.calcCheckSum;
    b.angle = normalRotation(view.rotation);
    b.text = view.text;
    // modul and ratio stay at 1 and 2, so width() counts modules.
    b.colorSpc = view.color == clNone ? clWhite : view.color;
    return b;
}

void fitBarcodeSize(BarCodeView& view) {
    fitSize(view, barcodeOf(view).width());
}

void drawBarCodeView(Canvas& canvas, BarCodeView& view, double sx, double sy, double ox, double oy) {
    const Barcode barcode = barcodeOf(view);
    // A text the symbology cannot take leaves the object as it is, without bars but with
    // its text: a failing page object must not stop the drawing of its page.
    std::vector<BarElement> elements;
    try {
        elements = barcode.elements();
    } catch (const ReportError&) {
        elements.clear();
    }
    int modules = 0;
    for (const BarElement& e : elements) modules += e.width;
    // With no elements the view keeps its size.
    if (modules > 0) fitSize(view, modules);

    const ViewGeometry g = beginDraw(view, sx, sy, ox, oy);
    drawBackground(canvas, view, g);
    const Turn turn{g, barcode.angle};
    const bool upright = barcode.angle % 180 == 0;
    const int length = upright ? g.dx : g.dy;
    const int depth = upright ? g.dy : g.dx;

    int textHeight = 0;
    int textWidth = 0;
    std::vector<int> advances;
    if (view.showText && !view.text.empty()) {
        CanvasFont font;
        font.name = "Arial";
        font.height = -roundEven(12 * sy);  // 9 points at 96 pixels per inch, scaled
        font.pixelsPerInch = canvas.pixelsPerInchY();
        font.color = barcode.colorBar;
        font.rotation = barcode.angle;
        canvas.setFont(font);
        textHeight = canvas.textExtent(view.text).cy;
        advances.resize(view.text.size());
        canvas.partialExtents(view.text, advances);
        // Runs backwards so each partial width is subtracted before it is itself turned into an
        // advance: [6, 13, 19] becomes [6, 7, 6].
        for (std::size_t k = advances.size(); k-- > 1;) advances[k] -= advances[k - 1];
        for (int a : advances) textWidth += a;
    }
    // The text takes its height off the bar area; a text as tall as the view leaves the bars no
    // height.
    const int barDepth = std::max(0, depth - textHeight);

    canvas.setBrush({BrushStyle::bsSolid, barcode.colorSpc});
    canvas.fillRect(turn.rect(0, 0, length, depth));
    canvas.setBrush({BrushStyle::bsSolid, barcode.colorBar});
    if (modules > 0) {
        int at = 0;
        for (const BarElement& e : elements) {
            if (e.bar) {
                // Module positions are scaled to the length: 95 modules over 190 pixels put module
                // 10 at pixel 20.
                const int a0 = roundEven(static_cast<double>(at) * length / modules);
                const int a1 = roundEven(static_cast<double>(at + e.width) * length / modules);
                // Short bars keep the lower two fifths: with barDepth 50 they run from 30 to 50.
                const int top = e.shortBar ? barDepth * 3 / 5 : 0;
                canvas.fillRect(turn.rect(a0, top, a1, barDepth));
            }
            at += e.width;
        }
    }
    if (textHeight > 0) {
        const Point start = turn.at((length - textWidth) / 2, barDepth);
        canvas.textOut(start.x, start.y, view.text, advances, Rect{g.x0, g.y0, g.x1, g.y1});
    }
    drawFrame(canvas, view, g);
}

}  // namespace report
