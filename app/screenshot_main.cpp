// Renders the main window, off screen, at its designed size into the PNG file named by the
// only argument (for the documentation).
#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "app/fonts.h"
#include "app/main_window.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.png\n", argv[0]);
        return 2;
    }
    app::registerFonts();

    app::MainWindow window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    window.activateWindow();
    // Showing fills the screen's work area; the picture shows the designed size instead.
    window.resize(app::MainWindow::kDesignSize);
    QApplication::processEvents();

    if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
