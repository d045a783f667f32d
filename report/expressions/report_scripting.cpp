/*
 * Connects the report model to the script engine. findPath and readProperty resolve dotted
 * property paths through nested objects. ComponentObject and ReportObject expose report objects
 * and the report itself to scripts, finding the component by name at every access. ExpressionCache
 * keeps compiled bracketed expressions in a case-insensitive sorted vector, each compiled as its
 * own small Pascal program in a scope that can also call the report script's functions.
 * registerReportNames resets the cache and the script, then registers the objects, Report, Value,
 * Get and Set.
 */
#include "report/expressions/report_scripting.h"

#include <algorithm>

#include "report/model/memo_view.h"
#include "report/model/picture_view.h"
#include "report/model/xml_serializer.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {
namespace {

const Property* findPath(const Persistent& obj, std::string_view lowerName, const Persistent*& owner) {
    owner = &obj;
    for (;;) {
        const std::size_t dot = lowerName.find('.');
        // Every dotted part but the last must be an object property. With "a.b", owner becomes the
        // object held in property a, and b is looked up there.
        if (dot == std::string_view::npos) return owner->findProperty(lowerName);
        const Property* p = owner->findProperty(lowerName.substr(0, dot));
        // A missing part or a part that is not an object ends the walk with nullptr.
        if (p == nullptr || p->kind != PropKind::Object) return nullptr;
        owner = p->constObject(*owner);
        lowerName = lowerName.substr(dot + 1);
    }
}

Value readProperty(const Persistent& obj, std::string_view name) {
    const Persistent* owner = nullptr;
    const Property* p = findPath(obj, text::lowerAscii(name), owner);
    if (p == nullptr)
        throw ScriptRuntimeError(text::cp1250("Ismeretlen tulajdonság: ") + "'" + std::string(name) + "'");
    // Integer, enum and set properties read as integers, and booleans as integer not zero.
    // Strings, line lists and references read as text; an object property is not a value and
    // throws.
    switch (p->kind) {
        case PropKind::Integer:
        case PropKind::Enum:
        case PropKind::Set:
            return p->getInt(*owner);
        case PropKind::Boolean:
            return p->getInt(*owner) != 0;
        case PropKind::Float:
            return p->getFloat(*owner);
        case PropKind::String:
        case PropKind::Lines:
        case PropKind::Reference:
            return p->getText(*owner);
        case PropKind::Object:
            break;
    }
    throw ScriptRuntimeError(text::cp1250("A tulajdonság nem érték: ") + "'" + std::string(name) + "'");
}

class ComponentObject : public ScriptObject {
  public:
    ComponentObject(Report& report, std::string name) : report_(report), name_(std::move(name)) {}

    Value getProperty(std::string_view prop) override {
        Component& c = target();
        const std::string p = text::lowerAscii(prop);
        if (p == "name") return c.name();
        // A memo's Text is read as its lines joined, not as a published property.
        if (auto* memo = dynamic_cast<CustomMemoView*>(&c); memo && p == "text") return joinLines(memo->memo);
        return readProperty(c, prop);
    }

    void setProperty(std::string_view prop, const Value& v) override {
        Component& c = target();
        const std::string p = text::lowerAscii(prop);
        if (auto* memo = dynamic_cast<CustomMemoView*>(&c); memo && p == "text") {
            memo->setText(toText(v));
            return;
        }
        // Visible goes through setVisible rather than through the property writer.
        if (p == "visible") {
            c.setVisible(toBool(v));
            return;
        }
        // The path is checked before writing, so an unknown name throws a script error with the
        // name as the script wrote it.
        const Persistent* owner = nullptr;
        const Property* found = findPath(c, p, owner);
        if (found == nullptr)
            throw ScriptRuntimeError(text::cp1250("Ismeretlen tulajdonság: ") + "'" + std::string(prop) +
                                     "'");
        std::string textValue = toText(v);
        // Booleans are written as "1" or "0"; other values are written as their text and handed to
        // the serializer's property setter.
        if (found->kind == PropKind::Boolean) textValue = toBool(v) ? "1" : "0";
        XMLSerializer().setProperty(c, p, textValue);
    }

  private:
    Component& target() {
        // An empty name, or one the report no longer has, throws a script error at this access.
        Component* c = name_.empty() ? nullptr : report_.findByName(name_);
        if (c == nullptr)
            throw ScriptRuntimeError(text::cp1250("Az objektum nem létezik: ") + "'" + name_ + "'");
        return *c;
    }

