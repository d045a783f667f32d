// The program va0602: the electronic form VA0602 of the mayor's office. It reads no
// arguments and no settings; it shows the form and runs until the form is closed.
#include <QApplication>

#include "app/form_commands.h"
#include "app/guide_window.h"
#include "app/main_window.h"
#include "app/print_command.h"
#include "app/program_icon.h"
#include "app/scratch_window.h"
#include "report/draw/qt/qt_canvas.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VA0602"));
    QApplication::setWindowIcon(app::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("va0602"));
    // Registers the program's fonts and measures every memo with them.
    report::installQtLayoutCanvas();

    app::MainWindow mainWindow;
    mainWindow.show();

    // The filling-guide window and the scratch window come after the main window and stay
    // hidden for the whole run; the scratch window's buffers carry the saved record.
    app::GuideWindow guideWindow;
    app::ScratchWindow scratchWindow;
    app::FormCommands::attach(mainWindow, scratchWindow);
    app::PrintCommand::attach(mainWindow);

    return QApplication::exec();
}
