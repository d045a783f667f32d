/*
 * Translates the generic canvas's state and drawing calls onto a QPainter, or only measures when
 * built without one. Setting pen, brush, background or clip first stores the value in the base
 * Canvas, then, when a painter exists, pushes a converted QPen, QBrush or clip to it, so later
 * painter calls use the current state. Text is measured from the per-font tables of qtFont and
 * drawn as positioned glyph runs at the advances the caller passes, so layout and drawing agree to
 * the pixel. Straight lines are filled as exact pixel rectangles rather than stroked, and every
 * drawing call returns at once when no painter is attached.
 */
#include "report/draw/qt/qt_canvas.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPalette>
#include <cmath>
#include <vector>

#include "report/draw/draw_text_pool.h"
#include "report/draw/qt/font_setup.h"
#include "report/draw/qt/qt_font_cache.h"

namespace report {
namespace {

// Rect stores edges while QRect takes origin, width and height, so a Rect from left 10 to right 30
// becomes QRect(10, top, 20, height).
QRect qrect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// Without a device the QtDevice defaults stay: 96 by 96 pixels per inch, not a printer, whole
// device visible.
QtDevice deviceOf(const QPainter& painter) {
    QtDevice d;
    if (const QPaintDevice* dev = painter.device()) {
        d.pixelsPerInchX = dev->logicalDpiX();
        d.pixelsPerInchY = dev->logicalDpiY();
        // Printers and PDF files are paged devices; fonts there count points at the
        // device's own resolution.
        d.printer = dynamic_cast<const QPagedPaintDevice*>(dev) != nullptr;
    }
    return d;
}

// The dash patterns of one-pixel patterned lines, in pixels on and off.
QList<qreal> dashes(PenStyle s) {
    // Lengths are in pixels; qpen divides them by the pen width for Qt, while lineTo uses them as
    // they are. Solid and any other style get an empty list, which lineTo takes as a continuous
    // line.
    switch (s) {
        case PenStyle::psDash:
            return {18, 6};
        case PenStyle::psDot:
            return {3, 3};
        case PenStyle::psDashDot:
            return {9, 6, 3, 6};
        case PenStyle::psDashDotDot:
            return {9, 3, 3, 3, 3, 3};
        default:
            return {};
    }
}

// The two diagonal styles cross over to the opposite Qt names, so the drawn slant matches the one
// in the inline comments. The final return covers values outside the listed enumerators.
Qt::BrushStyle hatch(BrushStyle s) {
    switch (s) {
        case BrushStyle::bsSolid:
            return Qt::SolidPattern;
        case BrushStyle::bsClear:
            return Qt::NoBrush;
        case BrushStyle::bsHorizontal:
            return Qt::HorPattern;
        case BrushStyle::bsVertical:
            return Qt::VerPattern;
        case BrushStyle::bsFDiagonal:
            return Qt::BDiagPattern;  // like "/"
        case BrushStyle::bsBDiagonal:
            return Qt::FDiagPattern;  // like "\"
        case BrushStyle::bsCross:
            return Qt::CrossPattern;
        case BrushStyle::bsDiagCross:
            return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

}  // namespace

// Delegates with the resolution and printer flag read from the painter's device.
QtCanvas::QtCanvas(QPainter& painter) : QtCanvas(painter, deviceOf(painter)) {}

// Antialiasing is off so lines, outlines and images land on whole pixels; only text is smoothed.
// The painter starts in transparent background mode, so hatched brushes leave the spaces between
// their lines untouched until setBackground chooses a colour.
QtCanvas::QtCanvas(QPainter& painter, const QtDevice& device) : painter_(&painter), device_(device) {
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setBackgroundMode(Qt::TransparentMode);
}

// With no painter every drawing and state method returns after updating the base Canvas, while
// text measurement still works from the font cache.
QtCanvas::QtCanvas(const QtDevice& device) : device_(device) {}

// Stored colours keep red in the low byte, green in the next and blue in the third; after resolve
// turns a system colour into such a value, 0x0000FF00 gives QColor(0, 255, 0).
QColor QtCanvas::qcolor(Color c) const {
    const Color v = resolve(c);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>(v >> 8 & 0xFF),
                  static_cast<int>(v >> 16 & 0xFF));
}

Color QtCanvas::systemColor(int index) const {
    // Without a QGuiApplication there is no palette, so the base canvas's colours are returned;
    // indices not listed below fall back the same way.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return Canvas::systemColor(index);
    const QPalette p = QGuiApplication::palette();
    QColor c;
    switch (index) {
        case 4:
        case 30:
            c = p.color(QPalette::Window);
            break;  // menu, menu bar
        case 5:
            c = p.color(QPalette::Base);
            break;  // window
        case 7:
            c = p.color(QPalette::WindowText);
            break;  // menu text
        case 8:
            c = p.color(QPalette::Text);
            break;  // window text
        case 12:
            c = p.color(QPalette::Mid);
            break;  // application workspace
        case 13:
        case 29:
            c = p.color(QPalette::Highlight);
            break;
        case 14:
            c = p.color(QPalette::HighlightedText);
            break;
        case 15:
            c = p.color(QPalette::Button);
            break;  // button face
        case 16:
            c = p.color(QPalette::Dark);
            break;  // button shadow
        case 17:
            c = p.color(QPalette::Disabled, QPalette::Text);
            break;
        case 18:
            c = p.color(QPalette::ButtonText);
            break;
        case 20:
            c = p.color(QPalette::Light);
            break;  // button highlight
        case 21:
            c = p.color(QPalette::Shadow);
            break;
        case 22:
            c = p.color(QPalette::Midlight);
            break;
        case 23:
            c = p.color(QPalette::ToolTipText);
            break;
        case 24:
            c = p.color(QPalette::ToolTipBase);
            break;
        case 26:
            c = p.color(QPalette::Link);
            break;  // hot light
        default:
            return Canvas::systemColor(index);
    }
    // Packs the palette colour back into the stored layout, red lowest and blue in the third byte,
    // dropping alpha.
    return Color{c.red()} | Color{c.green()} << 8 | Color{c.blue()} << 16;
}

// A clear pen or a clNone colour gives Qt::NoPen so nothing is stroked. Width 0 is drawn as 1
// pixel; flat caps and miter joins keep ends and corners from reaching past the given points.
QPen QtCanvas::qpen() const {
    const CanvasPen& p = pen();
    if (p.style == PenStyle::psClear || p.color == clNone) return QPen(Qt::NoPen);
    QPen q(qcolor(p.color));
    q.setWidth(std::max(p.width, 1));
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    if (p.style != PenStyle::psSolid) {
        // Patterns are counted in pixels, whatever the width.
        QList<qreal> pattern = dashes(p.style);
        // Qt counts dash lengths in pen widths; dividing keeps them in pixels, so a 2-pixel psDash
        // pen gets {9, 3}, which Qt draws as 18 pixels on and 6 off.
        for (qreal& v : pattern) v /= q.widthF();
        q.setDashPattern(pattern);
    }
    return q;
}

QBrush QtCanvas::qbrush() const {
    const CanvasBrush& b = brush();
    // A clear brush or clNone colour disables filling; hatched styles draw their lines in the
    // brush colour.
    if (b.style == BrushStyle::bsClear || b.color == clNone) return QBrush(Qt::NoBrush);
    return QBrush(qcolor(b.color), hatch(b.style));
}

void QtCanvas::applyBackground() {
    if (!painter_) return;
    // Opaque mode makes the painter fill the spaces of hatch patterns with the background colour;
    // clNone keeps them transparent.
    if (background() == clNone) {
        painter_->setBackgroundMode(Qt::TransparentMode);
    } else {
        painter_->setBackgroundMode(Qt::OpaqueMode);
        painter_->setBackground(QBrush(qcolor(background())));
    }
}

void QtCanvas::setPen(const CanvasPen& pen) {
    Canvas::setPen(pen);
    // The painter gets the converted pen at once so all later strokes use it; a measuring canvas
    // only keeps the value.
    if (painter_) painter_->setPen(qpen());
}

void QtCanvas::setBrush(const CanvasBrush& brush) {
    Canvas::setBrush(brush);
    if (painter_) painter_->setBrush(qbrush());
}

void QtCanvas::setBackground(Color color) {
    Canvas::setBackground(color);
    applyBackground();
}

void QtCanvas::setClip(std::optional<Rect> clip) {
    Canvas::setClip(clip);
    if (!painter_) return;
    // setClipRect replaces any earlier clip; nullopt switches clipping off altogether.
    if (clip)
        painter_->setClipRect(qrect(*clip));
    else
        painter_->setClipping(false);
}

// Width sums the advances in 64ths of a pixel and converts once, so rounding applies to the total
// rather than per character; height is the rounded cell, ascent plus descent.
Extent QtCanvas::textExtent(std::string_view text) {
    const QtFontEntry& f = qtFont(font());
    std::int64_t w = 0;
    for (char c : text) w += f.fine[static_cast<unsigned char>(c)];
    return {fromFine(w), static_cast<int>(std::lround(f.ascent + f.descent))};
}

// Entry k gets the width of the first k+1 characters, converted from a running total in 64ths, so
// rounding errors never accumulate; output stops at the shorter of text and partial.
void QtCanvas::partialExtents(std::string_view text, std::span<int> partial) {
    const QtFontEntry& f = qtFont(font());
    std::int64_t w = 0;
    for (std::size_t k = 0; k < text.size() && k < partial.size(); ++k) {
        w += f.fine[static_cast<unsigned char>(text[k])];
        partial[k] = fromFine(w);
    }
}

// Copies the unrounded 64ths of a pixel for each byte, stopping at the shorter of text and
// advances.
void QtCanvas::fineAdvances(std::string_view text, std::span<std::int64_t> advances) {
    const QtFontEntry& f = qtFont(font());
    for (std::size_t k = 0; k < text.size() && k < advances.size(); ++k)
        advances[k] = f.fine[static_cast<unsigned char>(text[k])];
}

// Draws with the caller's integer advances, not the font's, so text sits exactly where the layout
// put it; only the first min(text, advances) characters are drawn.
void QtCanvas::textOut(int x, int y, std::string_view text, std::span<const int> advances,
                       const std::optional<Rect>& clip, bool rtl) {
    // Nothing is drawn for empty text, a clNone font colour or a measuring canvas.
    if (!painter_ || text.empty() || font().color == clNone) return;
    const QtFontEntry& f = qtFont(font());
    const std::size_t n = std::min(text.size(), advances.size());
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(static_cast<qsizetype>(n));
    positions.reserve(static_cast<qsizetype>(n));
    int total = 0;
    // total is the run width, used for right-to-left placement and for the underline and
    // strike-out length.
    for (std::size_t k = 0; k < n; ++k) total += advances[k];
    // The cell's top is at y; the baseline on a whole pixel below it.
    const double baseline = static_cast<double>(std::lround(f.ascent));
    int pos = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        // Right-to-left reading order places the first character at the right end.
        const int at = rtl ? total - pos - advances[k] : pos;
        glyphs.append(f.glyph[c]);
        positions.append(QPointF(at, baseline));
        pos += advances[k];
    }
    QGlyphRun run;
    run.setRawFont(f.raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);

