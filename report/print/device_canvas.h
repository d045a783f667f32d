// The report canvas that draws with a painter on a print device at its resolution.
#pragma once

#include <memory>

#include "report/draw/canvas.h"

class QPainter;

namespace report {

std::unique_ptr<Canvas> makeDeviceCanvas(QPainter& painter, int dpiX, int dpiY);

}  // namespace report
