// Drawing a layout on a device: the heights of the layout spread over whole device
// pixels, alignment and justification, and the characters drawn in runs of one style
// with the advances the layout measured.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "report/draw/draw_text.h"

namespace report {
namespace {

int sign(int v) {
    return (v > 0) - (v < 0);
}

// cos and sin of whole degrees, exact at the quarter turns.
double cosDeg(int a) {
    switch (a) {
        case 0:
            return 1;
        case 90:
        case 270:
            return 0;
        case 180:
            return -1;
        default:
            return std::cos(a * M_PI / 180);
    }
}

double sinDeg(int a) {
    switch (a) {
        case 0:
        case 180:
            return 0;
        case 90:
            return 1;
        case 270:
            return -1;
        default:
            return std::sin(a * M_PI / 180);
    }
}

// Adds delta x count to a[first..last] as whole steps: each entry gets the same share
// and the rest is spread.
void distribute(std::vector<int>& a, int first, int last, int delta, int count) {
    const int n = last - first + 1;
    if (n <= 0 || count <= 0) return;
    if (count >= n) {
        const int each = count / n;
        for (int i = first; i <= last; ++i) a[static_cast<std::size_t>(i)] += delta * each;
        count -= n * each;
    }
    spreadDelta(a, first, last, delta, count);
}

}  // namespace

void spreadDelta(std::vector<int>& a, int first, int last, int delta, int count) {
    if (count <= 0 || last < first) return;
    const int h = std::max((last - first + 1) / 2, 1);
    if (count == 1) {
        a[static_cast<std::size_t>(first + h - 1)] += delta;
        return;
    }
    spreadDelta(a, first, first + h - 1, delta, count / 2);
    spreadDelta(a, first + h, last, delta, count - count / 2);
}

void DrawText::switchFont(Canvas& canvas, HTMLTag& record) {
    CanvasFont f = canvas.font();
    f.style = record.style;
    f.color = record.color;
    f.setSize(printer_ ? record.size : roundEven(record.size * scaleY_));
    canvas.setFont(f);
    record.sameAsPrevious = true;
}

void DrawText::drawLines(Canvas& canvas, HAlign hAlign, VAlign vAlign) {
    if (lines_.empty() || runs_.lineCount() == 0) return;
    printer_ = canvas.isPrinter();
    const int dy = canvas.pixelsPerInchY();

    // The device font: the layout font at the device's size.
    CanvasFont f = layoutFont_;
    f.pixelsPerInch = dy;
    f.height = -(printer_ ? roundEven(fontSize_ * dy / 72.0) : roundEven(fontSize_ * scaleY_ * dy / 72.0));
    f.rotation = 0;
    canvas.setFont(f);
    for (std::size_t i = 0; i < runs_.lineCount(); ++i) {
        if (runs_.line(i).empty()) continue;
        HTMLTag& firstRecord = runs_.line(i).front();
        if (!firstRecord.sameAsPrevious) switchFont(canvas, firstRecord);
        break;
    }
    if (rotation_ != 0) {
        f = canvas.font();
        f.rotation = rotation_;
        canvas.setFont(f);
    }

    // Heights: the block is as tall as the layout says; the lines get the device font's
    // own height plus the rounded spacing, with single pixels added or taken between them.
    const int n = static_cast<int>(lines_.size());
    const int hd = canvas.font().charHeight();
    const int h600 = layoutHeight();
    const double ratio = static_cast<double>(unitsPerInch) / dy;
    const int hb = printer_ ? roundEven(n * (lineSpacing_ * scaleY_ + h600 / ratio))
                            : roundEven(n * (lineSpacing_ + h600 / ratio) * scaleY_);
    const int step = roundEven(lineSpacing_ * scaleY_) + hd;
    std::vector<int> advances(static_cast<std::size_t>(n), step);
    const int d = hb - n * step;
    if (n > 1) {
        if (std::abs(d) < n)
            spreadDelta(advances, 0, n - 2, sign(d), std::abs(d));
        else
            distribute(advances, 0, n - 2, sign(d), std::abs(d));
    }

    // Start point, line width and free extent for the rotation.
    const int l = deviceRect_.left, t0 = deviceRect_.top, r = deviceRect_.right, b = deviceRect_.bottom;
    const int a = rotation_;
    const double c = std::abs(cosDeg(a)), s = std::abs(sinDeg(a));
    int x = l, y = t0, w = r - l, free = b - t0;
    if (a % 90 != 0) w = roundEven((r - l - hb * s) / c);
    if (a == 0) {
    } else if (a < 90) {
        y = t0 + roundEven(w * s);
        free = b - y - roundEven(hb * c) + hb;
    } else if (a == 90) {
        y = b;
        w = b - t0;
        free = r - l;
    } else if (a < 180) {
        x = l + roundEven(w * c);
        y = b;
        free = b - t0 - roundEven(hb * c + w * s) + hb;
    } else if (a == 180) {
        x = r;
        y = b;
    } else if (a < 270) {
        x = r;
        y = b - roundEven(w * s);
        free = y - t0 - roundEven(hb * c) + hb;
    } else if (a == 270) {
        x = r;
        w = b - t0;
        free = r - l;
    } else {
        x = l + roundEven(hb * s);
        free = b - t0 - roundEven(w * s + hb * c) + hb;
    }
    // Vertical alignment moves across the lines; slanted text moves straight up or down.
    double cosV = cosDeg(a), sinV = sinDeg(a);
    if (a % 90 != 0) {
        cosV = (a > 90 && a < 270) ? -1 : 1;
        sinV = 0;
    }
    if (vAlign == VAlign::vaBottom) {
        y += roundEven((free - hb) * cosV);
        x += roundEven((free - hb) * sinV);
    } else if (vAlign == VAlign::vaCenter) {
        y += roundEven((free - hb) * cosV / 2);
        x += roundEven((free - hb) * sinV / 2);
    }

    canvas.setBackground(clNone);
    const double cosA = cosDeg(a), sinA = sinDeg(a);
    for (int j = 0; j < n; ++j) {
        const WrappedLine& line = lines_[static_cast<std::size_t>(j)];
        HAlign align = hAlign;
        int indent = 0;
        if ((line.flags & ParaFirst) && (align == HAlign::haLeft || align == HAlign::haBlock))
            indent = roundEven(paragraphGap_ * scaleX_);
        // The last line of a paragraph is not justified.
        if ((line.flags & ParaLast) && align == HAlign::haBlock)
            align = rtl_ ? HAlign::haRight : HAlign::haLeft;
        if (static_cast<std::size_t>(j) < runs_.lineCount())
            drawLine(canvas, line.text, x + indent, y, w - indent, align,
                     runs_.line(static_cast<std::size_t>(j)));
        y += roundEven(advances[static_cast<std::size_t>(j)] * cosA);
        x += roundEven(advances[static_cast<std::size_t>(j)] * sinA);
    }
    if (rotation_ != 0) {
        f = canvas.font();
        f.rotation = 0;
        canvas.setFont(f);
    }
}

void DrawText::drawLine(Canvas& canvas, const std::string& text, int x, int y, int w, HAlign align,
                        HTMLTags& entry) {
    if (text.empty()) return;
    const int m = static_cast<int>(text.size());

    // Both surfaces start in the device's current style; the layout gives the width,
    // the device its own advances, which are then corrected to that width.
    const unsigned style = canvas.font().style;
    const unsigned layoutStyle = layoutCanvas_->font().style;
    setStyle(*layoutCanvas_, style);
    const int u = measureLine(*layoutCanvas_, text, roundEven(unitsPerInch * charSpacing_ / screenPPI_),
                              &entry, false, chars_);
    std::vector<int>& dev = deviceChars_;
    const int v = measureLine(canvas, text, roundEven(charSpacing_ * scaleX_), &entry, false, dev);
    setStyle(canvas, style);
    setStyle(*layoutCanvas_, layoutStyle);

    const int dx = canvas.pixelsPerInchX();
    const int wIdeal = printer_ ? roundEven(static_cast<double>(u) * dx / unitsPerInch)
                                : roundEven(static_cast<double>(u) * dx / unitsPerInch * scaleX_);
    int d = wIdeal - v;
    const double cosA = cosDeg(rotation_), sinA = sinDeg(rotation_);
    if (align == HAlign::haRight) {
        x += roundEven((w - wIdeal + 1) * cosA);
        y -= roundEven((w - wIdeal + 1) * sinA);
    } else if (align == HAlign::haCenter) {
        x += roundEven((w - wIdeal) / 2.0 * cosA);
        y -= roundEven((w - wIdeal) / 2.0 * sinA);
    }
    int spaces = 0;
    if (align == HAlign::haBlock) {
        for (char ch : text)
            if (ch == ' ' || static_cast<unsigned char>(ch) == 0xA0) ++spaces;
        if (spaces == 0)
            align = HAlign::haLeft;
        else
            d = std::abs(w) - v;
    }
    int sigma = sign(d), e = std::abs(d);
    // A justified line ends one pixel past the rectangle, where a right-aligned line
    // ends. When the device text is wider than the rectangle the spaces shrink to that
    // same end, not one pixel short of the rectangle, so the right edge stays straight.
    int extra = 1;
    if (align == HAlign::haBlock && d < 0) {
        e = std::max(e - 1, 0);
        sigma = e > 0 ? -1 : 0;
        extra = 0;
    }
    if (align != HAlign::haBlock) {
        // The device text is stretched or squeezed to the width the layout measured.
        if (e < m)
            spreadDelta(dev, 0, m - 1, sigma, e);
        else
            distribute(dev, 0, m - 1, sigma, e);
    } else {
        // Justification goes into the spaces; widening, the first r + 1 take one pixel
        // more, so a justified line ends where a right-aligned one does.
        const int q = e / spaces, rest = e % spaces;
        int seen = 0;
        for (int k = 0; k < m; ++k) {
            const unsigned char ch = static_cast<unsigned char>(text[static_cast<std::size_t>(k)]);
            if (ch != ' ' && ch != 0xA0) continue;
            dev[static_cast<std::size_t>(k)] += sigma * q + (seen < rest + extra ? sigma : 0);
            ++seen;
        }
    }

    // Runs of one style, each drawn with its advances; a style change switches the font
    // once and marks the record as applied.
    int offset = entry.empty() ? 0 : roundEven(entry.front().lowered * entry.front().size * scaleY_);
    int runStart = 0;
    auto drawRun = [&](int end) {
        end = std::min(end, m);
        if (end <= runStart) return 0;
        const std::string_view chars(text.data() + runStart, static_cast<std::size_t>(end - runStart));
        const std::span<const int> adv(dev.data() + runStart, static_cast<std::size_t>(end - runStart));
        canvas.textOut(x + roundEven(offset * sinA), y + roundEven(offset * cosA), chars, adv, deviceRect_,
                       rtl_);
        int g = 0;
        for (int k : adv) g += k;
        return g;
    };
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (entry[i].sameAsPrevious) continue;
        const int g = drawRun(static_cast<int>(i));
        switchFont(canvas, entry[i]);
        offset = roundEven(entry[i].lowered * entry[i].size * scaleY_);
        if (rotation_ == 0) {
            x += g;
        } else {
            x += roundEven(g * cosA);
            y -= roundEven(g * sinA);
        }
        runStart = std::max(runStart, std::min(static_cast<int>(i), m));
    }
    drawRun(m);
}

}  // namespace report
