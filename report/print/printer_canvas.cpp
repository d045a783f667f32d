/*
 * PrinterCanvas keeps its own drawing state in the Canvas base and forwards every call to the
 * target canvas given by setTarget, so that a later target can be given the same font, pen, brush,
 * background, clip and position. Fonts pass through fontAt, so the point size is counted at the
 * printer's vertical resolution. Without a target, measurements return zeros and drawing does
 * nothing. Resolution and visible area come from the printer's fields, not from the target.
 */
#include "report/print/printer_canvas.h"

#include <algorithm>

#include "report/print/custom_printer.h"

namespace report {

CanvasFont PrinterCanvas::fontAt(const CanvasFont& font, int dpi) {
    // A resolution of zero or less, or a font already counted at dpi, needs no change.
    if (dpi <= 0 || font.pixelsPerInch == dpi) return font;
    CanvasFont f = font;
    // The point size is read before the resolution changes and written back after it, so setSize
    // counts it at dpi.
    const int points = font.size();
    f.pixelsPerInch = dpi;
    f.setSize(points);
    return f;
}

void PrinterCanvas::setTarget(Canvas* target) {
    target_ = target;
    // A null target only detaches the canvas; the stored state stays for the next target.
    if (target_ == nullptr) return;
    // A new context starts with the state the drawing code last chose.
    target_->setFont(fontAt(font(), printer_.dpiY));
    target_->setPen(pen());
    target_->setBrush(brush());
    target_->setBackground(background());
    target_->setClip(clip());
    target_->moveTo(position().x, position().y);
}

void PrinterCanvas::setFont(const CanvasFont& font) {
    // The base stores the converted font, so setTarget later replays a font already at the
    // printer's resolution.
    const CanvasFont f = fontAt(font, printer_.dpiY);
    Canvas::setFont(f);
    if (target_) target_->setFont(f);
}

void PrinterCanvas::setPen(const CanvasPen& pen) {
    Canvas::setPen(pen);
    if (target_) target_->setPen(pen);
}

void PrinterCanvas::setBrush(const CanvasBrush& brush) {
    Canvas::setBrush(brush);
    if (target_) target_->setBrush(brush);
}

void PrinterCanvas::setBackground(Color color) {
    Canvas::setBackground(color);
    if (target_) target_->setBackground(color);
}

void PrinterCanvas::setClip(std::optional<Rect> clip) {
    Canvas::setClip(clip);
    if (target_) target_->setClip(clip);
}

Extent PrinterCanvas::textExtent(std::string_view text) {
    return target_ ? target_->textExtent(text) : Extent{};
}

// With no target the widths are zeroed, so callers never read values that were never written.
void PrinterCanvas::partialExtents(std::string_view text, std::span<int> partial) {
    if (target_)
        target_->partialExtents(text, partial);
    else
        std::fill(partial.begin(), partial.end(), 0);
}

void PrinterCanvas::textOut(int x, int y, std::string_view text, std::span<const int> advances,
                            const std::optional<Rect>& clip, bool rtl) {
    if (target_) target_->textOut(x, y, text, advances, clip, rtl);
}

void PrinterCanvas::moveTo(int x, int y) {
    Canvas::moveTo(x, y);
    if (target_) target_->moveTo(x, y);
}

void PrinterCanvas::lineTo(int x, int y) {
    // The base position follows the pen's end point, which setTarget replays as the current
    // position.
    Canvas::moveTo(x, y);
    if (target_) target_->lineTo(x, y);
}

void PrinterCanvas::rectangle(const Rect& r) {
    if (target_) target_->rectangle(r);
}

void PrinterCanvas::fillRect(const Rect& r) {
    if (target_) target_->fillRect(r);
}

void PrinterCanvas::stretchImage(const Rect& dest, const Image& image) {
    if (target_) target_->stretchImage(dest, image);
}

void PrinterCanvas::invertRect(const Rect& r) {
    if (target_) target_->invertRect(r);
}

int PrinterCanvas::pixelsPerInchX() const {
    return printer_.dpiX;
}

int PrinterCanvas::pixelsPerInchY() const {
    return printer_.dpiY;
}

Rect PrinterCanvas::visibleArea() const {
    // Paper size less the margins, in millimetres, turned into dots: 210 mm wide with 5 mm side
    // margins at 600 dpi gives 200 * 600 / 25.4 = 4724.4, so 4724 dots.
    const auto dots = [](double mm, int dpi) { return roundEven(mm * dpi / 25.4); };
    return {0, 0, dots(printer_.paperWidth - printer_.leftMargin - printer_.rightMargin, printer_.dpiX),
            dots(printer_.paperHeight - printer_.topMargin - printer_.bottomMargin, printer_.dpiY)};
}

}  // namespace report
