// Drawing of a visible barcode object: its width follows the symbol, the bars are drawn
// over its rectangle in the rotation asked for, the text optionally below them.
#pragma once

#include "report/draw/barcode.h"
#include "report/draw/canvas.h"
#include "report/model/bar_code_view.h"

namespace report {

// The generator with the view's settings (symbology, check flag, rotation, text, colours).
Barcode barcodeOf(const BarCodeView& view);
// Sets the view's width (its height when turned by 90 or 270 degrees) to the symbol's
// modules times Zoom; HAlign keeps the right edge or the centre in place.
void fitBarcodeSize(BarCodeView& view);
// Fits the size, then fill, bars, text and frame. Throws ReportError for a text that the
// symbology cannot encode.
void drawBarCodeView(Canvas& canvas, BarCodeView& view, double sx, double sy, double ox, double oy);

}  // namespace report
