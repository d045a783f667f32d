// The names a script can see: variables, native functions and host objects, registered by
// the report and looked up without regard to letter case. A scope may have a parent scope;
// the chain ends in the shared global names (True, False, Null and the common functions).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/script/value_conversion.h"

namespace report {

// A report object as a script sees it: properties read and written by name.
class ScriptObject {
  public:
    virtual ~ScriptObject() = default;
    virtual Value getProperty(std::string_view name) = 0;
    virtual void setProperty(std::string_view name, const Value& value) = 0;
    // Methods ("Engine.NewPage"); an object without them rejects every call.
    virtual Value callMethod(std::string_view name, std::vector<Value>& args);
};

// Thrown by a running script; the text is the message the report shows.
class ScriptRuntimeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using NativeFunction = std::function<Value(std::vector<Value>& args)>;

struct ScriptBinding {
    enum class Kind { Variable, Function, Object };
    Kind kind = Kind::Variable;
    std::string name;
    std::shared_ptr<Value> variable;  // Variable
    bool readOnly = false;
    NativeFunction function;  // Function
    int minArgs = 0;
    int maxArgs = 0;
    std::shared_ptr<ScriptObject> object;  // Object
};

// Compiled code keeps the bindings it resolved, so clearing a scope never leaves a
// compiled function pointing at freed storage.
using BindingPtr = std::shared_ptr<const ScriptBinding>;

class ScriptScope {
  public:
    explicit ScriptScope(const ScriptScope* parent = nullptr) : parent_(parent) {}

    void setParent(const ScriptScope* parent) { parent_ = parent; }
    const ScriptScope* parent() const { return parent_; }

    // Registering a name again replaces the earlier entry.
    std::shared_ptr<Value> addVariable(std::string name, Value initial = Null{}, bool readOnly = false);
    void addFunction(std::string name, int minArgs, int maxArgs, NativeFunction function);
    void addObject(std::string name, std::shared_ptr<ScriptObject> object);
    void clear() { names_.clear(); }
    bool empty() const { return names_.empty(); }

    // This scope, then its parents, then the global names.
    BindingPtr find(std::string_view name) const;

    static const ScriptScope& globals();

  private:
    void add(std::shared_ptr<ScriptBinding> binding);

    const ScriptScope* parent_;
    std::map<std::string, std::shared_ptr<const ScriptBinding>> names_;  // key in lower case
};

}  // namespace report
