// The report's script engine: compiles program text of the Pascal-like report language
// against a scope of names and runs its main block or calls its functions.
//
//   program   = { "var" decls | "function" ... | "procedure" ... } "begin" statements "end" "."
//   statement = name ":=" expr | call | "begin" ... "end" | "if" | "while" | "for" | "repeat" | "exit"
//
// Expressions know the usual Pascal operators (not, * / div mod and shl shr, + - or xor,
// = <> < > <= >=), string literals in apostrophes with #nn character codes, integer,
// hexadecimal ($FF) and floating-point literals, calls and object properties (Memo1.Text).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "report/script/script_scope.h"
#include "report/script/value_conversion.h"

namespace report {

// A program that did not compile; position() is "line:column" of the offending text.
class ScriptCompileError : public std::runtime_error {
  public:
    ScriptCompileError(int line, int column, const std::string& message)
        : std::runtime_error(message), line_(line), column_(column) {}
    int line() const { return line_; }
    int column() const { return column_; }
    std::string position() const { return std::to_string(line_) + ":" + std::to_string(column_); }

  private:
    int line_;
    int column_;
};

class CompiledProgram;

// A compiled program. Names are resolved when compiling: an unknown name is a compile
// error, never a run-time surprise.
class Program {
  public:
    Program();
    ~Program();
    Program(Program&&) noexcept;
    Program& operator=(Program&&) noexcept;

    // Compiles 'source' in 'language' (only "Pascal" is known) seeing the names of 'scope'.
    static Program compile(std::string_view source, const ScriptScope& scope,
                           std::string_view language = "Pascal");

    bool empty() const { return impl_ == nullptr; }
    bool hasMainStatements() const;
    void runMain();
    bool hasFunction(std::string_view name) const;
    struct FunctionInfo {
        std::string name;
        int parameters;
    };
    // The functions and procedures the program declares, in declaration order.
    std::vector<FunctionInfo> functions() const;
    Value call(std::string_view name, std::vector<Value> args = {});

  private:
    std::unique_ptr<CompiledProgram> impl_;
};

// A script with its own names, compiled and run as one unit: the report's script.
class Script {
  public:
    explicit Script(const ScriptScope* parentScope = nullptr) : scope_(parentScope) {}

    ScriptScope& scope() { return scope_; }
    const ScriptScope& scope() const { return scope_; }
    Program& program() { return program_; }

    // Forgets the registered names and the compiled program.
    void clear();
    void compile(std::string_view source, std::string_view language = "Pascal");

  private:
    ScriptScope scope_;
    Program program_;
};

}  // namespace report
