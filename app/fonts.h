// The program's font set-up lives with the drawing layer, which measures with the same
// fonts; the windows use it from here.
#pragma once

#include "report/draw/qt/font_setup.h"

namespace app {

using report::fontSubstitutes;
using report::kWineFontDir;
using report::registerFonts;

}  // namespace app
