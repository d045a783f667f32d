// Feeds arbitrary memo text (tags, long lines, any bytes) through tag parsing, wrapping,
// drawing and cutting on the recording canvas: every laid-out line keeps one style
// record per character, and nothing reads out of bounds.
// clang-format off
// sources: report/draw/canvas.cpp report/draw/color_names.cpp report/draw/html_tags.cpp report/draw/hyphenation.cpp report/draw/recording_canvas.cpp report/draw/draw_text.cpp report/draw/draw_text_lines.cpp report/model/font.cpp report/model/persistent.cpp report/model/stored_values.cpp
// clang-format on
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "report/draw/draw_text.h"
#include "report/draw/recording_canvas.h"

using namespace report;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    // The first bytes choose the options, the box width and the alignment.
    const std::uint8_t options = data[0];
    const int width = data[1] * 4;
    const int rotation = data[2] * 2;
    const auto align = static_cast<HAlign>(data[3] % 4);
    std::vector<std::string> lines(1);
    for (std::size_t i = 4; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(data[i]));
    }
    DrawText dt(std::make_unique<RecordingCanvas>(FixedMetrics{.advance = 90, .boldAdvance = 110}));
    Font font;
    font.height = -15;
    dt.assignFont(font);
    dt.assignOptions(options & 1, options & 2, rotation, options & 4, options & 8);
    dt.assignSpacing((options >> 4) & 3, (options >> 6) & 1, 6);
    dt.assignBounds(1.5, 1.5, {0, 0, width, 120}, {0, 0, width * 3 / 2, 180});
    dt.layOut(lines);
    if (dt.runs().lineCount() != dt.wrappedLines().size()) std::abort();
    for (std::size_t i = 0; i < dt.wrappedLines().size(); ++i) {
        const std::size_t chars = dt.wrappedLines()[i].text.size(), records = dt.runs().line(i).size();
        if (records < chars || records > chars + 1) std::abort();
    }
    RecordingCanvas device(FixedMetrics{.advance = 14, .boldAdvance = 17, .referenceHeight = 15});
    dt.drawLines(device, align, static_cast<VAlign>(options % 3));
    dt.textWidth();
    dt.spareHeight();
    const std::string rest = dt.cutOverflow();
    if (dt.runs().lineCount() != dt.wrappedLines().size()) std::abort();
    return 0;
}
