// Preparing the certificate: one preparation, rebuilding its prepared page, and a store of
// many prepared certificate pages (prepare(false) repeated) with its pages file.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>

#include "app/certificate/certificate_template.h"
#include "report/engine/report_runner.h"
#include "report/prepared/preview_pages.h"
#include "text/cp1250.h"

namespace {

using namespace report;

// Installs the value callback that fills the certificate's fields. Three names get fixed values,
// and every other name gets the shared text, a space and the name, so fields differ. The lambda
// captures nothing but can still use body, because a static local needs no capture; the conversion
// runs once.
void answer(Report& report) {
    static const std::string body = text::cp1250("Példa Kft.");
    report.onGetValue = [](const std::string& name, Value& value) {
        if (name == "m13")
            value = text::cp1250(", leánykori neve: <b>Nagy</b>");
        else if (name == "azon")
            value = std::string("19833917F");
        else if (name == "datum")
            value = std::string("2024.06.03.");
        else
            value = body + " " + name;
    };
}

// Template, callback and runner are set up once outside the loop, so only preparation is timed. A
// failed prepare(true) marks the run as skipped with an error.
void BM_PrepareCertificate(benchmark::State& state) {
    Report report;
    app::certificate::buildTemplate(report);
    answer(report);
    ReportRunner runner(report);
    for (auto _ : state) {
        if (!runner.prepare(true)) state.SkipWithError("preparation failed");
    }
}
BENCHMARK(BM_PrepareCertificate)->Unit(benchmark::kMicrosecond);

void BM_BuildPage(benchmark::State& state) {
    Report report;
    app::certificate::buildTemplate(report);
    answer(report);
    ReportRunner runner(report);
    // Prepared once, outside the loop, so each iteration only rebuilds page 0 from the store.
    runner.prepare(true);
    PreviewPages& pages = runner.pages();
    for (auto _ : state) {
        pages.dropBuiltPages();  // the cached page would make this a lookup
        benchmark::DoNotOptimize(pages.buildPage(0));
    }
}
BENCHMARK(BM_BuildPage)->Unit(benchmark::kMicrosecond);

// Each iteration starts from a new report and runner, so the store should hold exactly kPages
// pages after one prepare(true) and kPages - 1 prepare(false) calls, as the page count check
// confirms. The process id in the file name keeps parallel runs apart.
void BM_StoredPages(benchmark::State& state) {
    const int kPages = static_cast<int>(state.range(0));
    const auto file =
        std::filesystem::temp_directory_path() / ("report_engine_bench_" + std::to_string(::getpid()));
    for (auto _ : state) {
        Report report;
        app::certificate::buildTemplate(report);
        answer(report);
        ReportRunner runner(report);
        // The glibc count of allocated bytes is taken before and after preparing, so the growth
        // covers what the store keeps. Computed in double, the difference may come out negative.
        const std::size_t heapBefore = mallinfo2().uordblks;
        const auto start = std::chrono::steady_clock::now();
        runner.prepare(true);
        for (int i = 1; i < kPages; ++i) runner.prepare(false);
        const auto prepared = std::chrono::steady_clock::now();
        // Everything the store holds: page items, source page copies, dictionary, texts.
        const double heapGrowth = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore);
        runner.pages().writePagesFile(file.string());
        const auto written = std::chrono::steady_clock::now();
        if (runner.pages().pageCount() != kPages) state.SkipWithError("wrong page count");

        // Sums the written text of each item under "previewpages", reusing one buffer.
        const auto pageItems = runner.pages().document().root().find("previewpages");
        std::size_t pageText = 0;
        std::string itemText;
        for (std::size_t i = 0; i < pageItems->count(); ++i) {
            itemText.clear();
            (*pageItems)[i].write(itemText);
            pageText += itemText.size();
        }
        state.counters["prepare_s"] = std::chrono::duration<double>(prepared - start).count();
        state.counters["write_s"] = std::chrono::duration<double>(written - prepared).count();
        // Per-page figures divide by kPages; for example, 2,500,000 item bytes over 1000 pages
        // give 2500.
        state.counters["page_item_bytes_per_page"] = static_cast<double>(pageText) / kPages;
        state.counters["store_bytes_per_page"] = static_cast<double>(runner.pages().storedBytes()) / kPages;
        state.counters["file_bytes_per_page"] =
            static_cast<double>(std::filesystem::file_size(file)) / kPages;
        state.counters["heap_bytes_per_page"] = heapGrowth / kPages;
        state.counters["source_pages"] = static_cast<double>(runner.pages().sourcePages().size());
        // Removed on every iteration, so no file is left in the temp directory.
        std::filesystem::remove(file);
    }
}
// One iteration per size, because a 10000-page store is slow to prepare; the counters describe
// that single run.
BENCHMARK(BM_StoredPages)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
