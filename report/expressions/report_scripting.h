// What a report's expressions need: the report script (whose names are the report's
// objects, "Report", "Engine", "Outline", "Value", Get and Set) and the cache of compiled
// bracketed expressions, whose scope has the report script's as its parent. The run
// object owns one for the report's life; the report itself knows nothing of it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "report/model/report.h"
#include "report/script/script.h"

namespace report {

class ExpressionCache {
  public:
    explicit ExpressionCache(const ScriptScope& reportScope) : scope_(&reportScope) {}

    struct Entry {
        std::string expression;
        std::string function;  // "_f" + number
        Program program;
    };
    // Letter case ignored; nullptr when the expression was not compiled yet.
    Entry* find(std::string_view expression);
    // Compiles and stores the expression; throws ScriptCompileError.
    Entry& compile(const std::string& expression);
    std::size_t size() const { return entries_.size(); }
    // Forgets the compiled expressions and the functions taken from the report script.
    void clear() {
        entries_.clear();
        scope_.clear();
    }
    // Lets expressions call the functions the report script declares.
    void addScriptFunctions(Program& reportProgram);

    // Names of report variables whose expressions are being evaluated (lower case): a
    // variable that refers back to itself is caught instead of recursing without end.
    std::set<std::string> variablesInUse;

  private:
    ScriptScope scope_;
    std::vector<std::unique_ptr<Entry>> entries_;  // sorted by expression, letter case ignored
};

// A report object as scripts see it: its published properties by name, plus "Name" and,
// for memos, "Text". The object is looked up by name at every access, so a script stays
// valid when the template is rebuilt from its snapshot.
std::shared_ptr<ScriptObject> objectForScript(Report& report, const std::string& name);
std::shared_ptr<ScriptObject> reportForScript(Report& report);

// What the preparation engine tells expressions about the run in progress.
class RunVariables {
  public:
    virtual ~RunVariables() = default;
    // name is one of the system variable names, in lower case.
    virtual Value systemVariable(std::string_view lowerName) const = 0;
};

// The report's expressions for the report's life: the report script, the cache of
// compiled expressions and the system variables of the engine that runs them.
class ReportScript {
  public:
    explicit ReportScript(Report& report);
    ReportScript(const ReportScript&) = delete;
    ReportScript& operator=(const ReportScript&) = delete;

    Report& report() const { return report_; }
    Script& script() { return script_; }
    ExpressionCache& expressions() { return expressions_; }

    // The script's "Value": the last value expanded in the memo filled most recently.
    std::shared_ptr<Value> value;
    // Set by the engine for its life; without one, "Date" and "Time" are the current ones
    // and the other system variables 0.
    const RunVariables* run = nullptr;

    // Empties the cache and the script, and registers the report's names anew: every
    // object of the report by name, "Report", "Value" (Null), Get and Set. Clears EditMode
    // on every object and ImageReplaced on pictures. The engine adds "Engine" and "Outline".
    void registerReportNames();

    // The value of a bracketed name: a system variable, a report variable (a string
    // variable is an expression and is evaluated), an aggregate, or what the report's
    // OnGetValue answers. False when nothing knows the name.
    bool lookupName(const std::string& name, Value& result);
    // The value of a bracketed expression: a name lookupName knows, else the expression
    // compiled (once) and run. A compile error is added to the report's error list and
    // thrown as ReportError.
    Value calc(const std::string& expression);

  private:
    Report& report_;
    Script script_;
    ExpressionCache expressions_;
};

}  // namespace report
