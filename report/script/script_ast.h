// The compiled form of a report script: a tree of expressions and statements whose names
// were resolved at compile time, and the frames they run in. Internal to the script engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/script/script_scope.h"
#include "report/script/value_conversion.h"

namespace report {

struct CompiledProgram;

// The locals of one running call. Not "Frame": the model's view frame has that name in
// the same namespace, and two classes of one name break the one-definition rule (the
// linker kept one destructor for both, and a call's locals were never freed).
struct CallFrame {
    CompiledProgram* program = nullptr;
    std::vector<Value> locals;  // slot 0 is Result in a function, then parameters, then vars
};

struct Expr {
    virtual ~Expr() = default;
    virtual Value eval(CallFrame& frame) const = 0;
};
using ExprPtr = std::unique_ptr<Expr>;

struct Stmt {
    virtual ~Stmt() = default;
    virtual void exec(CallFrame& frame) const = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;

struct Function {
    std::string name;
    bool returnsValue = false;
    int paramCount = 0;
    int localCount = 1;
    StmtPtr body;
};

struct CompiledProgram {
    std::vector<Value> globals;
    std::vector<std::unique_ptr<Function>> functions;
    std::vector<StmtPtr> mainStatements;
    int depth = 0;

    Value call(const Function& f, std::vector<Value> args);
    void runMain();
};

// Where a name lives once resolved.
struct Target {
    enum class Kind { Local, Global, Host, Property } kind = Kind::Local;
    int slot = 0;
    BindingPtr binding;    // Host variable, or the object of a Property
    std::string property;  // Property
};

enum class Op {
    Add,
    Sub,
    Mul,
    Divide,
    IntDiv,
    Mod,
    And,
    Or,
    Xor,
    Shl,
    Shr,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Neg,
    Plus,
    Not
};

ExprPtr makeLiteral(Value v);
ExprPtr makeRead(Target t);
ExprPtr makeUserCall(const Function* f, std::vector<ExprPtr> args);
ExprPtr makeNativeCall(BindingPtr b, std::vector<ExprPtr> args);
ExprPtr makeMethodCall(BindingPtr object, std::string method, std::vector<ExprPtr> args);
ExprPtr makeUnary(Op op, ExprPtr operand);
ExprPtr makeBinary(Op op, ExprPtr left, ExprPtr right);

StmtPtr makeAssign(Target t, ExprPtr value);
StmtPtr makeExprStmt(ExprPtr e);
StmtPtr makeBlock(std::vector<StmtPtr> body);
StmtPtr makeIf(ExprPtr cond, StmtPtr then, StmtPtr otherwise);
StmtPtr makeWhile(ExprPtr cond, StmtPtr body);
StmtPtr makeRepeat(std::vector<StmtPtr> body, ExprPtr cond);
StmtPtr makeFor(Target var, ExprPtr from, ExprPtr to, bool down, StmtPtr body);
StmtPtr makeExit();

Value applyBinary(Op op, const Value& a, const Value& b);
Value applyUnary(Op op, const Value& a);

}  // namespace report
