/*
 * Prepares a report into pages. prepare clears the error list, snapshots the template, compiles
 * and runs the report script, and calls buildPages, which registers the pages, runs one or two
 * passes over the visible ones and closes the run on every exit. The loose objects of each page go
 * through a temporary carrier band. Filling that band runs host callbacks and script handlers,
 * fetches data and grows stretching objects. Thrown and collected errors alike end in the report's
 * ErrorList, which survives the template's restore and is shown once in an error box.
 */
#include "report/engine/engine.h"

#include <cmath>

#include "report/engine/engine_script_objects.h"
#include "report/expressions/fetch_data.h"
#include "report/model/report_error.h"
#include "report/model/template_snapshot.h"
#include "report/model/view.h"
#include "report/prepared/preview_pages.h"
#include "report/script/value_conversion.h"
#include "text/cp1250.h"

namespace report {
namespace {

ErrorBox& defaultBox() {
    static ErrorBox box;
    return box;
}

// Replaces the two "%s" of a message pattern, in order.
std::string fillPattern(std::string pattern, const std::string& first, const std::string& second) {
    // The search for the second "%s" starts after the inserted first text, so a "%s" inside that
    // text stays. For example, "a %s b %s" with first "%s" and second "X" gives "a %s b X". A
    // pattern without "%s" comes back unchanged.
    std::size_t at = pattern.find("%s");
    if (at != std::string::npos) {
        pattern.replace(at, 2, first);
        at = pattern.find("%s", at + first.size());
        if (at != std::string::npos) pattern.replace(at, 2, second);
    }
    return pattern;
}

}  // namespace

void setDefaultErrorBox(ErrorBox box) {
    defaultBox() = std::move(box);
}
const ErrorBox& defaultErrorBox() {
    return defaultBox();
}

Engine::Engine(Report& report, PreviewPages& pages, ReportScript& script, RunState& run)
    : report_(report), pages_(pages), script_(script), run_(run) {
    // Scripts reach the engine through script_.run while the engine exists; the destructor clears
    // it again.
    script_.run = this;
}

Engine::~Engine() {
    script_.run = nullptr;
}

bool Engine::doublePass() const {
    return report_.engineOptions.doublePass;
}

bool Engine::prepare(bool clearPrevious) {
    if (clearPrevious) pages_.clearPages();
    report_.errorList.clear();
    // The report's data sets would be checked here; this program's reports have none.

    // The template as text: whatever the script and the run change, it comes back as it was.
    TemplateSnapshot snapshot(report_);
    // Copied before the run and written back after the restore, so the script's changes to
    // variables and styles do not last.
    const Variables variables = report_.variables;
    const std::vector<ReportStyle> styles = report_.styles;
    try {
        if (compileReportScript()) {
            Program& program = script_.script().program();
            if (program.hasMainStatements()) program.runMain();
            buildPages();
        }
    } catch (const std::exception& e) {
        // Only std::exception is caught here. A message that is already in the list is not added
        // twice.
        if (!report_.errorList.contains(e.what())) report_.errorList.add(e.what());
    }
    // Saved after the run and set again after the restore, so the run's errors and the name of the
    // object being processed are kept.
    const std::vector<std::string> errors = report_.errorList.lines();
    const std::string objectName = report_.currentObjectName;
    snapshot.restore(report_);
    currentPage = nullptr;  // the page objects of the run are gone
    report_.variables = variables;
    report_.styles = styles;
    report_.errorList.setLines(errors);
    report_.currentObjectName = objectName;

    if (!report_.errorList.empty() && !report_.engineOptions.silentMode) showErrors();
    // The result depends only on the error list, not on what buildPages returned.
    return report_.errorList.empty();
}

void Engine::showErrors() {
    // The engine's own box wins over the default; with neither set, the errors stay only in the
    // list.
    const ErrorBox& box = errorBox ? errorBox : defaultErrorBox();
    if (!box) return;
    std::string message = text::cp1250("A következő hiba történt:") + "\r\n";
    for (const std::string& error : report_.errorList.lines()) message += error + "\r\n";
    box(text::cp1250("Hiba"), message);
}

bool Engine::compileReportScript() {
    script_.registerReportNames();
    ScriptScope& scope = script_.script().scope();
    // Engine and Outline are added to the scope before compiling so the source can refer to them.
    // Script lines are joined with CRLF, with none after the last. Only compile errors are turned
    // into a message here; other errors reach prepare's catch.
    scope.addObject("Engine", engineForScript(*this));
    scope.addObject("Outline", outlineForScript());
    std::string source;
    for (std::size_t i = 0; i < report_.scriptText.size(); ++i) {
        if (i > 0) source += "\r\n";
        source += report_.scriptText[i];
    }
    try {
        Script& script = script_.script();
        script.compile(source, report_.scriptLanguage);
        script_.expressions().addScriptFunctions(script.program());
    } catch (const ScriptCompileError& e) {
        report_.errorList.add(fillPattern(text::cp1250("Script hiba %s: %s-nél"), e.position(), e.what()));
        return false;
    }
    return true;
}

bool Engine::buildPages() {
    PreviewPages& pages = pages_;
    pages.beginRun();
    // The whole-day part of the current date-time becomes startDate and the fraction becomes
    // startTime: 45000.75 days gives 45000 and 0.75.
    const double now = currentDateTime().days;
    startDate = DateTime{std::floor(now)};
    startTime = DateTime{now - std::floor(now)};
    run_.engineRunning = true;
    curVColumn = 0;
    firstPageOfRun_ = true;
    line = absoluteLine = 0;
    // Whatever happens in the run, the store and the state are left closed.
    struct Finish {
        Engine& e;
        PreviewPages& pages;
        bool stopProcedureRuns = false;
        ~Finish() {
            if (stopProcedureRuns) {
                try {
                    e.runScriptProcedure(e.report().onStopReport);
                } catch (...) {
                    // The run's own error is the one to report.
                }
            }
            e.run().engineRunning = false;
            pages.finishRun();
        }
    } finish{*this, pages};

    // Every page is registered and arranged, visible or not, before any page is run. Errors
    // collected here end the run before onStartReport.
    for (ReportPage* page : report_.pages()) {
        currentPage = page;
        pages.registerSourcePage(*page);
        page->arrangeChildren();
        // Band positions and links would be checked here; pages carry no bands of their own.
    }
    if (!report_.errorList.empty()) return false;

    finish.stopProcedureRuns = true;
    runScriptProcedure(report_.onStartReport);
    // A single pass is the final one and leaves totalPages at 0. In a double pass the first pass
    // only counts pages; the second pass gets the counted total.
    run_.finalPass = !doublePass();
    totalPages = 0;
    pages.beginPass();
    runAllPages();
    if (doublePass()) {
        // The first pass counted the pages; the second one fills the same pages again.
        totalPages = pages.pageCount();
        run_.finalPass = true;
        pages.beginPass();
        runAllPages();
    }
    return true;
}

void Engine::runAllPages() {
    for (ReportPage* page : report_.pages()) {
        currentPage = page;
        if (page->visible()) processPage(*page);
        // A stop request is checked only between pages, so the page in progress is finished first.
        if (run_.stopRequested) break;
    }
}

void Engine::runScriptProcedure(const std::string& name) {
    if (name.empty()) return;
    script_.script().program().call(name);
}

void Engine::processPage(ReportPage& page) {
    // Both page handlers run even when printIfEmpty is off and no page is produced. lastPage is
    // true only while closePage runs.
    runScriptProcedure(page.onBeforePrint);
    // A page without data bands counts as empty; it is produced unless empty pages are off.
    if (report_.engineOptions.printIfEmpty) {
        openPage(page);
        showPageObjects(page);
        lastPage = true;
        closePage();
        lastPage = false;
    }
    runScriptProcedure(page.onAfterPrint);
}

void Engine::openPage(ReportPage& page) {
    PreviewPages& pages = pages_;
    currentPage = &page;
    // The usable size in pixels is the paper minus both margins: 297 mm with 10 mm margins gives
    // 277 * pixelsPerMm.
    pageHeight =
        page.paperHeight() * pixelsPerMm - page.topMargin * pixelsPerMm - page.bottomMargin * pixelsPerMm;
    pageWidth =
        page.paperWidth() * pixelsPerMm - page.leftMargin * pixelsPerMm - page.rightMargin * pixelsPerMm;
    footerSpace = 0;
    curX = 0;
    curY = 0;
    curColumn = 1;
    firstPage = true;
    lastPage = false;
    // When a prepared page exists, printOnPreviousPage continues it below its lowest band instead
    // of starting a new one.
    if (pages.pageCount() > 0 && page.printOnPreviousPage) {
        curY = lastPageBottom_;
    } else {
        const int before = pages.pageCount();
        pages.startPreparedPage(page);
        // A page of the first pass that the second pass reuses starts empty again.
        if (pages.pageCount() == before)
            pages.previewPagesItem()[static_cast<std::size_t>(pages.currentPage())].clear();
        curY = 0;
        lastPageBottom_ = 0;
    }
    // The first page opened in the run is where "page" numbering starts. The flag is set only once
    // per buildPages, so the second pass keeps the first pass's value.
    if (firstPageOfRun_) {
        run_.firstPageOfPart = pages.currentPage();
        firstPageOfRun_ = false;
    }
}

void Engine::showPageObjects(ReportPage& page) {
    // The carrier only lends the page's non-band objects a band to be filled and stored. Its zero
    // bounds and the carrier check in showBand leave the objects at their page coordinates. unlist
    // runs on both the normal and the exception path, so no object stays listed in the local band.
    NullBand carrier;
    for (Component* child : page.objects())
        if (!child->isBand()) carrier.list(child);
    carrier.setBounds(0, 0, 0, 0);
    carrier.setVisible(true);
    try {
        showBand(carrier);
    } catch (...) {
        carrier.unlist();
        throw;
    }
    carrier.unlist();
}

void Engine::showBand(Band& band) {
    // fillBand's handlers may hide the band, so visibility is checked only afterwards. A band that
    // does not fit starts a new page, and ordinary bands are placed at the cursor. lastPageBottom_
    // keeps the lowest bottom for printOnPreviousPage.
    fillBand(band);
    const bool carrier = dynamic_cast<NullBand*>(&band) != nullptr;
    try {
        if (band.visible()) {
            if (freeSpace() < band.height()) newColumn();
            if (!carrier) {
                band.setLeft(curX);
                band.setTop(curY);
            }
            pages_.storeBand(band);
            curY += band.height();
            lastPageBottom_ = std::max(lastPageBottom_, curY);
        }
    } catch (...) {
        endPrintBand(band);
        throw;
    }
    endPrintBand(band);
}

void Engine::beforePrint(Component& object, const std::string& procedure) {
    if (report_.onBeforePrint) report_.onBeforePrint(object);
    runScriptProcedure(procedure);
}

void Engine::afterPrint(Component& object, const std::string& procedure) {
    if (report_.onAfterPrint) report_.onAfterPrint(object);
    runScriptProcedure(procedure);
}

void Engine::fillBand(Band& band) {
    report_.currentObjectName = band.name();
    band.beginPrint();
    beforePrint(band, band.onBeforePrint);
    if (!band.visible()) return;
    // Every object is begun and gets its before-print handlers before any object fetches data, so
    // a handler can still hide or change another object.
    for (Component* c : band.objects()) {
        auto* object = dynamic_cast<ReportComponent*>(c);
        if (object == nullptr) continue;
        report_.currentObjectName = object->name();
        object->beginPrint();
        beforePrint(*object, object->onBeforePrint);
    }
    for (Component* c : band.objects()) {
        auto* object = dynamic_cast<ReportComponent*>(c);
        if (object == nullptr || !object->visible()) continue;
        report_.currentObjectName = object->name();
        fetchObjectData(*object, script_);
        if (auto* view = dynamic_cast<View*>(object)) runScriptProcedure(view->onAfterData);
        // A stretching object grows to its content and pushes the objects below it down.
        if (auto* s = dynamic_cast<Stretcheable*>(object);
            s && s->stretchMode != StretchMode::smDontStretch) {
            // Example: an object at top 10 with height 20 whose content needs 35 grows by 15. An
            // object at top 30 moves to 45, while one at top 25 stays because it starts above the
            // old bottom. Objects never shrink here.
            const double oldBottom = s->top() + s->height();
            const double grown = s->calcHeight() - s->height();
            if (grown > 0) {
                s->setHeight(s->height() + grown);
                for (Component* other : band.objects())
                    if (other != s && other->top() >= oldBottom) other->setTop(other->top() + grown);
            }
        }
    }
}

void Engine::endPrintBand(Band& band) {
    if (!band.visible()) return;
    // Objects end before the band, the reverse of fillBand's order.
    for (Component* c : band.objects()) {
        auto* object = dynamic_cast<ReportComponent*>(c);
        if (object == nullptr) continue;
        report_.currentObjectName = object->name();
        afterPrint(*object, object->onAfterPrint);
        object->endPrint();
    }
    report_.currentObjectName = band.name();
    afterPrint(band, band.onAfterPrint);
    band.endPrint();
}

void Engine::closePage() {
    curY = pageHeight - footerSpace;
    firstPage = false;
}

void Engine::newPage() {
    // Outside a run there is no current page and nothing happens; otherwise the same template page
    // opens again.
    if (currentPage == nullptr) return;
    ReportPage& page = *currentPage;
    closePage();
    openPage(page);
}

void Engine::newColumn() {
    // Pages have one column here: a new column is a new page.
    newPage();
}

void Engine::stopReport() {
    run_.stopRequested = true;
}

Value Engine::systemVariable(std::string_view name) const {
    const int current = pages_.currentPage();
    const int first = run_.firstPageOfPart;
    if (name == "date") return startDate;
    if (name == "time") return startTime;
    // Example: current page index 4 and firstPageOfPart 2 give page 3 and page# 5. Names are
    // compared exactly as passed, and an unknown name gives Null.
    if (name == "page") return std::int64_t{current - first + 1};
    if (name == "page#") return std::int64_t{current + 1};
    if (name == "totalpages") return std::int64_t{totalPages - first};
    if (name == "totalpages#") return std::int64_t{totalPages};
    if (name == "line") return std::int64_t{line};
    if (name == "line#") return std::int64_t{absoluteLine};
    return Null{};
}

}  // namespace report
