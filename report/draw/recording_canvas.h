// A canvas that keeps every drawing command in order instead of drawing: for tests of
// the drawing arithmetic and for searching the text of a drawn page. Text is measured
// with fixed, known advances, so expected positions can be worked out by hand.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "report/draw/canvas.h"

namespace report {

// Advances of the recording canvas, in device pixels for a font whose character height
// is referenceHeight; other heights scale each character's advance (rounded to the
// nearest integer). referenceHeight 0 keeps the advances whatever the height. The
// cell height is the character height.
struct FixedMetrics {
    int advance = 10;
    int boldAdvance = 10;  // characters of a bold font
    int referenceHeight = 0;
};

// The device a recording canvas pretends to be.
struct RecordingDevice {
    int pixelsPerInchX = 96;
    int pixelsPerInchY = 96;
    bool printer = false;
    Rect visibleArea{-1000000, -1000000, 1000000, 1000000};
};

namespace rec {
struct SetFont {
    CanvasFont font;
};
struct SetPen {
    CanvasPen pen;
};
struct SetBrush {
    CanvasBrush brush;
};
struct SetBackground {
    Color color;
};
struct SetClip {
    std::optional<Rect> clip;
};
struct MoveTo {
    Point to;
};
struct LineTo {
    Point from;
    Point to;
    CanvasPen pen;
};
struct Rectangle {
    Rect rect;
    CanvasPen pen;
    CanvasBrush brush;
};
struct FillRect {
    Rect rect;
    CanvasBrush brush;
};
struct TextOut {
    Point at;
    std::string text;
    std::vector<int> advances;
    std::optional<Rect> clip;
    bool rtl = false;
    CanvasFont font;
    int width() const;  // sum of the advances
};
struct StretchImage {
    Rect dest;
    int width;
    int height;
};
struct InvertRect {
    Rect rect;
};
}  // namespace rec

using RecordedCommand = std::variant<rec::SetFont, rec::SetPen, rec::SetBrush, rec::SetBackground,
                                     rec::SetClip, rec::MoveTo, rec::LineTo, rec::Rectangle, rec::FillRect,
                                     rec::TextOut, rec::StretchImage, rec::InvertRect>;

class RecordingCanvas : public Canvas {
  public:
    RecordingCanvas() = default;
    explicit RecordingCanvas(FixedMetrics metrics, RecordingDevice device = {})
        : metrics_(metrics), device_(device) {}
    // Measures text with another canvas (a real font surface) and records the commands
    // a drawing on that device would give. measurer must outlive this canvas.
    RecordingCanvas(Canvas& measurer, RecordingDevice device) : device_(device), measurer_(&measurer) {}

    const std::vector<RecordedCommand>& commands() const { return commands_; }
    void clearCommands() { commands_.clear(); }
    // Every recorded command of one kind, in order.
    template <class T>
    std::vector<T> all() const {
        std::vector<T> out;
        for (const auto& c : commands_)
            if (const T* t = std::get_if<T>(&c)) out.push_back(*t);
        return out;
    }

    // The advance of one character in the current font.
    int advanceOf(unsigned char c) const;
    const FixedMetrics& metrics() const { return metrics_; }
    RecordingDevice& device() { return device_; }

    void setFont(const CanvasFont& font) override;
    void setPen(const CanvasPen& pen) override;
    void setBrush(const CanvasBrush& brush) override;
    void setBackground(Color color) override;
    void setClip(std::optional<Rect> clip) override;

    Extent textExtent(std::string_view text) override;
    void partialExtents(std::string_view text, std::span<int> partial) override;
    void fineAdvances(std::string_view text, std::span<std::int64_t> advances) override;
    void textOut(int x, int y, std::string_view text, std::span<const int> advances,
                 const std::optional<Rect>& clip, bool rtl) override;

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(const Rect& r) override;
    void fillRect(const Rect& r) override;
    void stretchImage(const Rect& dest, const Image& image) override;
    void invertRect(const Rect& r) override;

    int pixelsPerInchX() const override { return device_.pixelsPerInchX; }
    int pixelsPerInchY() const override { return device_.pixelsPerInchY; }
    bool isPrinter() const override { return device_.printer; }
    Rect visibleArea() const override { return device_.visibleArea; }

  private:
    FixedMetrics metrics_;
    RecordingDevice device_;
    Canvas* measurer_ = nullptr;
    std::vector<RecordedCommand> commands_;
};

}  // namespace report
