// The caption bar: stripe and colour arithmetic, the painted gradient and the caption.
#include "controls/caption_bar.h"

#include <gmock/gmock.h>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>

namespace controls {
namespace {

using ::testing::ElementsAreArray;

// ColorRef keeps red in the low byte, so this is red 251, green 230, blue 148; kEnd is red 238,
// green 149, blue 21.
constexpr ColorRef kStart = 0x94E6FB;  // light yellow
constexpr ColorRef kEnd = 0x1595EE;    // orange
constexpr ColorRef kFlat = 0xBECFD2;

// Each case is number times numerator over denominator, rounded: 27*1/16 = 1.69 gives 2, 27*2/16 =
// 3.38 gives 3, 1/2 gives 1 and -1/2 gives -1, and 15/-2 = -7.5 gives -8. The case 7*-13/15 is the
// red step of colour 7 in the gradient test below.
TEST(CaptionBarArithmetic, MulDivRoundsToNearestWithHalvesAwayFromZero) {
    struct Case {
        int number, numerator, denominator, expected;
    };
    const Case cases[] = {
        {27, 1, 16, 2},    {27, 8, 16, 14},
        {27, 2, 16, 3},    {7, -13, 15, -6},
        {7, -81, 15, -38}, {1, 1, 2, 1},
        {-1, 1, 2, -1},    {3, 5, -2, -8},
        {0, 5, 3, 0},      {100000, 100000, 100000, 100000},  // product beyond 32 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(mulDivRound(c.number, c.numerator, c.denominator), c.expected)
            << c.number << "*" << c.numerator << "/" << c.denominator;
}

// The expected edges are length*i/count rounded with halves away from zero: for 27 over 16, i = 1
// gives 1.69 so 2 and i = 2 gives 3.38 so 3; for 4 over 8, i = 1 gives 0.5 so 1. A count of zero
// still yields the two outer edges.
TEST(CaptionBarArithmetic, StripeEdges) {
    struct Case {
        int length, count;
        std::vector<int> edges;
    };
    const Case cases[] = {
        // The section heading: 27 pixels give stripes of 1 and 2 pixels.
        {27, 16, {0, 2, 3, 5, 7, 8, 10, 12, 14, 15, 17, 19, 20, 22, 24, 25, 27}},
        {16, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        // Fewer pixels than stripes: some stripes are empty, the edges still reach the end.
        {4, 8, {0, 1, 1, 2, 2, 3, 3, 4, 4}},
        {10, 0, {0, 10}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(stripeEdges(c.length, c.count), ElementsAreArray(c.edges)) << c.length << "/" << c.count;
}

// Colour i sits i/15 of the way from start to end, so the sixteen colours include both ends
// exactly; a count of 2 leaves only the two end colours, and equal ends repeat one colour.
TEST(CaptionBarArithmetic, GradientColorsRunFromStartToEndRounded) {
    const std::vector<ColorRef> colors = gradientColors(kStart, kEnd, 16);
    ASSERT_EQ(colors.size(), 16u);
    EXPECT_EQ(colors.front(), kStart);
    EXPECT_EQ(colors.back(), kEnd);
    // Colour 7: red 251 - 6.07, green 230 - 37.8, blue 148 - 59.27, each rounded.
    EXPECT_EQ(colors[7], 0x59C0F5u);

    EXPECT_THAT(gradientColors(kFlat, kFlat, 16), ::testing::Each(kFlat));
    EXPECT_THAT(gradientColors(kStart, kEnd, 1), ElementsAreArray({kStart}));
    EXPECT_THAT(gradientColors(0x000000, 0xFFFFFF, 2), ElementsAreArray({0x000000u, 0xFFFFFFu}));
}

TEST(CaptionBarArithmetic, ColorRefHasRedInTheLowByte) {
    EXPECT_EQ(toQColor(kStart), QColor(251, 230, 148));
    EXPECT_EQ(toColorRef(QColor(238, 149, 21)), kEnd);
}

// The image is filled with magenta first, so any pixel the bar leaves unpainted still shows
// magenta.
QImage render(CaptionBar& bar) {
    QImage image(bar.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    bar.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

ColorRef pixel(const QImage& image, int x, int y) {
    return toColorRef(image.pixelColor(x, y));
}

// The 27 pixel height matches the 27 over 16 stripe case, so every stripe is 1 or 2 rows high.
std::unique_ptr<CaptionBar> sectionBar(const QString& caption = {}) {
    auto bar = std::make_unique<CaptionBar>();
    bar->resize(703, 27);
    bar->setFillStyle(sfGradient);
    bar->setGradientColor(kStart);
    bar->setGradientEndColor(kEnd);
    bar->setCaptionAlignment(agCenterLeft);
    bar->setCaption(caption);
    return bar;
}

// The first and last row of every stripe are checked at the left edge, the middle and the right
// edge, so a stripe one row short or a colour that varies across the width fails.
TEST(CaptionBarPainting, PaintsSixteenStripesFromTopToBottom) {
    auto bar = sectionBar();
    const QImage image = render(*bar);
    const std::vector<ColorRef> colors = gradientColors(kStart, kEnd, 16);
    const std::vector<int> edges = stripeEdges(27, 16);
    for (int i = 0; i < 16; ++i) {
        for (int x : {0, 351, 702}) {
            EXPECT_EQ(pixel(image, x, edges[i]), colors[i]) << "stripe " << i << " top, x " << x;
            EXPECT_EQ(pixel(image, x, edges[i + 1] - 1), colors[i]) << "stripe " << i << " bottom, x " << x;
        }
    }
    EXPECT_EQ(pixel(image, 10, 0), kStart);
    EXPECT_EQ(pixel(image, 10, 26), kEnd);
}

// Equal colours must fill every pixel, and restoring different colours must bring the stripes back
// rather than leaving the bar flat.
TEST(CaptionBarPainting, EqualColoursGiveAFlatBarAndTheGradientComesBack) {
    auto bar = sectionBar();
    bar->setGradientColor(kFlat);
    bar->setGradientEndColor(kFlat);
    const QImage flat = render(*bar);
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x) ASSERT_EQ(pixel(flat, x, y), kFlat) << x << "," << y;

    bar->setGradientColor(kStart);
    bar->setGradientEndColor(kEnd);
    const QImage again = render(*bar);
    EXPECT_EQ(pixel(again, 5, 0), kStart);
    EXPECT_EQ(pixel(again, 5, 26), kEnd);
}

// In the horizontal style the colour changes along x only, so the top and bottom pixels of a
// column agree.
TEST(CaptionBarPainting, HorizontalGradientRunsFromLeftToRight) {
    auto bar = sectionBar();
    bar->setGradientStyle(gstHorizontal);
    const QImage image = render(*bar);
    EXPECT_EQ(pixel(image, 0, 13), kStart);
    EXPECT_EQ(pixel(image, 702, 13), kEnd);
    EXPECT_EQ(pixel(image, 0, 0), pixel(image, 0, 26));
}

// A bar with no fill style set paints nothing over the magenta background.
TEST(CaptionBarPainting, NoFillLeavesTheBackgroundAlone) {
    CaptionBar bar;
    bar.resize(40, 10);
    const QImage image = render(bar);
    EXPECT_EQ(image.pixelColor(20, 5), QColor(Qt::magenta));
}

// Columns of the bar holding caption ink: [first, last], or {-1, -1} when none.
std::pair<int, int> inkColumns(const QString& caption) {
    // A flat background and a black caption make every pixel that differs from kFlat caption ink;
    // the inner loop breaks at the first ink row so each column counts once.
    auto bar = sectionBar(caption);
    bar->setGradientColor(kFlat);
    bar->setGradientEndColor(kFlat);
    bar->setCaptionColor(0x000000);
    const QImage image = render(*bar);
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (pixel(image, x, y) != kFlat) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Distances are compared with advances of the bar's own font, allowing one pixel for rounding.
TEST(CaptionBarPainting, CaptionKeepsLeadingBlanksAmpersandsAndExpandsTabs) {
    const QFontMetrics metrics(CaptionBar().font());
    const auto plain = inkColumns("I. A MUNKÁLTATÓ");
    ASSERT_GE(plain.first, 0);
    EXPECT_LT(plain.first, metrics.horizontalAdvance("I"));  // left-aligned

    const auto indented = inkColumns("    I. A MUNKÁLTATÓ");
    EXPECT_NEAR(indented.first - plain.first, metrics.horizontalAdvance("    "), 1);

    // "&" is a character of its own, not an accelerator mark that vanishes.
    const auto withAmpersand = inkColumns("A&B");
    const auto withoutAmpersand = inkColumns("AB");
    EXPECT_NEAR(withAmpersand.second - withoutAmpersand.second, metrics.horizontalAdvance("&"), 1);

    // A tab moves to the next tab stop, further than a blank would.
    const auto tabbed = inkColumns("A\tB");
    const auto spaced = inkColumns("A B");
    EXPECT_GT(tabbed.second, spaced.second + metrics.horizontalAdvance("    "));
}

// Centred ink has top plus bottom equal to height minus one: in the 60 pixel bar, ink from row 20
// to row 39 sums to 59.
TEST(CaptionBarPainting, CaptionIsVerticallyCentred) {
    auto bar = sectionBar("HH");
    bar->resize(100, 60);
    bar->setGradientColor(kFlat);
    bar->setGradientEndColor(kFlat);
    const QImage image = render(*bar);
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixel(image, x, y) != kFlat) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    ASSERT_GE(top, 0);
    // Capital letters sit a little above the centre of the line box; allow for that.
    EXPECT_NEAR(top + bottom, image.height() - 1, QFontMetrics(bar->font()).descent() + 2);
}

// Counts paint events reaching the bar; returning false lets each event go on to the bar.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST(CaptionBarPainting, ChangingAColourRepaints) {
    auto bar = sectionBar("X");
    // Showing the bar and processing events first lets the initial paint happen before the counter
    // is installed.
    bar->show();
    QApplication::processEvents();
    PaintCounter counter;
    bar->installEventFilter(&counter);

    // Pending events are processed before the count is reset, so only paints caused by the change
    // itself count; a setter that stores the colour without scheduling an update makes this return
    // false.
    const auto repaintsAfter = [&](auto change) {
        QApplication::processEvents();
        counter.paints = 0;
        change();
        QApplication::processEvents();
        return counter.paints > 0;
    };
    EXPECT_TRUE(repaintsAfter([&] { bar->setGradientColor(kFlat); }));
    EXPECT_TRUE(repaintsAfter([&] { bar->setGradientEndColor(kFlat); }));
    EXPECT_TRUE(repaintsAfter([&] { bar->setCaptionColor(0x4F5045); }));
}

}  // namespace
}  // namespace controls
