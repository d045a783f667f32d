// The print dialog's three pictures, drawn in the sixteen colours of the classic palette:
// a small printer, and a collated and an uncollated stack of numbered sheets.
#pragma once

#include <QPixmap>

namespace report {

QPixmap printerPicture();     // 18 x 16
QPixmap collatePicture();     // 74 x 53
QPixmap nonCollatePicture();  // 92 x 40

}  // namespace report
