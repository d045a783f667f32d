#include "app/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace app {

namespace {

// Drawn on a 64-unit square, as the SVG beside the desktop entry is.
void drawIcon(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet with a folded corner.
    QPainterPath sheet;
    sheet.moveTo(12, 4);
    sheet.lineTo(42, 4);
    sheet.lineTo(54, 16);
    sheet.lineTo(54, 60);
    sheet.lineTo(12, 60);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x45, 0x50, 0x4F), 2));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawPath(sheet);
    p.setBrush(QColor(0xEA, 0xE5, 0xCF));
    QPainterPath fold;
    fold.moveTo(42, 4);
    fold.lineTo(42, 16);
    fold.lineTo(54, 16);
    fold.closeSubpath();
    p.drawPath(fold);
    // The heading bar in the form's caption colours and the lines of text.
    QLinearGradient heading(0, 10, 0, 18);
    heading.setColorAt(0, QColor(0xFB, 0xE6, 0x94));
    heading.setColorAt(1, QColor(0xEE, 0x95, 0x15));
    p.setPen(Qt::NoPen);
    p.setBrush(heading);
    p.drawRect(QRectF(17, 10, 22, 7));
    p.setPen(QPen(QColor(0x78, 0x78, 0x82), 2, Qt::SolidLine, Qt::RoundCap));
    for (int y = 24; y <= 40; y += 6) p.drawLine(QPointF(18, y), QPointF(48, y));
    // The seal.
    p.setPen(QPen(QColor(0x8C, 0x14, 0x14), 2));
    p.setBrush(QColor(0xC8, 0x28, 0x28));
    p.drawEllipse(QPointF(40, 50), 8, 8);
    p.setPen(QPen(QColor(0xFF, 0xE0, 0xE0), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(40, 50), 4.5, 4.5);
}

}  // namespace

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.scale(size / 64.0, size / 64.0);
        drawIcon(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace app
