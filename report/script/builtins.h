// The global names every script sees: the constants True, False and Null and a small
// library of text, number and date functions.
#pragma once

namespace report {

class ScriptScope;
void registerBuiltins(ScriptScope& scope);

}  // namespace report
