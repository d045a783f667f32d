#include "report/print/device_canvas.h"

#include "report/draw/qt/qt_canvas.h"

namespace report {

// Wraps the painter in a Qt canvas marked as a printer device with the given horizontal and
// vertical resolution.
std::unique_ptr<Canvas> makeDeviceCanvas(QPainter& painter, int dpiX, int dpiY) {
    QtDevice device;
    device.pixelsPerInchX = dpiX;
    device.pixelsPerInchY = dpiY;
    device.printer = true;
    return std::make_unique<QtCanvas>(painter, device);
}

}  // namespace report
