// A report with n prepared pages of one A4 page, stored as preparation stores them.
#pragma once

#include "report/engine/report_runner.h"
#include "report/model/band.h"
#include "report/model/memo_view.h"

namespace report::testing {

// report is declared before runner, so the runner is built on an already constructed report.
struct PreparedReport {
    Report report;
    ReportRunner runner{report};
    explicit PreparedReport(int n) {
        auto* page = report.create<ReportPage>();
        page->setName("Page1");
        page->bin = 2;
        page->binOtherPages = 3;
        auto* memo = page->create<MemoView>();
        memo->setName("Memo1");
        PreviewPages& pages = runner.pages();
        // The pages are filled in the order preparation uses: begin the run, register the source
        // page, then one started page and one stored band per page, then finish.
        pages.beginRun();
        pages.registerSourcePage(*page);
        for (int i = 0; i < n; ++i) {
            pages.startPreparedPage(*page);
            // A NullBand carrying Memo1 is stored on each page, so every prepared page holds the
            // one memo.
            NullBand carrier;
            carrier.list(memo);
            pages.storeBand(carrier);
        }
        pages.finishRun();
    }
    PreviewPages& pages() { return runner.pages(); }
};

}  // namespace report::testing
