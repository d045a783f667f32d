// How a bracketed name or expression gets its value.
#include <algorithm>
#include <cmath>
#include <set>

#include "report/expressions/report_scripting.h"
#include "report/model/report_error.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {
namespace {

// A name counts as an aggregate when the text before its first '(', trimmed and upper-cased, is
// one of the five names; " sum (x)" gives "SUM".
bool isAggregate(std::string_view name) {
    const std::size_t paren = name.find('(');
    if (paren == std::string_view::npos) return false;
    const std::string head = text::upperAscii(text::trimmed(name.substr(0, paren)));
    return head == "SUM" || head == "MIN" || head == "MAX" || head == "AVG" || head == "COUNT";
}

// Without an engine, "date" is the whole-day part of the current date-time and "time" its
// fraction: a now of 45000.75 days gives 45000 and 0.75. Any other system variable is 0.
Value systemVariableWithoutEngine(const std::string& lowerName) {
    const double now = currentDateTime().days;
    if (lowerName == "date") return DateTime{std::floor(now)};
    if (lowerName == "time") return DateTime{now - std::floor(now)};
    return std::int64_t{0};
}

}  // namespace

// The kinds are tried in a fixed order (system variables, report variables, aggregates, then
// OnGetValue), so an earlier kind hides a later one of the same name. Whenever false is returned,
// result is left Null.
bool ReportScript::lookupName(const std::string& name, Value& result) {
    result = Null{};
    // Data fields ("Set."Field"") need data sets, which this program's reports do not have.
    const std::string lower = text::lowerAscii(name);
    // System variable names are compared without regard to letter case.
    for (const std::string& sys : report_.systemVariableNames) {
        if (text::lowerAscii(sys) != lower) continue;
        result = run ? run->systemVariable(lower) : systemVariableWithoutEngine(lower);
        return true;
    }
    if (report_.variables.indexOf(name) >= 0) {
        result = report_.variables.value(name);
        if (isString(result)) {
            const std::string key = text::lowerAscii(name);
            std::set<std::string>& inUse = expressions_.variablesInUse;
            // The insert fails when this variable is already being evaluated further up the same
            // chain, which means its expression reaches itself.
            if (!inUse.insert(key).second)
                throw ReportError(text::cp1250("Önmagára hivatkozó változó: ") + "'" + name + "'");
            // Removes the key when evaluation ends, also when calc throws, so a later separate use
            // of the variable is not taken for recursion.
            struct Release {
                std::set<std::string>& inUse;
                std::string key;
                ~Release() { inUse.erase(key); }
            } release{inUse, key};
            result = calc(std::get<std::string>(result));
        }
        return true;
    }
    // Aggregates sum the rows of data bands; this program's reports have none, so an
    // aggregate is known and Null.
    if (isAggregate(name)) return true;
    if (report_.onGetValue) {
        // Starts Unassigned so a handler that leaves it alone means unknown, while one that sets
        // Null still counts as an answer.
        Value answer = Unassigned{};
        report_.onGetValue(name, answer);
        if (!isUnassigned(answer)) {
            result = std::move(answer);
            return true;
        }
    }
    return false;
}

Value ReportScript::calc(const std::string& expression) {
    Value v = Null{};
    // Names come before compiled code: a text that lookupName knows is never compiled.
    if (lookupName(expression, v)) return v;
    ExpressionCache& cache = expressions_;
    ExpressionCache::Entry* entry = cache.find(expression);
    // Each distinct expression is compiled once; later calls with the same text in any letter case
    // reuse the entry.
    if (entry == nullptr) {
        try {
            entry = &cache.compile(expression);
        } catch (const ScriptCompileError& e) {
            std::string message = text::cp1250("Hiba a kifejezésben") + " '" + expression + "': " + e.what();
            // The current object's name is put in front so the message says where the error came
            // from.
            if (!report_.currentObjectName.empty()) message = report_.currentObjectName + ": " + message;
            report_.errorList.add(message);
            throw ReportError(message);
        }
    }
    return entry->program.call(entry->function);
}

}  // namespace report
