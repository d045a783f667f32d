/*
 * Sets up the hidden scratch window as a separate top-level window with its name, title, geometry
 * and an 11-pixel font.
 */
#include "app/scratch_window.h"

#include <QFont>

namespace app {

ScratchWindow::ScratchWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form3");
    setWindowTitle("Form3");
    setGeometry(5, 114, 1020, 649);
    QFont f("MS Sans Serif");
    f.setPixelSize(11);
    setFont(f);
    setAccessibleName(windowTitle());
}

}  // namespace app
