/*
 * Records each canvas call as a command value in order, after updating the base Canvas state where
 * the call changes it. Text is measured either by a measurer canvas, to which font changes are
 * forwarded, or by FixedMetrics, where every character of a font has the same advance. Line,
 * rectangle, fill and text commands carry the pen, brush or font current at the time, so each can
 * be checked on its own.
 */
#include "report/draw/recording_canvas.h"

#include <numeric>

namespace report {

int rec::TextOut::width() const {
    return std::accumulate(advances.begin(), advances.end(), 0);
}

int RecordingCanvas::advanceOf(unsigned char) const {
    // The character is ignored; the advance is scaled by character height over referenceHeight, so
    // advance 10 at reference 12 and character height 18 gives 15.
    const int base = (font().style & fsBold) ? metrics_.boldAdvance : metrics_.advance;
    if (metrics_.referenceHeight <= 0) return base;
    return roundEven(static_cast<double>(base) * font().charHeight() / metrics_.referenceHeight);
}

void RecordingCanvas::setFont(const CanvasFont& font) {
    Canvas::setFont(font);
    // Forwarding the font keeps the measurer's results in step with this canvas.
    if (measurer_) measurer_->setFont(font);
    commands_.push_back(rec::SetFont{font});
}

void RecordingCanvas::setPen(const CanvasPen& pen) {
    Canvas::setPen(pen);
    commands_.push_back(rec::SetPen{pen});
}

void RecordingCanvas::setBrush(const CanvasBrush& brush) {
    Canvas::setBrush(brush);
    commands_.push_back(rec::SetBrush{brush});
}

void RecordingCanvas::setBackground(Color color) {
    Canvas::setBackground(color);
    commands_.push_back(rec::SetBackground{color});
}

void RecordingCanvas::setClip(std::optional<Rect> clip) {
    Canvas::setClip(clip);
    commands_.push_back(rec::SetClip{clip});
}

Extent RecordingCanvas::textExtent(std::string_view text) {
    if (measurer_) return measurer_->textExtent(text);
    int w = 0;
    for (char c : text) w += advanceOf(static_cast<unsigned char>(c));
    // Without a measurer the cell height is the character height.
    return {w, font().charHeight()};
}

void RecordingCanvas::partialExtents(std::string_view text, std::span<int> partial) {
    if (measurer_) return measurer_->partialExtents(text, partial);
    int w = 0;
    for (std::size_t k = 0; k < text.size() && k < partial.size(); ++k) {
        w += advanceOf(static_cast<unsigned char>(text[k]));
        partial[k] = w;
    }
}

void RecordingCanvas::fineAdvances(std::string_view text, std::span<std::int64_t> advances) {
    if (measurer_) return measurer_->fineAdvances(text, advances);
    for (std::size_t k = 0; k < text.size() && k < advances.size(); ++k)
        advances[k] = std::int64_t{advanceOf(static_cast<unsigned char>(text[k]))} * 64;
}

void RecordingCanvas::textOut(int x, int y, std::string_view text, std::span<const int> advances,
                              const std::optional<Rect>& clip, bool rtl) {
    // Text and advances are copied, since the views passed in need not outlive the call.
    commands_.push_back(rec::TextOut{
        {x, y}, std::string(text), std::vector<int>(advances.begin(), advances.end()), clip, rtl, font()});
}

void RecordingCanvas::moveTo(int x, int y) {
    Canvas::moveTo(x, y);
    commands_.push_back(rec::MoveTo{{x, y}});
}

void RecordingCanvas::lineTo(int x, int y) {
    // The start point is read before the position moves, so a LineTo holds both ends; no MoveTo
    // command is recorded for the move.
    commands_.push_back(rec::LineTo{position(), {x, y}, pen()});
    Canvas::moveTo(x, y);
}

void RecordingCanvas::rectangle(const Rect& r) {
    commands_.push_back(rec::Rectangle{r, pen(), brush()});
}

void RecordingCanvas::fillRect(const Rect& r) {
    commands_.push_back(rec::FillRect{r, brush()});
}

void RecordingCanvas::stretchImage(const Rect& dest, const Image& image) {
    // Only the size is kept; the pixel data is not recorded.
    commands_.push_back(rec::StretchImage{dest, image.width, image.height});
}

void RecordingCanvas::invertRect(const Rect& r) {
    commands_.push_back(rec::InvertRect{r});
}

}  // namespace report
