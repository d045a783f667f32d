// Printing many prepared certificate pages to a file: the time per sheet, and the memory
// in use after the first hundred sheets and at the end of the job, which stays the same
// because the job holds one built page at a time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <fstream>
#include <string>

#include "app/certificate/certificate_template.h"
#include "report/draw/qt/qt_canvas.h"
#include "report/engine/engine.h"
#include "report/engine/report_runner.h"
#include "report/prepared/preview_pages.h"
#include "report/print/page_painter.h"
#include "report/print/print_job.h"
#include "report/print/virtual_printer.h"
#include "text/cp1250.h"

namespace {

using namespace report;

// Reads the resident set size in kB from /proc/self/status. Each line's first word is compared
// with "VmRSS:" and the rest of the line is skipped. Returns 0 when the file cannot be read or has
// no such line.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Fixed values for the two named fields; any other name gets a fixed text followed by the name.
void fill(Report& report) {
    report.onGetValue = [](const std::string& name, Value& value) {
        if (name == "azon")
            value = std::string("19833917F");
        else if (name == "datum")
            value = std::string("2024.06.03.");
        else
            value = text::cp1250("Kőműves Ödönné ") + name;
    };
}

void BM_PrintCertificatesToFile(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Report report;
    app::certificate::buildTemplate(report);
    fill(report);
    ReportRunner runner(report);
    // All count pages are prepared before the timed loop, so the loop measures printing only.
    runner.prepare(true);
    for (int i = 1; i < count; ++i) runner.prepare(false);
    PreviewPages& pages = runner.pages();
    if (pages.pageCount() != count) state.SkipWithError("preparation failed");

    VirtualPrinter printer(QStringLiteral("Virtuális"), QString());
    printer.readSettings();
    // Set after readSettings, so the process-specific temp file stands whatever the settings held.
    printer.fileName =
        QDir::temp().filePath(QStringLiteral("print_bench_%1.prn").arg(QCoreApplication::applicationPid()));
    PrintSettings settings;
    long after100 = 0, atEnd = 0;
    PrintJobHooks hooks;
    // Called with each sheet's number, so with count 1000 the samples come at sheet 100 and sheet
    // 1000. A count below 100 leaves after100 at 0.
    hooks.onPagePrint = [&](int n) {
        if (n == 100) after100 = residentKb();
        if (n == count) atEnd = residentKb();
    };
    for (auto _ : state) {
        if (runPrintJob(printer, pages, settings, reportPagePainter(), hooks) != JobResult::Printed)
            state.SkipWithError("nothing printed");
    }
    state.counters["sheets"] = count;
    // An inverted rate gives seconds per sheet; for example, 1000 sheets in 20 s give 0.02.
    state.counters["s_per_sheet"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rss_kb_sheet100"] = static_cast<double>(after100);
    state.counters["rss_kb_last_sheet"] = static_cast<double>(atEnd);
    state.counters["file_kb"] = static_cast<double>(QFile(printer.fileName).size()) / 1024.0;
    QFile::remove(printer.fileName);
}
BENCHMARK(BM_PrintCertificatesToFile)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, so no display is needed. The layout canvas is installed
    // before any benchmark runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    report::installQtLayoutCanvas();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
