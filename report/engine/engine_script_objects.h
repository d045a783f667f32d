// The engine and the outline as the report script sees them ("Engine", "Outline").
#pragma once

#include <memory>

#include "report/script/script_scope.h"

namespace report {

class Engine;

std::shared_ptr<ScriptObject> engineForScript(Engine& engine);
std::shared_ptr<ScriptObject> outlineForScript();

}  // namespace report
