// Drawing of page objects on a Canvas: the conversion of a view's geometry into device
// pixels, its fill, its frame with line styles, double lines and drop shadow, and the
// line, picture, memo and barcode objects built on them. The model knows nothing of
// drawing; everything here works on the model's classes from outside.
#pragma once

#include "report/draw/canvas.h"
#include "report/model/view.h"

namespace report {

class CustomLineView;
class PictureView;

// The per-drawing state of a view: scale and offset of the drawing in progress and the
// object's device rectangle (right and bottom exclusive), its size and frame width.
struct ViewGeometry {
    double sx = 1, sy = 1, ox = 0, oy = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int dx = 0, dy = 0;
    int fw = 0;  // frame width in device pixels; follows the horizontal scale on every side
};

// The device rectangle of the view at that scale and offset. With a drop shadow the
// rectangle gives up the shadow's width at the right and the bottom.
ViewGeometry beginDraw(const View& view, double sx, double sy, double ox, double oy);
// Fill colour and brush pattern.
void drawBackground(Canvas& canvas, const View& view, const ViewGeometry& g);
// Drop shadow, then the frame's sides in the order left, right, top, bottom.
void drawFrame(Canvas& canvas, const View& view, const ViewGeometry& g);
// The base drawing of a view: geometry, fill, frame.
ViewGeometry drawView(Canvas& canvas, const View& view, double sx, double sy, double ox, double oy);

// w parallel one-pixel lines (w = 0 counts as 1) with the current pen, shifted across the
// line's main direction by -(w div 2) up to (w div 2) - 1 for even w, up to w div 2 for odd w.
void thickLine(Canvas& canvas, int x1, int y1, int x2, int y2, int w);

// A line that is not diagonal is straightened first, on the object itself: vertical
// (width 0, left side) unless it is wider than high, then horizontal (height 0, top side).
void drawLineView(Canvas& canvas, CustomLineView& line, double sx, double sy, double ox, double oy);
// The picture stretched (keeping its aspect, centred) or at its own size, pixels copied
// without blending; fill and frame around it.
void drawPictureView(Canvas& canvas, const PictureView& view, double sx, double sy, double ox, double oy);

}  // namespace report
