/*
 * Draws a section heading bar as an optional gradient of flat colour stripes, an optional
 * one-pixel bevel and a caption on top. Each setter stores its value and schedules a repaint only
 * when the value really changes. At paint time gradientColors picks one colour per stripe by
 * rounded integer interpolation, and stripeEdges splits the bar's length into that many pixel
 * runs. Colours stay 0x00BBGGRR integers until toQColor converts them. paintEvent has paintBar
 * draw everything into an off-screen pixmap and then copies that pixmap onto the widget.
 */
#include "controls/caption_bar.h"

#include <QtWidgets/qdrawutil.h>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <algorithm>
#include <cstdlib>

namespace controls {

// The low byte is red, so 0x0000FF becomes pure red; the top byte is ignored.
QColor toQColor(ColorRef color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

ColorRef toColorRef(const QColor& color) {
    return ColorRef(color.red()) | ColorRef(color.green()) << 8 | ColorRef(color.blue()) << 16;
}

int mulDivRound(int number, int numerator, int denominator) {
    const long long product = static_cast<long long>(number) * numerator;
    // The product is taken in long long so that int factors cannot overflow. Halves round away
    // from zero: (1, 5, 2) gives (5 + 1) / 2 = 3 and (-1, 5, 2) gives -3.
    const long long magnitude = (std::llabs(product) + std::llabs(denominator) / 2) / std::llabs(denominator);
    const bool negative = (product < 0) != (denominator < 0);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::vector<ColorRef> gradientColors(ColorRef start, ColorRef end, int count) {
    count = std::max(count, 1);
    std::vector<ColorRef> colors;
    colors.reserve(count);
    // With one colour, count - 1 would be a zero denominator, so the start colour is returned
    // alone with its top byte masked off.
    if (count == 1) {
        colors.push_back(start & 0xFFFFFF);
        return colors;
    }
    for (int i = 0; i < count; ++i) {
        ColorRef color = 0;
        // The shifts 0, 8 and 16 pick red, green and blue, so the top byte of every colour stays
        // 0.
        for (int shift = 0; shift <= 16; shift += 8) {
            const int from = int((start >> shift) & 0xFF);
            const int to = int((end >> shift) & 0xFF);
            // Example: a red channel from 255 to 0 with count 16 gives 255 + round(1 * -255 / 15)
            // = 238 for i = 1 and exactly 0 for i = 15, so the channel never leaves 0..255.
            const int channel = from + mulDivRound(i, to - from, count - 1);
            color |= ColorRef(channel) << shift;
        }
        colors.push_back(color);
    }
    return colors;
}

std::vector<int> stripeEdges(int length, int count) {
    count = std::max(count, 1);
    std::vector<int> edges;
    edges.reserve(count + 1);
    // Example: length 100 and count 3 give edges 0, 33, 67, 100. The last edge always equals the
    // length, so the stripes cover the bar, and their widths differ by at most one pixel.
    for (int i = 0; i <= count; ++i) edges.push_back(mulDivRound(i, length, count));
    return edges;
}

CaptionBar::CaptionBar(QWidget* parent)
    : QWidget(parent), captionColor_(toColorRef(palette().color(QPalette::WindowText))) {
    setFocusPolicy(Qt::NoFocus);
}

void CaptionBar::setFillStyle(FillStyle style) {
    if (fillStyle_ == style) return;
    fillStyle_ = style;
    update();
}

void CaptionBar::setGradientColor(ColorRef color) {
    if (startColor_ == color) return;
    startColor_ = color;
    update();
}

void CaptionBar::setGradientEndColor(ColorRef color) {
    if (endColor_ == color) return;
    endColor_ = color;
    update();
}

void CaptionBar::setGradientStyle(GradientStyle style) {
    if (gradientStyle_ == style) return;
    gradientStyle_ = style;
    update();
}

void CaptionBar::setColorCount(int count) {
    // The value is clamped before the comparison, so setColorCount(0) on a bar that already has 1
    // stripe causes no repaint.
    count = std::clamp(count, 1, kMaxColorCount);
    if (colorCount_ == count) return;
    colorCount_ = count;
    update();
}

void CaptionBar::setCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    update();
}

void CaptionBar::setCaptionAlignment(CaptionAlignment alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    update();
}

void CaptionBar::setCaptionColor(ColorRef color) {
    if (captionColor_ == color) return;
    captionColor_ = color;
    update();
}

void CaptionBar::setMultiLine(bool on) {
    if (multiLine_ == on) return;
    multiLine_ = on;
    update();
}

void CaptionBar::setBevelMode(BevelMode mode) {
    if (bevelMode_ == mode) return;
    bevelMode_ = mode;
    update();
}

QSize CaptionBar::sizeHint() const {
    const QFontMetrics metrics(font());
    // Adds 8 pixels to the caption's one-line width and height, even when multiLine is on.
    return {metrics.horizontalAdvance(caption_) + 8, metrics.height() + 8};
}

namespace {

Qt::Alignment toQtAlignment(CaptionAlignment alignment) {
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    const int index = static_cast<int>(alignment);
    // The enumerators run row by row, so index / 3 picks the vertical and index % 3 the horizontal
    // part: agCenterRight (5) gives AlignVCenter | AlignRight.
    return horizontal[index % 3] | vertical[index / 3];
}

}  // namespace

void CaptionBar::paintBar(QPainter& painter) const {
    const QRect area = rect();
    if (fillStyle_ == sfGradient) {
        const std::vector<ColorRef> colors = gradientColors(startColor_, endColor_, colorCount_);
        const bool vertical = gradientStyle_ == gstVertical;
        const std::vector<int> edges =
            stripeEdges(vertical ? area.height() : area.width(), static_cast<int>(colors.size()));
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const int from = edges[i];
            const int extent = edges[i + 1] - from;
            if (extent <= 0) continue;
            const QRect stripe = vertical ? QRect(area.left(), area.top() + from, area.width(), extent)
                                          : QRect(area.left() + from, area.top(), extent, area.height());
            painter.fillRect(stripe, toQColor(colors[i]));
        }
    }
    // The bevel is drawn after the stripes, so it lies over them. With sfNone only the transparent
    // pixmap lies under it.
    if (bevelMode_ != bmCustom) qDrawShadePanel(&painter, area, palette(), bevelMode_ == bmLowered, 1);

    // An empty caption still leaves the gradient and the bevel drawn.
    if (caption_.isEmpty()) return;
    // No mnemonic flag: "&" is an ordinary character of the caption. The default
    // transparent background mode leaves the gradient visible behind the letters.
    int flags = int(toQtAlignment(alignment_)) | Qt::TextExpandTabs;
    flags |= multiLine_ ? Qt::TextWordWrap : Qt::TextSingleLine;
    painter.setFont(font());
    painter.setPen(toQColor(captionColor_));
    painter.drawText(area, flags, caption_);
}

void CaptionBar::paintEvent(QPaintEvent* /*event*/) {
    // Paint off-screen first and copy the picture in one piece, so that a repaint of
    // the bar never shows half-drawn stripes.
    if (width() <= 0 || height() <= 0) return;
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels, and the ratio set on it keeps paintBar working in
    // logical coordinates.
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixmap is drawn; a pixmap should not be
        // used as a source while a painter is still active on it.
        QPainter offscreen(&picture);
        paintBar(offscreen);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

}  // namespace controls
