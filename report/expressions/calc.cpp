// Report::calc and Report::lookupName: how a bracketed name or expression gets its value.
#include <algorithm>
#include <cmath>
#include <set>

#include "report/expressions/report_scripting.h"
#include "report/model/report_error.h"
#include "text/cp1250.h"

namespace report {
namespace {

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return std::string(s.substr(b, e - b));
}

bool isAggregate(std::string_view name) {
    const std::size_t paren = name.find('(');
    if (paren == std::string_view::npos) return false;
    std::string head = trimmed(name.substr(0, paren));
    for (char& c : head)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return head == "SUM" || head == "MIN" || head == "MAX" || head == "AVG" || head == "COUNT";
}

Value systemVariableWithoutEngine(const std::string& lowerName) {
    const double now = currentDateTime().days;
    if (lowerName == "date") return DateTime{std::floor(now)};
    if (lowerName == "time") return DateTime{now - std::floor(now)};
    return std::int64_t{0};
}

}  // namespace

bool Report::lookupName(const std::string& name, Value& value) {
    value = Null{};
    // Data fields ("Set."Field"") need data sets, which this program's reports do not have.
    const std::string lower = lowerAscii(name);
    for (const std::string& sys : systemVariableNames) {
        if (lowerAscii(sys) != lower) continue;
        if (auto* run = dynamic_cast<RunVariables*>(part(ReportPartSlot::Engine)))
            value = run->systemVariable(lower);
        else
            value = systemVariableWithoutEngine(lower);
        return true;
    }
    if (variables.indexOf(name) >= 0) {
        value = variables.value(name);
        if (isString(value)) {
            const std::string key = lowerAscii(name);
            std::set<std::string>& inUse = expressionCache(*this).variablesInUse;
            if (!inUse.insert(key).second)
                throw ReportError(text::cp1250("Önmagára hivatkozó változó: ") + "'" + name + "'");
            struct Release {
                std::set<std::string>& inUse;
                std::string key;
                ~Release() { inUse.erase(key); }
            } release{inUse, key};
            value = calc(std::get<std::string>(value));
        }
        return true;
    }
    if (isAggregate(name)) {
        if (auto* run = dynamic_cast<RunVariables*>(part(ReportPartSlot::Engine)))
            value = run->aggregateValue(trimmed(name));
        return true;
    }
    if (onGetValue) {
        Value answer = Unassigned{};
        onGetValue(name, answer);
        if (!isUnassigned(answer)) {
            value = std::move(answer);
            return true;
        }
    }
    return false;
}

Value Report::calc(const std::string& expression) {
    Value v = Null{};
    if (lookupName(expression, v)) return v;
    ExpressionCache& cache = expressionCache(*this);
    ExpressionCache::Entry* entry = cache.find(expression);
    if (entry == nullptr) {
        try {
            entry = &cache.compile(expression);
        } catch (const ScriptCompileError& e) {
            std::string message = text::cp1250("Hiba a kifejezésben") + " '" + expression + "': " + e.what();
            if (!currentObjectName.empty()) message = currentObjectName + ": " + message;
            errorList.add(message);
            throw ReportError(message);
        }
    }
    return entry->program.call(entry->function);
}

}  // namespace report
