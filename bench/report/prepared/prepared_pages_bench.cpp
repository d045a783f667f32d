// Storing prepared pages and rebuilding them, on a page shaped like the certificate
// (twenty memos and lines on one A4 page).
#include <benchmark/benchmark.h>

#include "report/model/band.h"
#include "report/model/line_view.h"
#include "report/model/memo_view.h"
#include "report/prepared/preview_pages.h"

namespace {

using namespace report;

ReportPage& buildTemplate(Report& report) {
    auto* page = report.create<ReportPage>();
    page->setName("Page1");
    page->leftMargin = 22;
    page->topMargin = 10;
    for (int i = 0; i < 20; ++i) {
        auto* memo = page->create<MemoView>();
        memo->makeUniqueName();
        memo->setBounds(7.55906, 20.0 * i, 300, 18.89765);
        Font f;
        f.name = "Tahoma";
        f.height = -15;
        memo->setFont(f);
        memo->memo = {"<b>[m" + std::to_string(i) + "]</b> fixed words around the value"};
    }
    for (int i = 0; i < 5; ++i) {
        auto* line = page->create<LineView>();
        line->makeUniqueName();
        line->setBounds(0, 100.0 * i, 634.96104, 0);
    }
    return *page;
}

// Follows the order the store needs: beginRun and registerSourcePage, then startPreparedPage and
// storeBand for each page, and finishRun at the end. A NullBand gathers every object of the page.
// Each memo's text is replaced with the page number first, so stored pages differ, and the
// template's memos keep the last page's text afterwards.
void storePages(PreviewPages& pages, ReportPage& page, int count) {
    pages.beginRun();
    pages.registerSourcePage(page);
    for (int p = 0; p < count; ++p) {
        pages.startPreparedPage(page);
        NullBand carrier;
        for (Component* c : page.objects()) {
            carrier.list(c);
            if (auto* memo = dynamic_cast<MemoView*>(c))
                memo->memo = {"Value " + std::to_string(p) + " & more"};
        }
        pages.storeBand(carrier);
    }
    pages.finishRun();
}

// clearPages empties the store before each run, so every iteration stores count pages from
// scratch. bytes_per_page uses the size after the last iteration.
void BM_StorePages(benchmark::State& state) {
    Report report;
    ReportPage& page = buildTemplate(report);
    RunState run;
    PreviewPages pages(report, run);
    const int count = static_cast<int>(state.range(0));
    std::int64_t bytes = 0;
    for (auto _ : state) {
        pages.clearPages();
        storePages(pages, page, count);
        bytes = pages.storedBytes();
    }
    state.counters["bytes_per_page"] = static_cast<double>(bytes) / count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StorePages)->Arg(1)->Arg(100);

void BM_BuildPage(benchmark::State& state) {
    Report report;
    ReportPage& page = buildTemplate(report);
    RunState run;
    PreviewPages pages(report, run);
    storePages(pages, page, 100);
    int index = 0;
    for (auto _ : state) {
        // 100 pages in turn: more than the cache holds, so every call rebuilds.
        benchmark::DoNotOptimize(pages.buildPage(index));
        // Wraps after page 99, so the calls cycle through pages 0 to 99.
        index = (index + 1) % 100;
    }
}
BENCHMARK(BM_BuildPage);

// With one stored page, every call after the first asks for the same page again.
void BM_BuildCachedPage(benchmark::State& state) {
    Report report;
    ReportPage& page = buildTemplate(report);
    RunState run;
    PreviewPages pages(report, run);
    storePages(pages, page, 1);
    for (auto _ : state) benchmark::DoNotOptimize(pages.buildPage(0));
}
BENCHMARK(BM_BuildCachedPage);

void BM_PagesFileText(benchmark::State& state) {
    Report report;
    ReportPage& page = buildTemplate(report);
    RunState run;
    PreviewPages pages(report, run);
    storePages(pages, page, 100);
    std::size_t size = 0;
    // Only the size of the last text is kept for the counter.
    for (auto _ : state) size = pages.pagesFileText().size();
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PagesFileText);

}  // namespace

BENCHMARK_MAIN();
