// The named colours of the report engine: the sixteen basic colours, a few extra ones,
// clNone, clDefault and the desktop's system colours (stored as 0xFF000000 plus their
// index and resolved when drawn, see Canvas::resolve).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "report/draw/canvas.h"

namespace report {

struct NamedColor {
    std::string_view name;  // "clRed"
    Color value;
};

inline constexpr Color clDefault = 0x20000000;

const std::vector<NamedColor>& colorNames();

// The colour of that name ("clRed"), letters compared without regard to case.
std::optional<Color> colorByName(std::string_view name);

}  // namespace report
