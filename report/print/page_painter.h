// The page painting the print loop uses for real printers: the prepared page drawn on the
// printer's canvas at the device's resolution.
#pragma once

#include "report/print/print_job.h"

namespace report {

const PagePainter& reportPagePainter();

}  // namespace report
