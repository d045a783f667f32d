/*
 * Gives the report root its defaults, style lookup, page list and reset, and the list of its own
 * stored properties.
 */
#include "report/model/report.h"

#include "report/model/detail.h"
#include "text/ascii.h"

namespace report {

namespace {
const std::vector<std::string>& defaultSystemVariables() {
    static const std::vector<std::string> names{"Date",       "Time",        "Page", "Page#",
                                                "TotalPages", "TotalPages#", "Line", "Line#"};
    return names;
}
}  // namespace

Report::Report() {
    initNameStem();
    systemVariableNames = defaultSystemVariables();
}

// Only the base class clear runs here, destroying the child objects without resetting the
// settings.
Report::~Report() {
    Component::clear();
}

const ReportStyle* Report::findStyle(std::string_view name) const {
    // Names match without regard to case and the first match wins; the pointer refers into styles
    // and stays valid only while that vector is not changed.
    for (const ReportStyle& s : styles)
        if (text::equalIgnoringCase(s.name, name)) return &s;
    return nullptr;
}

std::vector<ReportPage*> Report::pages() const {
    std::vector<ReportPage*> out;
    // Child objects that are not a ReportPage are skipped; pages keep the order of objects().
    for (Component* c : objects())
        if (auto* p = dynamic_cast<ReportPage*>(c)) out.push_back(p);
    return out;
}

void Report::clear() {
    // Settings not named below (IniFile, OnStartReport, OnStopReport, errorList,
    // currentObjectName, the callbacks) keep their values, and engine and preview options get only
    // two fields each reset.
    Component::clear();
    variables.clear();
    engineOptions.convertNulls = true;
    engineOptions.doublePass = false;
    previewOptions.outlineVisible = false;
    previewOptions.outlineWidth = 120;
    printOptions = PrintOptions{};
    // ReportOptions{} takes the current time as its creation date again.
    reportOptions = ReportOptions{};
    styles.clear();
    dataSetName.clear();
    dotMatrixReport = false;
    scriptLanguage = "Pascal";
    scriptText = {"begin", "", "end."};
    systemVariableNames = defaultSystemVariables();
}

const PropertyList& Report::properties() const {
    static const PropertyList list = [] {
        using R = Report;
        PropertyList l;
        l.push_back(prop::object("EngineOptions", &R::engineOptions));
        l.push_back(prop::object("PreviewOptions", &R::previewOptions));
        l.push_back(prop::object("PrintOptions", &R::printOptions));
        l.push_back(prop::object("ReportOptions", &R::reportOptions));
        l.push_back(prop::text("ScriptLanguage", &R::scriptLanguage));
        l.push_back(prop::lines("ScriptText", &R::scriptText));
        l.push_back(prop::text("IniFile", &R::iniFile));
        l.push_back(prop::boolean("DotMatrixReport", &R::dotMatrixReport, false));
        l.push_back(prop::text("DataSetName", &R::dataSetName));
        l.push_back(prop::text("OnStartReport", &R::onStartReport));
        l.push_back(prop::text("OnStopReport", &R::onStopReport));
        return l;
    }();
    return list;
}

}  // namespace report
