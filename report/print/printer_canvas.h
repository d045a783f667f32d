// The drawing surface of a printer. It draws into whatever the printer's current
// drawing context is (nothing is drawn while no job is open) and keeps font sizes in
// points right on the device: a font counted at another resolution is re-counted at the
// printer's vertical resolution before it is selected.
#pragma once

#include "report/draw/canvas.h"

namespace report {

class CustomPrinter;

class PrinterCanvas : public Canvas {
  public:
    explicit PrinterCanvas(CustomPrinter& printer) : printer_(printer) {}

    // The canvas of the open job's context, or nullptr between jobs.
    void setTarget(Canvas* target);
    Canvas* target() const { return target_; }

    void setFont(const CanvasFont& font) override;
    void setPen(const CanvasPen& pen) override;
    void setBrush(const CanvasBrush& brush) override;
    void setBackground(Color color) override;
    void setClip(std::optional<Rect> clip) override;
    Extent textExtent(std::string_view text) override;
    void partialExtents(std::string_view text, std::span<int> partial) override;
    void textOut(int x, int y, std::string_view text, std::span<const int> advances,
                 const std::optional<Rect>& clip, bool rtl = false) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(const Rect& r) override;
    void fillRect(const Rect& r) override;
    void stretchImage(const Rect& dest, const Image& image) override;
    void invertRect(const Rect& r) override;
    int pixelsPerInchX() const override;
    int pixelsPerInchY() const override;
    bool isPrinter() const override { return true; }
    Rect visibleArea() const override;

    // The font as the printer selects it: the same point size counted at dpi.
    static CanvasFont fontAt(const CanvasFont& font, int dpi);

  private:
    CustomPrinter& printer_;
    Canvas* target_ = nullptr;
};

}  // namespace report
