/*
 * Draws each preview toolbar icon with QPainter on a 16 x 16 logical grid and wraps it in a QIcon,
 * and builds a magnifier pointer for the zoom tool. previewIcon asks render for the same drawing
 * twice, at device pixel ratio 1 and 2; render makes a transparent pixmap of 16 x 16 times the
 * ratio and sets that ratio on it, so draw always works in the 16-unit grid. draw switches on the
 * icon kind and reuses small pieces: sheet for a page, textLines for ruled text, arrow for
 * navigation and magnifier for zoom. The helpers change the painter's pen and brush without
 * restoring them, so later strokes rely on whatever was set last.
 */
#include "report/preview/preview_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace report {

namespace {

// Shared colours: ink for outlines and text, paper for sheet fill, and three accents.
const QColor kInk(40, 40, 48);
const QColor kPaper(255, 255, 255);
const QColor kBlue(38, 98, 178);
const QColor kRed(190, 40, 40);
const QColor kGreen(40, 140, 60);

// A sheet of paper with a folded corner.
void sheet(QPainter& p, const QRectF& r) {
    // The top edge stops 3 short of the right and cuts down diagonally to form the folded corner;
    // for r = (1.5, 1.5, 9, 13) the right edge is 10.5, so the cut runs from (7.5, 1.5) to (10.5,
    // 4.5).
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPath(path);
    // These two strokes draw the fold's inner edges under the cut corner.
    p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
    p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
}

// Grey lines every 2 units, starting 3.5 below the top and inset 2 on each side, stopping once a
// line would come within 1.5 of the bottom; for WholePage (top 0.5, bottom 15.5, count 6) the
// lines fall at y 4, 6, 8, 10, 12 and 14, and 14 equals the limit, so all six are drawn.
void textLines(QPainter& p, const QRectF& r, int count) {
    p.setPen(QPen(QColor(120, 120, 130), 1));
    for (int i = 0; i < count; ++i) {
        const double y = r.top() + 3.5 + i * 2;
        if (y > r.bottom() - 1.5) break;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

// A blue triangle with its tip at x 4 (left) or 12 (right) and its base at x 11 or 5, spanning y 3
// to 13; toEnd adds a bar 1.5 wide just past the tip, the mark that tells First and Last from
// Prior and Next.
void arrow(QPainter& p, bool left, bool toEnd) {
    QPainterPath path;
    const double tip = left ? 4 : 12;
    const double back = left ? 11 : 5;
    path.moveTo(tip, 8);
    path.lineTo(back, 3);
    path.lineTo(back, 13);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(path);
    if (toEnd) p.fillRect(QRectF(left ? 2.5 : 12.5, 3, 1.5, 10), kBlue);
}

// Lens from 1.5 to 10.5 with centre (6, 6), handle from (9.5, 9.5) to (14, 14); any non-empty sign
// draws a minus, and only "+" adds the vertical stroke, while an empty sign leaves the lens bare.
void magnifier(QPainter& p, const QString& sign) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(220, 236, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    if (!sign.isEmpty()) {
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
        if (sign == u"+") p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
    }
}

void draw(QPainter& p, PreviewIcon icon) {
    switch (icon) {
        case PreviewIcon::Print:
            p.setPen(QPen(kInk, 1));
            p.setBrush(kPaper);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(170, 170, 180));
            p.drawRect(QRectF(1.5, 6.5, 13, 6));
            p.setBrush(kPaper);
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
            p.fillRect(QRectF(11.5, 8, 2, 1), kGreen);
            break;
        case PreviewIcon::Open:
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(240, 200, 90));
            p.drawRect(QRectF(1.5, 4.5, 12, 9));
            p.drawRect(QRectF(1.5, 3.5, 5, 1));
            break;
        case PreviewIcon::Save:
            p.setPen(QPen(kInk, 1));
            p.setBrush(kBlue);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(kPaper);
            p.drawRect(QRectF(3.5, 1.5, 9, 5));
            p.fillRect(QRectF(4.5, 9.5, 7, 5), QColor(200, 200, 210));
            break;
        case PreviewIcon::Export:
            sheet(p, QRectF(1.5, 1.5, 9, 13));
            arrow(p, false, false);
            break;
        case PreviewIcon::Find:
            sheet(p, QRectF(1.5, 1.5, 10, 13));
            textLines(p, QRectF(1.5, 1.5, 10, 13), 5);
            // Shrinks the magnifier to 80% and shifts it by 3, so its lens spans about 4.2 to 11.4
            // and its handle ends at 14.2, still inside the 16-unit cell over the sheet.
            p.translate(3, 3);
            p.scale(0.8, 0.8);
            magnifier(p, QString());
            break;
        case PreviewIcon::WholePage:
            sheet(p, QRectF(3.5, 0.5, 9, 15));
            textLines(p, QRectF(3.5, 0.5, 9, 15), 6);
            break;
        case PreviewIcon::PageWidth:
            sheet(p, QRectF(0.5, 2.5, 15, 13));
            textLines(p, QRectF(0.5, 2.5, 15, 13), 5);
            break;
        case PreviewIcon::Zoom100: {
            // The text is centred across the whole 16 x 16 cell.
            QFont font;
            font.setPixelSize(7);
            font.setBold(true);
            p.setFont(font);
            p.setPen(kInk);
            p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("1:1"));
            break;
        }
        case PreviewIcon::TwoPages:
            sheet(p, QRectF(0.5, 2.5, 7, 11));
            sheet(p, QRectF(8.5, 2.5, 7, 11));
            break;
        case PreviewIcon::PageSetup:
            sheet(p, QRectF(2.5, 1.5, 11, 13));
            p.setPen(QPen(kRed, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(4.5, 3.5, 7, 9));
            break;
        case PreviewIcon::Outline:
            p.setPen(QPen(kInk, 1));
            // Four rows 3.5 apart at y 2.5, 6, 9.5 and 13; the first bullet sits at x 1.5 and the
            // rest are indented to 5.5, each a 2 x 2 blue square with a line from 3 units to its
            // right out to x 14.5.
            for (int i = 0; i < 4; ++i) {
                const double y = 2.5 + i * 3.5;
                const double x = i == 0 ? 1.5 : 5.5;
                p.fillRect(QRectF(x, y - 1, 2, 2), kBlue);
                p.drawLine(QPointF(x + 3, y), QPointF(14.5, y));
            }
            break;
        case PreviewIcon::HandTool: {
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(250, 220, 190));
            QPainterPath hand;
            hand.addRoundedRect(QRectF(3.5, 6.5, 9, 8), 2, 2);
            // Finger tops are staggered by i % 3, giving 1.5, 2.5, 3.5 and 1.5; simplified merges
            // the overlapping palm and fingers into one outline, so no inner edges show.
            for (int i = 0; i < 4; ++i) hand.addRoundedRect(QRectF(3.5 + i * 2.3, 1.5 + (i % 3), 2, 7), 1, 1);
            p.drawPath(hand.simplified());
            break;
        }
        case PreviewIcon::ZoomTool:
            magnifier(p, QStringLiteral("+"));
            break;
        case PreviewIcon::NewPage:
            sheet(p, QRectF(1.5, 1.5, 10, 13));
            p.setPen(QPen(kGreen, 2));
            p.drawLine(QPointF(12, 9), QPointF(12, 15));
            p.drawLine(QPointF(9, 12), QPointF(15, 12));
            break;
        case PreviewIcon::DeletePage:
            sheet(p, QRectF(1.5, 1.5, 10, 13));
            p.setPen(QPen(kRed, 2));
            p.drawLine(QPointF(9, 9), QPointF(15, 15));
            p.drawLine(QPointF(15, 9), QPointF(9, 15));
            break;
        case PreviewIcon::Designer:
            sheet(p, QRectF(1.5, 1.5, 10, 13));
            p.setPen(QPen(kBlue, 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(7, 13), QPointF(14, 5));
            break;
        case PreviewIcon::First:
            arrow(p, true, true);
            break;
        case PreviewIcon::Prior:
            arrow(p, true, false);
            break;
        case PreviewIcon::Next:
            arrow(p, false, false);
            break;
        case PreviewIcon::Last:
            arrow(p, false, true);
            break;
        case PreviewIcon::Close:
            p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
            break;
    }
}

// The pixmap holds 16 x ratio device pixels per side, e.g. 32 x 32 at ratio 2, and starts
// transparent so only the drawn parts show on the toolbar.
QPixmap render(PreviewIcon icon, qreal ratio) {
    QPixmap pixmap(QSize(16, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, icon);
    return pixmap;
}

}  // namespace

// Both sizes go into one QIcon, which picks the pixmap that suits the screen's device pixel ratio.
QIcon previewIcon(PreviewIcon icon) {
    QIcon result;
    result.addPixmap(render(icon, 1));
    result.addPixmap(render(icon, 2));
    return result;
}

// A 32 x 32 pixmap drawn at scale 2, so the magnifier's 16-unit coordinates fill it; a white ring
// 3 wide is drawn under the lens first so the pointer stays visible on dark content.
QCursor zoomCursor() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    magnifier(p, QStringLiteral("+"));
    // Painting has to end before the pixmap is turned into a cursor.
    p.end();
    // The hot spot (12, 12) is the lens centre (6, 6) at scale 2.
    return QCursor(pixmap, 12, 12);
}

}  // namespace report
