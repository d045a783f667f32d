// A heading bar for the form's sections: a gradient of colour stripes with a one-line
// caption over it. Colours are 0x00BBGGRR integers, as the form data stores them.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace controls {

// A colour as 0x00BBGGRR: red in the low byte, blue in the third.
using ColorRef = std::uint32_t;

QColor toQColor(ColorRef color);
ColorRef toColorRef(const QColor& color);

// number * numerator / denominator, the product taken first and the quotient rounded to
// the nearest integer, halves away from zero. The denominator must not be 0.
int mulDivRound(int number, int numerator, int denominator);

// The count colours of a gradient: colour i is start + i * (end - start) / (count - 1) for
// red, green and blue separately, so the first is the start and the last the end colour.
// A count below 1 counts as 1 (the start colour alone).
std::vector<ColorRef> gradientColors(ColorRef start, ColorRef end, int count);

// The count + 1 edges of count stripes along a length: edge i is i * length / count, rounded.
// Stripe i runs from edge i to edge i + 1. A count below 1 counts as 1.
std::vector<int> stripeEdges(int length, int count);

enum FillStyle { sfNone, sfGradient };
enum GradientStyle { gstVertical, gstHorizontal };
enum CaptionAlignment {
    agTopLeft,
    agTopCenter,
    agTopRight,
    agCenterLeft,
    agCenter,
    agCenterRight,
    agBottomLeft,
    agBottomCenter,
    agBottomRight
};
// bmCustom draws no frame of its own (the bar's inner and outer bevels are none);
// the two others draw a one-pixel frame over the bar's edge, which takes no room.
enum BevelMode { bmCustom, bmRaised, bmLowered };

class CaptionBar : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kMaxColorCount = 256;

    explicit CaptionBar(QWidget* parent = nullptr);

    FillStyle fillStyle() const { return fillStyle_; }
    void setFillStyle(FillStyle style);

    // Start colour (top of a vertical gradient).
    ColorRef gradientColor() const { return startColor_; }
    void setGradientColor(ColorRef color);
    ColorRef gradientEndColor() const { return endColor_; }
    void setGradientEndColor(ColorRef color);
    GradientStyle gradientStyle() const { return gradientStyle_; }
    void setGradientStyle(GradientStyle style);
    // Number of stripes, 1 to kMaxColorCount; values outside are brought into that range.
    int colorCount() const { return colorCount_; }
    void setColorCount(int count);
    // Kept with the other gradient settings; the gradient always runs between the start
    // and the end colour.
    bool twoColors() const { return twoColors_; }
    void setTwoColors(bool on) { twoColors_ = on; }

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    CaptionAlignment captionAlignment() const { return alignment_; }
    void setCaptionAlignment(CaptionAlignment alignment);
    // The caption font is the widget's font.
    QFont captionFont() const { return font(); }
    void setCaptionFont(const QFont& font) { setFont(font); }
    ColorRef captionColor() const { return captionColor_; }
    void setCaptionColor(ColorRef color);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool on);

    BevelMode bevelMode() const { return bevelMode_; }
    void setBevelMode(BevelMode mode);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintBar(QPainter& painter) const;

    FillStyle fillStyle_ = sfNone;
    ColorRef startColor_ = 0xFF0000;
    ColorRef endColor_ = 0x000000;
    GradientStyle gradientStyle_ = gstVertical;
    int colorCount_ = 16;
    bool twoColors_ = true;
    QString caption_;
    CaptionAlignment alignment_ = agCenter;
    ColorRef captionColor_;
    bool multiLine_ = false;
    BevelMode bevelMode_ = bmCustom;
};

}  // namespace controls
