// Filling report objects during preparation: a memo replaces each bracketed expression of
// its text by the value's text; every view expands the expressions of TagStr and URL.
#pragma once

#include <string>

#include "report/model/memo_view.h"

namespace report {

class ReportScript;

// The object's own data step, then the expansions its class takes part in.
void fetchObjectData(ReportComponent& object, ReportScript& script);

// The text that replaces one bracketed expression of a memo (the text between the
// delimiters, with an optional " #" format suffix). Sets the memo's LastValue.
std::string expandOne(CustomMemoView& memo, ReportScript& script, const std::string& expression);

}  // namespace report
