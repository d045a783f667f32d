// The report: root of a template, its pages, option groups, variables and the callback
// through which the program answers bracketed names.
//
// Layering: this model is the bottom of the report core and knows nothing of the
// preparation engine, the expressions or the prepared pages. The report still owns them
// for its whole life: it keeps each in a slot as a ReportPart (a class with a virtual
// destructor), and the typed accessors below are defined by the library that implements
// the part:
//   engine(), prepare()          report/engine     (va_report_engine)
//   calc(), lookupName()         report/expressions (va_report_expressions)
//   previewPages()               report/prepared   (va_report_prepared)
// A caller of one of them links that library; the model itself never calls them.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/model/component.h"
#include "report/model/report_options.h"
#include "report/model/report_page.h"
#include "report/model/variables.h"

namespace report {

class Engine;
class PreviewPages;

// Something the report owns for its life without the model knowing its type.
class ReportPart {
  public:
    virtual ~ReportPart() = default;
};

enum class ReportPartSlot { Engine, PreviewPages, Script, ExpressionCache, DrawText, Count };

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
    // Builds a page by hand instead of its bands.
    std::function<void(Page& page)> onManualBuild;
    // A click on a prepared object in the preview; set modified when the object changed.
    std::function<void(Component& object, int button, unsigned shiftState, bool& modified)> onClickObject;
    std::function<void(Component& object)> onMouseOverObject;
    // A function the report's expressions may call by name.
    std::function<Value(const std::string& name, const std::vector<Value>& arguments)> onUserFunction;

    // The report pages, in order.
    std::vector<ReportPage*> pages() const;
    // Destroys the pages and resets the report's settings.
    void clear() override;

    // Owned parts (see the top of this file).
    ReportPart* part(ReportPartSlot slot) const { return parts_[static_cast<std::size_t>(slot)].get(); }
    void setPart(ReportPartSlot slot, std::unique_ptr<ReportPart> p) {
        parts_[static_cast<std::size_t>(slot)] = std::move(p);
    }

    // Defined in report/engine.
    Engine& engine();
    bool prepare(bool clearPrevious = true);
    // Defined in report/expressions.
    Value calc(const std::string& expression);
    bool lookupName(const std::string& name, Value& value);
    // Defined in report/prepared.
    PreviewPages& previewPages();

    const PropertyList& properties() const override;

  private:
    std::array<std::unique_ptr<ReportPart>, static_cast<std::size_t>(ReportPartSlot::Count)> parts_;
};

}  // namespace report