    // save and restore undo the clip, pen, translation and rotation, so the state set by setPen
    // and setClip is back afterwards.
    painter_->save();
    // A per-call clip intersects with the canvas clip when one is set, or replaces the painter's
    // clip otherwise.
    if (clip) painter_->setClipRect(qrect(*clip), Canvas::clip() ? Qt::IntersectClip : Qt::ReplaceClip);
    // Glyph runs are painted with the pen, so the pen takes the font colour here.
    painter_->setPen(qcolor(font().color));
    // Positions are relative to (0, 0), so translating first lets the rotation turn the whole run
    // about its start point.
    painter_->translate(x, y);
    if (font().rotation != 0) painter_->rotate(-font().rotation);  // counter-clockwise on screen
    painter_->drawGlyphRun(QPointF(0, 0), run);
    // Underline and strike-out span the advances, drawn here so that they follow the
    // clip and the rotation like the glyphs.
    const int thickness = std::max(1, static_cast<int>(std::lround(f.lineThickness)));
    const QColor ink = qcolor(font().color);
    if (font().style & fsUnderline) {
        // The underline sits at least one pixel below the baseline; for baseline 11 and underline
        // position 1.4 its top row is 12.
        const int at =
            static_cast<int>(baseline) + std::max(1, static_cast<int>(std::lround(f.underlinePosition)));
        painter_->fillRect(QRect(0, at, total, thickness), ink);
    }
    if (font().style & fsStrikeOut) {
        // The strike-out starts half the x-height above the baseline; for baseline 11 and x-height
        // 6 it starts at row 8.
        const int at = static_cast<int>(baseline - std::lround(f.xHeight / 2));
        painter_->fillRect(QRect(0, at, total, thickness), ink);
    }
    painter_->restore();
}

void QtCanvas::lineTo(int x, int y) {
    const Point from = position();
    // The position moves to the end point even when nothing is drawn, so a chain of lineTo calls
    // stays connected.
    Canvas::moveTo(x, y);
    if (!painter_ || pen().style == PenStyle::psClear || pen().color == clNone) return;
    const int dx = x - from.x, dy = y - from.y;
    if (dx == 0 && dy == 0) return;
    if (dx != 0 && dy != 0) {
        // Slanted lines are left to the painter, which leaves out the end point too.
        painter_->drawLine(QPoint(from.x, from.y), QPoint(x, y));
        return;
    }
    // Straight lines are filled pixel exactly: from the start up to, not including, the
    // end point; a wide pen covers w rows (or columns) centred on the line, the extra
    // one above (left) for even widths.
    const int w = std::max(pen().width, 1);
    // From (10, 5) to (14, 5) with width 3, across0 is 4, so rows 4 to 6 are filled for x 10 to
    // 13; with width 2 the rows are 4 and 5.
    const int across0 = (dy == 0 ? from.y : from.x) - w / 2;
    // When the line runs left or up, span fills the count pixels lying backwards from along, so a
    // line from x 14 to x 10 fills x 11 to 14.
    const int step = (dy == 0 ? dx : dy) > 0 ? 1 : -1;
    const int length = std::abs(dy == 0 ? dx : dy);
    const QColor ink = qcolor(pen().color);
    // Gaps between dashes are painted in the background colour when one is set, otherwise left
    // untouched.
    const bool gaps = background() != clNone;
    const QColor gap = gaps ? qcolor(background()) : QColor();
    auto span = [&](int along, int count, const QColor& c) {  // count pixels from along on
        const int a = step > 0 ? along : along - count + 1;
        const QRect r = dy == 0 ? QRect(a, across0, count, w) : QRect(across0, a, w, count);
        painter_->fillRect(r, c);
    };
    const int start = dy == 0 ? from.x : from.y;
    const QList<qreal> pattern = dashes(pen().style);
    // Unpatterned styles fill the whole length in one rectangle.
    if (pattern.isEmpty()) {
        span(start, length, ink);
        return;
    }
    int done = 0;
    for (qsizetype i = 0; done < length; i = (i + 1) % pattern.size()) {
        const int count = std::min(static_cast<int>(pattern[i]), length - done);
        if (i % 2 == 0)
            span(start + step * done, count, ink);
        else if (gaps)
            span(start + step * done, count, gap);
        done += count;
    }
}

void QtCanvas::rectangle(const Rect& r) {
    if (!painter_ || r.empty()) return;
    const QBrush b = qbrush();
    // The brush fills the whole rectangle first; the outline is then stroked with the brush turned
    // off so the fill is not painted twice.
    if (b.style() != Qt::NoBrush) painter_->fillRect(qrect(r), b);
    const QPen p = qpen();
    if (p.style() == Qt::NoPen) return;
    painter_->save();
    painter_->setBrush(Qt::NoBrush);
    // Wider pens stroke a path inset by half the width, so with w 4 and r from 0 to 100 the path
    // runs from 2 to 98 and the stroke covers 0 to 100.
    const int w = std::max(pen().width, 1);
    if (w == 1) {
        // A one-pixel non-antialiased QPainter outline covers one pixel more than the QRect's
        // width and height, so the rectangle is shrunk by one to keep the outline inside r.
        painter_->drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
    } else {
        // Inside the rectangle, like a one-pixel outline.
        painter_->drawRect(QRectF(r.left + w / 2.0, r.top + w / 2.0, r.width() - w, r.height() - w));
    }
    painter_->restore();
}

// Fills with the brush only; the pen plays no part.
void QtCanvas::fillRect(const Rect& r) {
    if (!painter_ || r.empty()) return;
    const QBrush b = qbrush();
    if (b.style() != Qt::NoBrush) painter_->fillRect(qrect(r), b);
}

void QtCanvas::stretchImage(const Rect& dest, const Image& image) {
    if (!painter_ || image.width <= 0 || image.height <= 0 || dest.empty()) return;
    // Images whose rgb holds fewer than width × height × 3 bytes, the packed RGB888 size the
    // QImage below reads, are not drawn.
    if (image.rgb.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        return;
    // This QImage constructor wraps the bytes without copying, so it is used only within this
    // call; each row is width × 3 bytes.
    const QImage source(image.rgb.data(), image.width, image.height, image.width * 3, QImage::Format_RGB888);
    painter_->save();
    // Whole rows and columns are repeated or dropped, never blended.
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Source composition writes the image's pixels over the destination instead of blending with
    // it.
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->drawImage(qrect(dest), source);
    painter_->restore();
}

void QtCanvas::invertRect(const Rect& r) {
    if (!painter_ || r.empty()) return;
    painter_->save();
    // XOR with white flips every colour bit, so inverting the same rectangle twice restores it.
    painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter_->fillRect(qrect(r), Qt::white);
    painter_->restore();
}

Rect QtCanvas::visibleArea() const {
    // An explicitly set area wins; otherwise the painter's device size; a canvas without painter
    // reports an empty rectangle.
    if (!device_.visibleArea.empty()) return device_.visibleArea;
    if (painter_ && painter_->device())
        return Rect{0, 0, painter_->device()->width(), painter_->device()->height()};
    return {};
}

void installQtLayoutCanvas() {
    // Fonts are registered first so layout measures with the same files and substitutes as
    // drawing; each layout canvas has no painter, 96 pixels per inch and no printer flag, so
    // layout does not follow the screen's resolution.
    registerFonts();
    setLayoutCanvasFactory([] { return std::make_unique<QtCanvas>(QtDevice{96, 96, false, {}}); });
}

}  // namespace report
