// The preparation engine: turns a report template into prepared pages. It runs the report
// script, opens a prepared page for every visible report page, shows the objects placed
// directly on the page through a carrier band (each visible memo expands its expressions),
// and collects every error in the report's ErrorList, which it shows in one box.
#pragma once

#include <functional>
#include <string>

#include "report/expressions/report_scripting.h"
#include "report/model/band.h"
#include "report/model/report.h"
#include "report/prepared/preview_pages.h"
#include "report/prepared/run_state.h"

namespace report {

// Shows the engine's error box: caption and text, both Windows-1250. The application
// supplies it (a modal message box with the error icon and one OK button) and it must not
// return before the user closed the box.
using ErrorBox = std::function<void(const std::string& caption, const std::string& text)>;

// The box every report uses unless its engine has its own; empty shows nothing.
void setDefaultErrorBox(ErrorBox box);
const ErrorBox& defaultErrorBox();

class Engine : public RunVariables {
  public:
    // The engine fills pages from report through script; all four belong to the run that
    // owns the engine and outlive it.
    Engine(Report& report, PreviewPages& pages, ReportScript& script, RunState& run);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Report& report() const { return report_; }
    RunState& run() const { return run_; }

    // Prepares the report; true when no error was collected. Shows the errors itself.
    bool prepare(bool clearPrevious);
    // Registers the report's names in the report script and compiles ScriptText.
    bool compileReportScript();
    // One run over all pages; false when the run could not start.
    bool buildPages();

    void processPage(ReportPage& page);
    void openPage(ReportPage& page);
    void showPageObjects(ReportPage& page);
    void showBand(Band& band);
    void fillBand(Band& band);
    void endPrintBand(Band& band);
    void closePage();
    void newPage();
    void newColumn();
    double freeSpace() const { return pageHeight - footerSpace - curY; }
    void stopReport();

    // --- state, also visible to scripts -------------------------------------------------
    double curX = 0, curY = 0;
    double pageWidth = 0, pageHeight = 0;
    DateTime startDate, startTime;
    int totalPages = 0;
    int curColumn = 1, curVColumn = 0;
    double footerSpace = 0;
    bool firstPage = false, lastPage = false;
    ReportPage* currentPage = nullptr;
    int line = 0, absoluteLine = 0;
    bool doublePass() const;

    // Overrides the default error box for this report.
    ErrorBox errorBox;

    Value systemVariable(std::string_view lowerName) const override;

  private:
    void runAllPages();
    void runScriptProcedure(const std::string& name);
    void beforePrint(Component& object, const std::string& procedure);
    void afterPrint(Component& object, const std::string& procedure);
    void showErrors();

    Report& report_;
    PreviewPages& pages_;
    ReportScript& script_;
    RunState& run_;
    bool firstPageOfRun_ = true;
    double lastPageBottom_ = 0;
};

}  // namespace report
