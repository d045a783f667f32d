// Renders the main window, off screen, at its designed size into the PNG file named by the
// first argument, and, when a second one is given, the preview of a filled certificate into
// that one (for the documentation).
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "app/main_window.h"
#include "app/print_command.h"
#include "app/program_icon.h"
#include "report/draw/qt/qt_canvas.h"
#include "report/preview/preview_form.h"
#include "report/preview/show_prepared.h"

namespace {

// A made-up employee, so that the picture shows a filled certificate.
constexpr const char* kSample[][2] = {
    {"Edit1", "Zirtahalmi Vízmű Kft."},
    {"Edit2", "Zirtahalom, Kossuth tér 2."},
    {"Edit3", "Kovács János"},
    {"Edit7", "Zirtahalom, Fő utca 1."},
    {"Edit4", "könyvelő"},
    {"Edit5", "2001. 02. 03."},
    {"NumEdit1", "185 000"},
    {"NumEdit2", "0"},
    {"Edit8", "Szabó Mária"},
    {"Edit9", "Győr"},
    {"Edit10", "1980. 05. 06."},
};

bool savePreview(app::MainWindow& window, const QString& fileName) {
    for (const auto& field : kSample) {
        if (auto* edit = qobject_cast<QLineEdit*>(window.findComponent(QString::fromLatin1(field[0]))))
            edit->setText(QString::fromUtf8(field[1]));
    }
    bool saved = false;
    app::PrintCommand* command = app::PrintCommand::attach(window);
    command->setShowPrepared([&](report::Report& report, report::PreviewPages& pages, QWidget*) {
        std::unique_ptr<report::PreviewForm> form(report::createPreviewForm(report, pages));
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->setWindowState(Qt::WindowNoState);
        form->resize(900, 700);
        form->show();
        QApplication::processEvents();
        saved = form->grab().save(fileName, "PNG");
    });
    command->run();
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s main-window.png [preview.png]\n", argv[0]);
        return 2;
    }
    QApplication::setWindowIcon(app::programIcon());
    report::installQtLayoutCanvas();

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
    if (argc == 3 && !savePreview(window, QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
