/*
 * Converts a view's model coordinates into a device rectangle and paints the view on a Canvas.
 * beginDraw computes the ViewGeometry once, drawBackground fills it, and drawFrame draws the
 * shadow and then the sides. Each side is drawn as one wide line, as a one-pixel patterned pen
 * repeated by thickLine, or as three lines for a double frame. Line views and picture views reuse
 * these steps; a picture is painted between the fill and the frame, so the frame lies over its
 * edges. Decoded picture pixels are cached for the whole process under a mutex, keyed by the
 * address of the picture's shared data.
 */
#include "report/draw/view_drawing.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "report/model/line_view.h"
#include "report/model/picture_view.h"

namespace report {

namespace {

// Solid and double frames get a solid pen, which drawFrame makes fw wide. The dashed and dotted
// styles get a one-pixel pen that thickLine repeats.
PenStyle penStyleOf(FrameStyle s) {
    switch (s) {
        case FrameStyle::fsDash:
            return PenStyle::psDash;
        case FrameStyle::fsDot:
            return PenStyle::psDot;
        case FrameStyle::fsDashDot:
            return PenStyle::psDashDot;
        case FrameStyle::fsDashDotDot:
            return PenStyle::psDashDotDot;
        case FrameStyle::fsSolid:
        case FrameStyle::fsDouble:
            break;
    }
    return PenStyle::psSolid;
}

bool patterned(FrameStyle s) {
    return s != FrameStyle::fsSolid && s != FrameStyle::fsDouble;
}

// Solid brush; the gaps of patterned lines show the object's colour, or nothing.
void frameBrush(Canvas& canvas, const View& view) {
    if (view.color != clNone) canvas.setBrush({BrushStyle::bsSolid, view.color});
    if (view.frame.style != FrameStyle::fsSolid) canvas.setBackground(view.color);
}

enum class SideKind { left, right, top, bottom };

// near and far tell whether the sides adjacent to the from end and the to end are drawn. They only
// matter for double frames, whose fw-wide pen draws lines at offsets -fw, 0 and +fw across the
// side.
void side(Canvas& canvas, const View& view, int fw, Point from, Point to, SideKind kind, bool near,
          bool far) {
    const FrameStyle style = view.frame.style;
    if (style == FrameStyle::fsSolid) {
        canvas.line(from.x, from.y, to.x, to.y);
        return;
    }
    if (patterned(style)) {
        thickLine(canvas, from.x, from.y, to.x, to.y, fw);
        return;
    }
    // Double: on every side the line away from the inside grows by fw at each end where
    // the adjacent side exists, the line toward the inside shrinks by as much.
    const int n = near ? fw : 0;
    const int f = far ? fw : 0;
    Point a1, a2, b1, b2;
    switch (kind) {
        case SideKind::left:
            a1 = {from.x - fw, from.y - n}, a2 = {from.x - fw, to.y + f};
            b1 = {from.x + fw, from.y + n}, b2 = {from.x + fw, to.y - f};
            break;
        case SideKind::right:
            a1 = {from.x - fw, from.y + n}, a2 = {from.x - fw, to.y - f};
            b1 = {from.x + fw, from.y - n}, b2 = {from.x + fw, to.y + f};
            break;
        case SideKind::top:
            a1 = {from.x - n, from.y - fw}, a2 = {to.x + f, from.y - fw};
            b1 = {from.x + n, from.y + fw}, b2 = {to.x - f, from.y + fw};
            break;
        case SideKind::bottom:
            a1 = {from.x + n, from.y - fw}, a2 = {to.x - f, from.y - fw};
            b1 = {from.x - n, from.y + fw}, b2 = {to.x + f, from.y + fw};
            break;
    }
    // One edge line is drawn first, then the middle line in the fill colour over the gap, then the
    // other edge line. The pen goes back to the frame colour so the later sides keep it. Without a
    // fill colour the gap is left unpainted.
    canvas.line(a1.x, a1.y, a2.x, a2.y);
    if (view.color != clNone) {
        CanvasPen pen = canvas.pen();
        pen.color = view.color;
        canvas.setPen(pen);
        canvas.line(from.x, from.y, to.x, to.y);
        pen.color = view.frame.color;
        canvas.setPen(pen);
    }
    canvas.line(b1.x, b1.y, b2.x, b2.y);
}

// Decoded pixels of the pictures drawn last, by their shared JPEG data: a page is
// redrawn at every repaint and its pictures do not change.
const Image& decodedPixels(const Picture& picture) {
    static std::mutex mutex;
    static std::map<const std::string*, std::pair<std::weak_ptr<const std::string>, std::shared_ptr<Image>>>
        cache;
    std::lock_guard lock(mutex);
    // Expired entries are dropped before the lookup, so an address that was freed and reused by
    // new picture data cannot find the old pixels. An image stays cached, and its returned
    // reference usable, as long as its data lives.
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.first.expired())
            it = cache.erase(it);
        else
            ++it;
    }
    const auto& data = picture.sharedData();
    auto& slot = cache[data.get()];
    // Decoding happens only on the first use of a data block; later calls with the same live data
    // return the same Image.
    if (!slot.second) slot = {data, std::make_shared<Image>(picture.pixels())};
    return *slot.second;
}

}  // namespace

