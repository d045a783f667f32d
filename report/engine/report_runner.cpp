/*
 * Wires the report's run parts together in member order and hands preparation to the engine.
 */
#include "report/engine/report_runner.h"

namespace report {

ReportRunner::ReportRunner(Report& report)
    : report_(report), pages_(report, state_), script_(report), engine_(report, pages_, script_, state_) {}

ReportRunner::~ReportRunner() = default;

bool ReportRunner::prepare(bool clearPrevious) {
    return engine_.prepare(clearPrevious);
}

}  // namespace report
