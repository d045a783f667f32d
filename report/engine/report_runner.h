// The run object of a report: owns, for the report's life, what preparing it needs and
// makes (the engine, the prepared pages, the report script with its expression cache and
// the one run state) and hands each down to the parts that use it. The report model knows
// nothing of any of them.
#pragma once

#include <string>

#include "report/engine/engine.h"
#include "report/expressions/report_scripting.h"
#include "report/model/report.h"
#include "report/prepared/preview_pages.h"
#include "report/prepared/run_state.h"

namespace report {

class ReportRunner {
  public:
    // The report must outlive the runner.
    explicit ReportRunner(Report& report);
    ~ReportRunner();
    ReportRunner(const ReportRunner&) = delete;
    ReportRunner& operator=(const ReportRunner&) = delete;

    // Prepares the report into pages(); with clearPrevious false the new pages follow the
    // ones already there. True when no error was collected; the engine shows the errors.
    bool prepare(bool clearPrevious = true);

    Report& report() { return report_; }
    PreviewPages& pages() { return pages_; }
    Engine& engine() { return engine_; }
    ReportScript& script() { return script_; }
    const RunState& state() const { return state_; }

    // The value of a bracketed expression or name, as the report's memos expand it.
    Value calc(const std::string& expression) { return script_.calc(expression); }
    bool lookupName(const std::string& name, Value& result) { return script_.lookupName(name, result); }

  private:
    Report& report_;
    // Declared before the parts that refer to it; they go first, in reverse order.
    RunState state_;
    PreviewPages pages_;
    ReportScript script_;
    Engine engine_;
};

}  // namespace report