// Each edge is scaled from its model position rather than from x0 plus a scaled width, so views
// that share an edge meet on the same pixel. Example with sx 2 and ox 5: left 10 and width 30 give
// x0 25, x1 85 and dx 60. A shadow width of 4 then takes 8 off, leaving x1 77 and dx 52.
ViewGeometry beginDraw(const View& view, double sx, double sy, double ox, double oy) {
    ViewGeometry g;
    g.sx = sx, g.sy = sy, g.ox = ox, g.oy = oy;
    const double left = view.absLeft();
    const double top = view.absTop();
    g.x0 = roundEven(left * sx + ox);
    g.y0 = roundEven(top * sy + oy);
    g.x1 = roundEven((left + view.width()) * sx + ox);
    g.y1 = roundEven((top + view.height()) * sy + oy);
    if (view.frame.dropShadow) {
        g.x1 -= roundEven(view.frame.shadowWidth * sx);
        g.y1 -= roundEven(view.frame.shadowWidth * sy);
    }
    g.dx = g.x1 - g.x0;
    g.dy = g.y1 - g.y0;
    g.fw = roundEven(view.frame.width * sx);
    return g;
}

void drawBackground(Canvas& canvas, const View& view, const ViewGeometry& g) {
    if (view.color != clNone) {
        canvas.setBrush({BrushStyle::bsSolid, view.color});
        canvas.fillRect({g.x0, g.y0, g.x1, g.y1});
    }
    // The hatch is drawn in the frame colour on a transparent background, outlined by a pen in the
    // fill colour (white without one). It reaches one pixel further right and down than the fill.
    // Afterwards the brush is made solid in the frame colour.
    if (view.brushStyle != BrushStyle::bsSolid) {
        canvas.setBrush({view.brushStyle, view.frame.color});
        canvas.setPen({PenStyle::psSolid, 1, view.color == clNone ? clWhite : view.color});
        canvas.setBackground(clNone);
        canvas.rectangle({g.x0, g.y0, g.x1 + 1, g.y1 + 1});
        canvas.setBrush({BrushStyle::bsSolid, canvas.brush().color});
    }
}

void drawFrame(Canvas& canvas, const View& view, const ViewGeometry& g) {
    const Frame& frame = view.frame;
    if (frame.dropShadow) {
        canvas.setPen({PenStyle::psSolid, 1, frame.shadowColor});
        // thickLine centres the strip on x1 + a/2, so it covers a columns from x1: a 4 gives
        // offsets -2 to 1, that is columns x1 to x1+3. The strips start a and b pixels in from the
        // top and left, and the bottom strip runs on to x1 + b to fill the corner.
        const int a = roundEven(frame.shadowWidth * g.sx);
        thickLine(canvas, g.x1 + a / 2, g.y0 + a, g.x1 + a / 2, g.y1, a);
        const int b = roundEven(frame.shadowWidth * g.sy);
        thickLine(canvas, g.x0 + b, g.y1 + b / 2, g.x1 + b, g.y1 + b / 2, b);
    }
    // The shadow has already been drawn, even when this check leaves out the frame.
    if (frame.typ == 0 || frame.color == clNone || frame.width == 0) return;
    if (patterned(frame.style))
        canvas.setPen({penStyleOf(frame.style), 1, frame.color});
    else
        canvas.setPen({PenStyle::psSolid, g.fw, frame.color});
    frameBrush(canvas, view);

    const unsigned typ = frame.typ;
    const bool l = typ & ftLeft, r = typ & ftRight, t = typ & ftTop, b = typ & ftBottom;
    if (l) side(canvas, view, g.fw, {g.x0, g.y0}, {g.x0, g.y1}, SideKind::left, t, b);
    if (r) side(canvas, view, g.fw, {g.x1, g.y0}, {g.x1, g.y1}, SideKind::right, t, b);
    if (t) side(canvas, view, g.fw, {g.x0, g.y0}, {g.x1, g.y0}, SideKind::top, l, r);
    if (b) {
        // A one-pixel bottom line reaches the corner pixel that the right side stops short of.
        const int e = g.fw == 1 ? 1 : 0;
        side(canvas, view, g.fw, {g.x0, g.y1}, {g.x1 + e, g.y1}, SideKind::bottom, l, r);
    }
}

