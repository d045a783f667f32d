// The report: root of a template, its pages, option groups, variables and the callback
// through which the program answers bracketed names. The model is the bottom of the
// report core: preparing a report, its expressions and its prepared pages belong to a
// ReportRunner (report/engine), which holds the report, not the reverse.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/model/component.h"
#include "report/model/report_options.h"
#include "report/model/report_page.h"
#include "report/model/variables.h"

namespace report {

// A named style: colour, font and frame that a memo's Style copies.
struct ReportStyle {
    std::string name;
    Color color = clNone;
    Font font;
    Frame frame;
};

class Report : public Component {
  public:
    Report();
    ~Report() override;

    std::string className() const override { return "Report"; }
    bool isReport() const override { return true; }

    EngineOptions engineOptions;
    PreviewOptions previewOptions;
    PrintOptions printOptions;
    ReportOptions reportOptions;
    std::string scriptLanguage = "Pascal";
    std::vector<std::string> scriptText{"begin", "", "end."};
    std::string iniFile = "\\Software\\Talvenor";
    bool dotMatrixReport = false;
    std::string dataSetName;
    std::string onStartReport, onStopReport;  // script procedure names

    Variables variables;
    std::vector<ReportStyle> styles;
    const ReportStyle* findStyle(std::string_view name) const;
    ErrorList errorList;
    // "Date", "Time", "Page", "Page#", "TotalPages", "TotalPages#", "Line", "Line#".
    std::vector<std::string> systemVariableNames;
    // Name of the object being processed; prefix of error texts.
    std::string currentObjectName;

    // The variable callback: receives the bracketed name as written and an Unassigned
    // value; a name it does not answer leaves the value Unassigned.
    std::function<void(const std::string& name, Value& value)> onGetValue;
    std::function<void(Component&object)> onBeforePrint, onAfterPrint;
    // Kept for the preview's pointer handling, which runs them for the object under the
    // pointer: a click (set modified when the object changed) and a move without a click.
    std::function<void(Component& object, int button, unsigned shiftState, bool& modified)> onClickObject;
    std::function<void(Component& object)> onMouseOverObject;

    // The report pages, in order.
    std::vector<ReportPage*> pages() const;
    // Destroys the pages and resets the report's settings.
    void clear() override;

    const PropertyList& properties() const override;
};

}  // namespace report
