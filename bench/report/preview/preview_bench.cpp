// The preview's speed as the clerk feels it: from the "Nyomtatás" command to the first
// painted preview, and one full repaint of the workspace at 100 %. Runs off screen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "app/main_window.h"
#include "app/print_command.h"
#include "app/report_component.h"
#include "report/draw/qt/qt_canvas.h"
#include "report/preview/preview.h"
#include "report/preview/preview_form.h"
#include "report/preview/preview_workspace.h"
#include "report/preview/show_prepared.h"

namespace {

// The command prepares the certificate and opens the preview window, which paints itself
// once; the window is then closed without waiting for the clerk.
void menuCommandToFirstPaintedPreview(benchmark::State& state) {
    app::MainWindow window;
    app::PrintCommand* command = app::PrintCommand::attach(window);
    command->setShowPrepared([](report::Report& report, report::PreviewPages& pages, QWidget* parent) {
        std::unique_ptr<report::PreviewForm> form(report::createPreviewForm(report, pages, parent));
        form->show();
        form->preview()->workspace()->viewport()->repaint();
    });
    for (auto _ : state) window.printAction()->trigger();
}
BENCHMARK(menuCommandToFirstPaintedPreview)->Unit(benchmark::kMillisecond);

void fullRepaintAt100(benchmark::State& state) {
    app::MainWindow window;
    app::ReportComponent& component = *window.reportComponent();
    app::PrintCommand::attach(window)->connectVariables();
    component.runner().prepare(true);
    std::unique_ptr<report::PreviewForm> form(
        report::createPreviewForm(component.report(), component.runner().pages(), nullptr));
    form->setWindowState(Qt::WindowNoState);
    form->resize(1280, 1000);
    form->show();
    QApplication::processEvents();
    report::PreviewWorkspace& workspace = *form->preview()->workspace();
    const QRect area(QPoint(0, 0), workspace.clientSize());
    QImage image(area.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        workspace.paintArea(painter, area, 1.0);
    }
    state.counters["pages"] = static_cast<double>(workspace.paintedPages().size());
}
BENCHMARK(fullRepaintAt100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    report::installQtLayoutCanvas();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