ViewGeometry drawView(Canvas& canvas, const View& view, double sx, double sy, double ox, double oy) {
    const ViewGeometry g = beginDraw(view, sx, sy, ox, oy);
    drawBackground(canvas, view, g);
    drawFrame(canvas, view, g);
    return g;
}

void thickLine(Canvas& canvas, int x1, int y1, int x2, int y2, int w) {
    // Zero or negative widths draw one line. A line whose horizontal and vertical extents are
    // equal, such as a 45-degree diagonal, counts as vertical and is widened along x.
    if (w <= 0) w = 1;
    const int from = -(w / 2);
    const int to = (w % 2 == 0) ? w / 2 - 1 : w / 2;
    const bool horizontal = std::abs(x2 - x1) > std::abs(y2 - y1);
    for (int o = from; o <= to; ++o) {
        if (horizontal)
            canvas.line(x1, y1 + o, x2, y2 + o);
        else
            canvas.line(x1 + o, y1, x2 + o, y2);
    }
}

void drawLineView(Canvas& canvas, CustomLineView& line, double sx, double sy, double ox, double oy) {
    // The straightening changes the object itself; equal width and height give a vertical line.
    // Only the left or the top side is then set, so drawFrame draws the single line along x0 or
    // y0, with a shadow if there is one.
    if (!line.diagonal) {
        if (line.width() <= line.height()) {
            line.setWidth(0);
            line.frame.typ = ftLeft;
        } else {
            line.setHeight(0);
            line.frame.typ = ftTop;
        }
    }
    const ViewGeometry g = beginDraw(line, sx, sy, ox, oy);
    if (!line.diagonal) {
        drawFrame(canvas, line, g);
        return;
    }
    // A diagonal runs from the top-left to the bottom-right corner of the device rectangle and
    // ignores frame.typ.
    if (line.frame.color == clNone || line.frame.width == 0) return;
    frameBrush(canvas, line);
    canvas.setPen({penStyleOf(line.frame.style), 1, line.frame.color});
    thickLine(canvas, g.x0, g.y0, g.x1, g.y1, g.fw);
}

void drawPictureView(Canvas& canvas, const PictureView& view, double sx, double sy, double ox, double oy) {
    const ViewGeometry g = beginDraw(view, sx, sy, ox, oy);
    drawBackground(canvas, view, g);
    const Picture& picture = view.picture();
    const int pw = picture.width();
    const int ph = picture.height();
    if (!picture.empty() && pw > 0 && ph > 0) {
        Rect r{g.x0, g.y0, g.x1, g.y1};
        // Example with keepAspectRatio: a 200 by 100 area and a 400 by 100 picture give kx 0.5 and
        // ky 1, so the height becomes 50; centring then moves it down by 25. Without
        // keepAspectRatio the picture fills the whole rectangle, and center has no effect.
        if (view.stretched) {
            if (view.keepAspectRatio) {
                const double kx = static_cast<double>(g.dx) / pw;
                const double ky = static_cast<double>(g.dy) / ph;
                if (ky > kx)
                    r.bottom = r.top + roundEven(ph * kx);
                else
                    r.right = r.left + roundEven(pw * ky);
                if (view.center) {
                    const int mx = (g.dx - r.width()) / 2;
                    const int my = (g.dy - r.height()) / 2;
                    r = {r.left + mx, r.top + my, r.right + mx, r.bottom + my};
                }
            }
        } else {
            // At its own size the picture follows the drawing scale. When it is larger than the
            // view, the centring offsets are negative and move it up and to the left of the view's
            // corner.
            const int w = roundEven(pw * sx);
            const int h = roundEven(ph * sy);
            if (view.center) {
                r.left += (g.dx - w) / 2;
                r.top += (g.dy - h) / 2;
            }
            r.right = r.left + w;
            r.bottom = r.top + h;
        }
        canvas.stretchImage(r, decodedPixels(picture));
    }
    drawFrame(canvas, view, g);
}

}  // namespace report
