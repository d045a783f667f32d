// The canvas on a QPainter: screen widgets, QImage, QPrinter and QPdfWriter alike. Text
// is drawn as glyph runs at the advances the layout gives; fonts are measured with design
// metrics and hinting off, so the same text measures the same on every machine.
#pragma once

#include <QPainter>
#include <memory>

#include "report/draw/canvas.h"

namespace report {

// What the canvas reports about its device.
struct QtDevice {
    int pixelsPerInchX = 96;
    int pixelsPerInchY = 96;
    bool printer = false;
    Rect visibleArea;  // empty: the whole device
};

class QtCanvas : public Canvas {
  public:
    // Draws with painter, which must be active for as long as the canvas draws. The
    // device's resolution is taken from the painter's device unless given; paged
    // devices (QPrinter, QPdfWriter) are printer canvases.
    explicit QtCanvas(QPainter& painter);
    QtCanvas(QPainter& painter, const QtDevice& device);
    // A surface that only measures (the layout surface); drawing on it does nothing.
    explicit QtCanvas(const QtDevice& device);

    void setPen(const CanvasPen& pen) override;
    void setBrush(const CanvasBrush& brush) override;
    void setBackground(Color color) override;
    void setClip(std::optional<Rect> clip) override;

    Extent textExtent(std::string_view text) override;
    void partialExtents(std::string_view text, std::span<int> partial) override;
    void fineAdvances(std::string_view text, std::span<std::int64_t> advances) override;
    void textOut(int x, int y, std::string_view text, std::span<const int> advances,
                 const std::optional<Rect>& clip, bool rtl) override;

    void lineTo(int x, int y) override;
    void rectangle(const Rect& r) override;
    void fillRect(const Rect& r) override;
    void stretchImage(const Rect& dest, const Image& image) override;
    void invertRect(const Rect& r) override;

    int pixelsPerInchX() const override { return device_.pixelsPerInchX; }
    int pixelsPerInchY() const override { return device_.pixelsPerInchY; }
    bool isPrinter() const override { return device_.printer; }
    Rect visibleArea() const override;
    void setVisibleArea(const Rect& r) { device_.visibleArea = r; }

    // The desktop's colours from the application palette.
    Color systemColor(int index) const override;

    // A QColor of a stored colour (system colours resolved).
    QColor qcolor(Color c) const;

  private:
    QPen qpen() const;
    QBrush qbrush() const;
    void applyBackground();

    QPainter* painter_ = nullptr;
    QtDevice device_;
};

// Installs the Qt layout surface (96 pixels per inch, design metrics) for every memo
// layout, after registering the program's fonts. Call once the application object exists.
void installQtLayoutCanvas();

}  // namespace report