    Report& report_;
    std::string name_;
};

class ReportObject : public ScriptObject {
  public:
    explicit ReportObject(Report& report) : report_(report) {}
    Value getProperty(std::string_view prop) override {
        const std::string p = text::lowerAscii(prop);
        if (p == "name") return report_.name();
        if (p == "currentobjectname") return report_.currentObjectName;
        return readProperty(report_, prop);
    }
    void setProperty(std::string_view prop, const Value& v) override {
        // Unlike components, report properties are written without a path check first.
        XMLSerializer().setProperty(report_, text::lowerAscii(prop), toText(v));
    }

  private:
    Report& report_;
};

}  // namespace

ExpressionCache::Entry* ExpressionCache::find(std::string_view expression) {
    // A binary search with the case-insensitive comparison, which relies on entries_ staying
    // sorted the same way.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), expression,
                               [](const std::unique_ptr<Entry>& e, std::string_view x) {
                                   return text::compareIgnoringCase(e->expression, x) < 0;
                               });
    if (it != entries_.end() && text::compareIgnoringCase((*it)->expression, expression) == 0)
        return it->get();
    return nullptr;
}

ExpressionCache::Entry& ExpressionCache::compile(const std::string& expression) {
    auto entry = std::make_unique<Entry>();
    entry->expression = expression;
    // The function name takes the number of entries so far: the fourth expression compiled gets
    // "_f3".
    entry->function = "_f" + std::to_string(entries_.size());
    // Each expression becomes a one-function Pascal program whose Result is the expression,
    // compiled against scope_.
    entry->program = Program::compile(
        "function " + entry->function + ": Variant; begin Result := " + expression + " end; begin end.",
        scope_, "Pascal");
    // Inserting at the lower bound keeps the vector sorted for find; a failed compile throws
    // before this, so nothing is stored.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), expression,
                               [](const std::unique_ptr<Entry>& e, std::string_view x) {
                                   return text::compareIgnoringCase(e->expression, x) < 0;
                               });
    // Entries are held by unique_ptr, so a returned reference stays valid across later insertions
    // until clear.
    return **entries_.insert(it, std::move(entry));
}

// Each report script function is added with its parameter count as both minimum and maximum, and
// forwards calls to the report program by name. The program is captured by reference, so it must
// outlive these functions or the next clear.
void ExpressionCache::addScriptFunctions(Program& reportProgram) {
    for (const Program::FunctionInfo& f : reportProgram.functions()) {
        const std::string name = f.name;
        scope_.addFunction(
            name, f.parameters, f.parameters,
            [&reportProgram, name](std::vector<Value>& args) { return reportProgram.call(name, args); });
    }
}

// expressions_ takes script_'s scope; this works because script_ is declared before expressions_.
ReportScript::ReportScript(Report& report) : report_(report), expressions_(script_.scope()) {}

std::shared_ptr<ScriptObject> objectForScript(Report& report, const std::string& name) {
    return std::make_shared<ComponentObject>(report, name);
}

std::shared_ptr<ScriptObject> reportForScript(Report& report) {
    return std::make_shared<ReportObject>(report);
}

void ReportScript::registerReportNames() {
    // The cache is emptied first, because its programs were compiled against the names that are
    // about to be replaced.
    expressions_.clear();
    script_.clear();
    ScriptScope& scope = script_.scope();
    for (Component* c : report_.allObjects()) {
        c->editMode = false;
        if (auto* picture = dynamic_cast<PictureView*>(c)) picture->imageReplaced = false;
        // Unnamed objects are still reset but get no script name.
        if (!c->name().empty()) scope.addObject(c->name(), objectForScript(report_, c->name()));
    }
    scope.addObject("Report", reportForScript(report_));
    // value shares the script variable, so writes through it, as fetchMemo makes, change what
    // scripts read as Value.
    value = scope.addVariable("Value", Null{});
    scope.addFunction("Get", 1, 1, [this](std::vector<Value>& a) -> Value {
        const std::string name = toText(a[0]);
        Value v = Null{};
        // Get adds an unknown name to the error list and returns Null instead of throwing.
        if (!lookupName(name, v)) {
            report_.errorList.add(text::cp1250("Ismeretlen mező vagy változó:") + " " + name);
            return Null{};
        }
        return v;
    });
    scope.addFunction("Set", 2, 2, [this](std::vector<Value>& a) -> Value {
        // Set assigns a report variable and returns Unassigned.
        report_.variables.setValue(toText(a[0]), a[1]);
        return Unassigned{};
    });
}

}  // namespace report
