/*
 * Keeps the names a script can see in a per-scope map keyed by the lower-cased name, so lookups
 * ignore letter case. Each add method builds a shared binding and passes it to add, where a name
 * registered again replaces the earlier entry. find walks this scope, then its parents, then the
 * process-wide globals, and the first match wins, so a local name shadows a parent's or a global
 * one. The globals are built once, on first use, by registerBuiltins.
 */
#include "report/script/script_scope.h"

#include "report/script/builtins.h"

#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {

// Objects that do not override this reject every method call, and the error text quotes the method
// name.
Value ScriptObject::callMethod(std::string_view name, std::vector<Value>&) {
    throw ScriptRuntimeError(text::cp1250("Ismeretlen metódus: ") + "'" + std::string(name) + "'");
}

void ScriptScope::add(std::shared_ptr<ScriptBinding> binding) {
    // Lower-casing the key here and again in find keeps "Engine" and "ENGINE" on the same entry.
    // Assigning to the map replaces any earlier binding of that name.
    const std::string key = text::lowerAscii(binding->name);
    names_[key] = std::move(binding);
}

std::shared_ptr<Value> ScriptScope::addVariable(std::string name, Value initial, bool readOnly) {
    auto b = std::make_shared<ScriptBinding>();
    b->kind = ScriptBinding::Kind::Variable;
    b->name = std::move(name);
    b->variable = std::make_shared<Value>(std::move(initial));
    b->readOnly = readOnly;
    // The caller gets the same shared slot the binding holds. Writing through it later changes the
    // value that compiled code reads, and the slot outlives a clear of the scope.
    auto slot = b->variable;
    add(std::move(b));
    return slot;
}

void ScriptScope::addFunction(std::string name, int minArgs, int maxArgs, NativeFunction function) {
    auto b = std::make_shared<ScriptBinding>();
    b->kind = ScriptBinding::Kind::Function;
    b->name = std::move(name);
    b->function = std::move(function);
    b->minArgs = minArgs;
    b->maxArgs = maxArgs;
    add(std::move(b));
}

void ScriptScope::addObject(std::string name, std::shared_ptr<ScriptObject> object) {
    auto b = std::make_shared<ScriptBinding>();
    b->kind = ScriptBinding::Kind::Object;
    b->name = std::move(name);
    b->object = std::move(object);
    add(std::move(b));
}

BindingPtr ScriptScope::find(std::string_view name) const {
    const std::string key = text::lowerAscii(name);
    for (const ScriptScope* s = this; s != nullptr; s = s->parent_) {
        auto it = s->names_.find(key);
        if (it != s->names_.end()) return it->second;
    }
    // The global names are searched last, after the whole parent chain. When this scope is the
    // globals instance itself, its own map was already searched in the loop above, so it returns
    // null at once.
    const ScriptScope& g = globals();
    if (this == &g) return nullptr;
    auto it = g.names_.find(key);
    return it == g.names_.end() ? nullptr : it->second;
}

const ScriptScope& ScriptScope::globals() {
    // The function-local static is initialised once, on the first call to globals, and the
    // language makes that initialisation thread-safe.
    static const ScriptScope scope = [] {
        ScriptScope s;
        registerBuiltins(s);
        return s;
    }();
    return scope;
}

}  // namespace report
