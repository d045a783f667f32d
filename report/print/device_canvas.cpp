#include "report/print/device_canvas.h"

namespace report {

// Wired to the painter canvas of report/draw/qt once that adapter is in the tree.
std::unique_ptr<Canvas> makeDeviceCanvas(QPainter&, int, int) {
    return nullptr;
}

}  // namespace report
