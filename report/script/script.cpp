/*
 * Program owns a CompiledProgram through a pointer, and a default Program is empty. compile checks
 * the language and parses the source against the scope. Name lookups compare ASCII-lowercased
 * names in declaration order and stop at the first match. Script owns a scope and a program, and
 * compiles against that scope.
 */
#include "report/script/script.h"

#include "report/script/script_ast.h"
#include "report/script/script_parser.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {

// These are defined here, where CompiledProgram is complete, because unique_ptr's destructor and
// move assignment need the full type.
Program::Program() = default;
Program::~Program() = default;
Program::Program(Program&&) noexcept = default;
Program& Program::operator=(Program&&) noexcept = default;

Program Program::compile(std::string_view source, const ScriptScope& scope, std::string_view language) {
    // The language name is compared without regard to case; an unknown one is reported at 1:1.
    if (text::lowerAscii(language) != "pascal")
        throw ScriptCompileError(
            1, 1, text::cp1250("Ismeretlen szkriptnyelv: ") + "'" + std::string(language) + "'");
    auto compiled = std::make_unique<CompiledProgram>();
    parseProgram(source, scope, *compiled);
    Program p;
    // impl_ is set only after parsing succeeds, so a throwing parse never leaves a half-built
    // program.
    p.impl_ = std::move(compiled);
    return p;
}

bool Program::hasMainStatements() const {
    return impl_ != nullptr && !impl_->mainStatements.empty();
}

void Program::runMain() {
    // An empty program runs nothing.
    if (impl_) impl_->runMain();
}

bool Program::hasFunction(std::string_view name) const {
    if (!impl_) return false;
    const std::string key = text::lowerAscii(name);
    for (const auto& f : impl_->functions)
        if (text::lowerAscii(f->name) == key) return true;
    return false;
}

std::vector<Program::FunctionInfo> Program::functions() const {
    std::vector<FunctionInfo> out;
    if (impl_)
        for (const auto& f : impl_->functions) out.push_back({f->name, f->paramCount});
    return out;
}

Value Program::call(std::string_view name, std::vector<Value> args) {
    const std::string key = text::lowerAscii(name);
    if (impl_) {
        for (const auto& f : impl_->functions)
            if (text::lowerAscii(f->name) == key) return impl_->call(*f, std::move(args));
    }
    // Reached both for an empty program and for a name that matches no declared function.
    throw ScriptRuntimeError(text::cp1250("Ismeretlen eljárás: ") + "'" + std::string(name) + "'");
}

void Script::clear() {
    scope_.clear();
    program_ = Program();
}

void Script::compile(std::string_view source, std::string_view language) {
    // The old program is dropped first, so a failing compile leaves the script empty rather than
    // still holding the previous program.
    program_ = Program();
    program_ = Program::compile(source, scope_, language);
}

}  // namespace report
