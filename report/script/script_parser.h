// Parsing report-script text into its compiled form, resolving every name on the way.
#pragma once

#include <string_view>

#include "report/script/script_ast.h"

namespace report {

// Throws ScriptCompileError with the position and message of the first fault.
void parseProgram(std::string_view source, const ScriptScope& scope, CompiledProgram& out);

}  // namespace report
