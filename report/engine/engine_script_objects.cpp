/*
 * Exposes the engine to the report script as a ScriptObject whose properties read and write the
 * engine's fields live, plus an outline object with no properties. Names are matched
 * case-insensitively through lowerAscii. Any unknown name throws a ScriptRuntimeError that quotes
 * the name as written.
 */
#include "report/engine/engine_script_objects.h"

#include "report/engine/engine.h"
#include "report/script/value_conversion.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {
namespace {

// [[noreturn]] lets the getters end on this call without a return.
[[noreturn]] void unknownProperty(std::string_view name) {
    throw ScriptRuntimeError(text::cp1250("Ismeretlen tulajdonság: ") + "'" + std::string(name) + "'");
}

class EngineObject : public ScriptObject {
  public:
    explicit EngineObject(Engine& e) : e_(e) {}

    Value getProperty(std::string_view name) override {
        const std::string n = text::lowerAscii(name);
        if (n == "curx") return e_.curX;
        if (n == "cury") return e_.curY;
        if (n == "pagewidth") return e_.pageWidth;
        if (n == "pageheight") return e_.pageHeight;
        if (n == "startdate") return e_.startDate;
        if (n == "starttime") return e_.startTime;
        if (n == "totalpages") return std::int64_t{e_.totalPages};
        if (n == "doublepass") return e_.doublePass();
        if (n == "finalpass") return e_.run().finalPass;
        if (n == "curcolumn") return std::int64_t{e_.curColumn};
        if (n == "curvcolumn") return std::int64_t{e_.curVColumn};
        if (n == "footerspace") return e_.footerSpace;
        if (n == "running") return e_.run().engineRunning;
        if (n == "freespace") return e_.freeSpace();
        unknownProperty(name);
    }

    void setProperty(std::string_view name, const Value& v) override {
        const std::string n = text::lowerAscii(name);
        if (n == "curx")
            e_.curX = toDouble(v);
        else if (n == "cury")
            e_.curY = toDouble(v);
        else if (n == "finalpass")
            e_.run().finalPass = toBool(v);
        else
            unknownProperty(name);
    }

    // These methods match only when called without arguments; with arguments, or for any other
    // name, the base class decides. Methods with no result give Unassigned, and freeSpace is a
    // method as well as a property.
    Value callMethod(std::string_view name, std::vector<Value>& args) override {
        const std::string n = text::lowerAscii(name);
        if (n == "newpage" && args.empty())
            e_.newPage();
        else if (n == "newcolumn" && args.empty())
            e_.newColumn();
        else if (n == "stopreport" && args.empty())
            e_.stopReport();
        else if (n == "freespace" && args.empty())
            return e_.freeSpace();
        else
            return ScriptObject::callMethod(name, args);
        return Unassigned{};
    }

  private:
    // A reference, not ownership: the object is valid only while the engine it was made for
    // exists.
    Engine& e_;
};

// The outline tree stays empty in this program's reports.
class OutlineObject : public ScriptObject {
  public:
    // Every property read or write throws, so the script can name Outline but use none of its
    // properties.
    Value getProperty(std::string_view name) override { unknownProperty(name); }
    void setProperty(std::string_view name, const Value&) override { unknownProperty(name); }
};

}  // namespace

std::shared_ptr<ScriptObject> engineForScript(Engine& engine) {
    return std::make_shared<EngineObject>(engine);
}
std::shared_ptr<ScriptObject> outlineForScript() {
    return std::make_shared<OutlineObject>();
}

}  // namespace report
