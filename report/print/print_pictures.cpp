#include "report/print/print_pictures.h"

#include <QFont>
#include <QPainter>

namespace report {

namespace {

const QColor black(0, 0, 0), grey(128, 128, 128), silver(192, 192, 192), white(255, 255, 255),
    navy(0, 0, 128), teal(0, 128, 128);

QPixmap blank(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

// One sheet with a dog-eared corner and its number, 16 x 21 pixels at (x, y).
void sheet(QPainter& g, int x, int y, int number) {
    const QPolygon outline(
        {QPoint(x, y), QPoint(x + 11, y), QPoint(x + 15, y + 4), QPoint(x + 15, y + 20), QPoint(x, y + 20)});
    g.setPen(black);
    g.setBrush(white);
    g.drawPolygon(outline);
    g.drawLine(x + 11, y, x + 11, y + 4);
    g.drawLine(x + 11, y + 4, x + 15, y + 4);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(10);
    f.setBold(true);
    g.setFont(f);
    g.setPen(navy);
    g.drawText(QRect(x + 1, y + 6, 14, 13), Qt::AlignCenter, QString::number(number));
}

}  // namespace

QPixmap printerPicture() {
    QPixmap p = blank(18, 16);
    QPainter g(&p);
    g.setPen(black);
    // paper coming out at the top
    g.setBrush(white);
    g.drawRect(5, 1, 7, 5);
    // body
    g.setBrush(silver);
    g.drawRect(1, 6, 15, 6);
    g.setPen(grey);
    g.drawLine(2, 11, 15, 11);
    // output tray and a lamp
    g.setPen(black);
    g.setBrush(grey);
    g.drawRect(3, 12, 11, 2);
    g.setPen(teal);
    g.drawPoint(13, 8);
    return p;
}

QPixmap collatePicture() {
    QPixmap p = blank(74, 53);
    QPainter g(&p);
    // two collated copies: 1 2 3 and again 1 2 3
    for (int copy = 0; copy < 2; ++copy) {
        const int x0 = 2 + copy * 36, y0 = 2 + copy * 26;
        for (int n = 3; n >= 1; --n) sheet(g, x0 + (n - 1) * 6, y0 + (n - 1) * 2, n);
    }
    return p;
}

QPixmap nonCollatePicture() {
    QPixmap p = blank(92, 40);
    QPainter g(&p);
    // uncollated: the copies of each sheet together, 1 1, 2 2, 3 3
    for (int n = 1; n <= 3; ++n) {
        const int x0 = 2 + (n - 1) * 30;
        for (int copy = 1; copy >= 0; --copy) sheet(g, x0 + copy * 8, 4 + copy * 8, n);
    }
    return p;
}

}  // namespace report
