/*
 * Tests the drawing primitives: rounding halves to even, converting a font's pixel height to
 * points at the font's own resolution, looking up colour names including system colours, and the
 * fixed metrics of the recording canvas.
 */
#include <gtest/gtest.h>

#include "report/draw/canvas.h"
#include "report/draw/color_names.h"
#include "report/draw/recording_canvas.h"

namespace report {
namespace {

// Halves go to the even neighbour in both directions, so -0.5 rounds to 0 and -3.5 to -4.
TEST(RoundEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double v;
        int expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.49, 0}, {1.51, 2}, {-0.5, 0}};
    for (const auto& c : cases) EXPECT_EQ(roundEven(c.v), c.expected) << c.v;
}

TEST(CanvasFont, PointsFollowTheFontsResolution) {
    const struct {
        int height, ppi, points;
    } cases[] = {{-15, 96, 11}, {15, 96, 11}, {-13, 96, 10}, {-8, 96, 6}, {-92, 600, 11}, {-2, 96, 2}};
    for (const auto& c : cases) {
        CanvasFont f;
        f.height = c.height;
        f.pixelsPerInch = c.ppi;
        EXPECT_EQ(f.size(), c.points) << c.height << " at " << c.ppi;
    }
    CanvasFont f;
    f.pixelsPerInch = 600;
    f.setSize(11);
    EXPECT_EQ(f.height, -92);  // 91.67 rounded
}

// Names need the "cl" prefix and must match exactly apart from case, so a trailing blank fails.
// Plain colours keep red in the low byte. System colours are 0xFF000000 plus their index.
TEST(ColorNames, LookupIgnoresCaseAndKnowsSystemColours) {
    EXPECT_EQ(colorByName("clred"), Color{0x0000FF});
    EXPECT_EQ(colorByName("CLMEDGRAY"), Color{0xA4A0A0});
    EXPECT_EQ(colorByName("clBtnFace"), Color{0xFF00000F});
    EXPECT_EQ(colorByName("clMenuBar"), Color{0xFF00001E});
    EXPECT_EQ(colorByName("clNone"), clNone);
    EXPECT_EQ(colorByName("red"), std::nullopt);
    EXPECT_EQ(colorByName("clRed "), std::nullopt);
}

// Only system colours are resolved: index 5 becomes white, while ordinary colours and clNone pass
// through unchanged.
TEST(Canvas, SystemColoursResolveOnlyWhenAsked) {
    RecordingCanvas canvas;
    EXPECT_EQ(canvas.resolve(0xFF000005), Color{0xFFFFFF});  // window background
    EXPECT_EQ(canvas.resolve(0x123456), Color{0x123456});
    EXPECT_EQ(canvas.resolve(clNone), clNone);
}

// Advances scale with the font height against the reference height: 10 x 30 / 20 = 15 per
// character, summed to 15, 30 and 45. In bold, 12 scales to 18, so "ab" is 36 wide and 30 high.
TEST(RecordingCanvas, PartialExtentsFollowTheFontsHeightAndWeight) {
    RecordingCanvas canvas(FixedMetrics{.advance = 10, .boldAdvance = 12, .referenceHeight = 20});
    CanvasFont f;
    f.height = -30;
    canvas.setFont(f);
    std::vector<int> partial(3);
    canvas.partialExtents("abc", partial);
    EXPECT_EQ(partial, (std::vector<int>{15, 30, 45}));
    f.style = fsBold;
    canvas.setFont(f);
    EXPECT_EQ(canvas.textExtent("ab"), (Extent{36, 30}));
}

}  // namespace
}  // namespace report
