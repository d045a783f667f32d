/*
 * Runs a compiled report script by walking its tree: each Expr node computes a Value from a
 * CallFrame, and each Stmt node changes locals, globals, host variables or host object properties.
 * Names were already resolved into Targets, so every read or write is a switch on the target's
 * kind with no lookup by name. A user call builds a fresh frame through CompiledProgram::call,
 * which also limits recursion depth. An `exit` statement unwinds as an internal exception that the
 * enclosing function or the main block catches. Operator rules live in applyUnary and applyBinary,
 * and run-time errors leave as ScriptRuntimeError with a cp1250 message.
 */
#include "report/script/script_ast.h"

#include <cmath>

#include "text/cp1250.h"

namespace report {
namespace {

// Deep recursion in a script would overflow the program's stack; stop it with a message.
constexpr int kMaxDepth = 500;

// Thrown by the `exit` statement to leave the current function or main block;
// CompiledProgram::call and runMain catch it, so it never reaches the host.
struct ExitSignal {};

// Returns the cp1250 form of a message, converting it only the first time it is seen on this
// thread; the key is the pointer's address, so only calls that pass the same literal share an
// entry.
const std::string& msg(const char* utf8) {
    // The handful of run-time messages are converted once and kept.
    static thread_local std::vector<std::pair<const char*, std::string>> cache;
    // Linear search, which suits the few distinct messages this file raises.
    for (auto& [k, v] : cache)
        if (k == utf8) return v;
    // A later emplace_back may move the stored strings, so callers must copy the returned text
    // before asking for another message, as fail does.
    cache.emplace_back(utf8, text::cp1250(utf8));
    return cache.back().second;
}

// Every run-time error in this file leaves through here, so the host sees one exception type.
[[noreturn]] void fail(const char* utf8) {
    throw ScriptRuntimeError(msg(utf8));
}

// Returns a copy of the value a resolved name holds; Local and Global slots index straight into
// their vectors, relying on the parser to give only slot numbers that exist.
Value readTarget(const Target& t, CallFrame& f) {
    switch (t.kind) {
        case Target::Kind::Local:
            return f.locals[static_cast<std::size_t>(t.slot)];
        case Target::Kind::Global:
            return f.program->globals[static_cast<std::size_t>(t.slot)];
        case Target::Kind::Host:
            // Host variables are reached through a pointer held by the binding, so a script read
            // sees the host's current value.
            return *t.binding->variable;
        case Target::Kind::Property:
            // Properties are fetched from the host object on each read, so a property can change
            // between two reads in one expression.
            return t.binding->object->getProperty(t.property);
    }
    // Reached only if kind holds a value outside the enumeration.
    return Null{};
}

// Stores into the place a Target names; `for` loops, assignments and Result writes all pass
// through here.
void writeTarget(const Target& t, CallFrame& f, Value v) {
    switch (t.kind) {
        case Target::Kind::Local:
            f.locals[static_cast<std::size_t>(t.slot)] = std::move(v);
            break;
        case Target::Kind::Global:
            f.program->globals[static_cast<std::size_t>(t.slot)] = std::move(v);
            break;
        case Target::Kind::Host:
            *t.binding->variable = std::move(v);
            break;
        case Target::Kind::Property:
            // The host object decides what a property write does.
            t.binding->object->setProperty(t.property, v);
            break;
    }
}

// A constant from the source; eval returns a fresh copy, so the stored value never changes.
struct Literal : Expr {
    Value v;
    explicit Literal(Value x) : v(std::move(x)) {}
    Value eval(CallFrame&) const override { return v; }
};

// A variable, Result, host variable or property read, resolved at compile time.
struct Read : Expr {
    Target t;
    explicit Read(Target x) : t(std::move(x)) {}
    Value eval(CallFrame& f) const override { return readTarget(t, f); }
};

// Arguments are evaluated left to right, before the callee runs.
std::vector<Value> evalArgs(const std::vector<ExprPtr>& args, CallFrame& f) {
    std::vector<Value> out;
    out.reserve(args.size());
    for (const auto& a : args) out.push_back(a->eval(f));
    return out;
}

// A call to a function declared in the script; fn points into CompiledProgram::functions, which
// owns the Function and outlives the tree.
struct UserCall : Expr {
    const Function* fn;
    std::vector<ExprPtr> args;
    // The argument count was checked at compile time against paramCount.
    Value eval(CallFrame& f) const override { return f.program->call(*fn, evalArgs(args, f)); }
};

// A call to a host function; its argument count was checked against the binding's minimum and
// maximum.
struct NativeCall : Expr {
    BindingPtr b;
    std::vector<ExprPtr> args;
    Value eval(CallFrame& f) const override {
        std::vector<Value> values = evalArgs(args, f);
        return b->function(values);
    }
};

// A call to a method of a host object, named by text and dispatched by the object at run time.
struct MethodCall : Expr {
    BindingPtr object;
    std::string method;
    std::vector<ExprPtr> args;
    Value eval(CallFrame& f) const override {
        std::vector<Value> values = evalArgs(args, f);
        return object->object->callMethod(method, values);
    }
};

// A prefix operator: Neg, Plus or Not.
struct Unary : Expr {
    Op op;
    ExprPtr e;
    Value eval(CallFrame& f) const override { return applyUnary(op, e->eval(f)); }
};

// A binary operator; the parser builds these left-associative, so 10 - 3 - 2 evaluates as (10 - 3)
// - 2 = 5.
struct Binary : Expr {
    Op op;
    ExprPtr l, r;
    Value eval(CallFrame& f) const override {
        Value a = l->eval(f);
        // Boolean "and"/"or" stop early, so a guard like (x <> 0) and (10 / x > 1) is safe.
        if (op == Op::And && std::holds_alternative<bool>(a) && !std::get<bool>(a)) return false;
        // The shortcut applies only to a boolean left operand; with integers both sides are
        // evaluated, since `and` and `or` are then bitwise.
        if (op == Op::Or && std::holds_alternative<bool>(a) && std::get<bool>(a)) return true;
        return applyBinary(op, a, r->eval(f));
    }
};

// Writes the value after evaluating it, so `x := x + 1` reads the old x first.
struct Assign : Stmt {
    Target t;
    ExprPtr e;
    void exec(CallFrame& f) const override { writeTarget(t, f, e->eval(f)); }
};

// Evaluates for side effects, such as a procedure or method call, and discards the value.
struct ExprStmt : Stmt {
    ExprPtr e;
    void exec(CallFrame& f) const override { e->eval(f); }
};

// Runs statements in order; an empty list does nothing.
struct Block : Stmt {
    std::vector<StmtPtr> body;
    void exec(CallFrame& f) const override {
        for (const auto& s : body) s->exec(f);
    }
};

// Either branch may be null, because an empty statement parses to null, as in `if x then else y`.
struct If : Stmt {
    ExprPtr cond;
    StmtPtr then, otherwise;
    void exec(CallFrame& f) const override {
        if (toBool(cond->eval(f))) {
            if (then) then->exec(f);
        } else if (otherwise) {
            otherwise->exec(f);
        }
    }
};

// The condition is evaluated again before each pass; a null body gives a loop that only tests its
// condition.
struct While : Stmt {
    ExprPtr cond;
    StmtPtr body;
    void exec(CallFrame& f) const override {
        while (toBool(cond->eval(f)))
            if (body) body->exec(f);
    }
};

// The body runs at least once, and the loop stops when the condition becomes true, the opposite of
// While.
struct Repeat : Stmt {
    std::vector<StmtPtr> body;
    ExprPtr cond;
    void exec(CallFrame& f) const override {
        do {
            for (const auto& s : body) s->exec(f);
        } while (!toBool(cond->eval(f)));
    }
};

// Both bounds are evaluated once, before the first pass, so changing them inside the body does not
// change the count.
struct For : Stmt {
    Target var;
    ExprPtr from, to;
    bool down = false;
    StmtPtr body;
    void exec(CallFrame& f) const override {
        std::int64_t i = toInteger(from->eval(f));
        const std::int64_t last = toInteger(to->eval(f));
        // From 1 to 3 stores 1, 2, 3 into the variable; from 3 to 1 without downto runs no pass
        // and leaves the variable untouched.
        for (; down ? i >= last : i <= last; down ? --i : ++i) {
            // The counter is written to the variable at the start of each pass, so a body that
            // changes the variable does not change the next counter value.
            writeTarget(var, f, i);
            if (body) body->exec(f);
        }
    }
};

// Unwinds out of any depth of nested blocks and loops to the nearest function or main block.
struct Exit : Stmt {
    void exec(CallFrame&) const override { throw ExitSignal{}; }
};

// True only when both operands are held as 64-bit integers, not as doubles, booleans or dates.
bool bothIntegers(const Value& a, const Value& b) {
    return std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b);
}

// Gives -1, 0 or 1; two strings compare byte by byte, a string against any other kind compares the
// two toText forms, and all other pairs compare as doubles.
int compareValues(const Value& a, const Value& b) {
    if (isString(a) && isString(b)) {
        const int c = std::get<std::string>(a).compare(std::get<std::string>(b));
        return c < 0 ? -1 : c > 0;
    }
    if (isString(a) || isString(b)) {
        const int c = toText(a).compare(toText(b));
        return c < 0 ? -1 : c > 0;
    }
    const double x = toDouble(a), y = toDouble(b);
    return x < y ? -1 : x > y;
}

}  // namespace

// Runs one user function in a new frame and returns its Result, or Unassigned for a procedure.
Value CompiledProgram::call(const Function& fn, std::vector<Value> args) {
    // Checked before the frame is built, so the call that would exceed the limit never starts.
    if (depth >= kMaxDepth) fail("Túl mély rekurzió a szkriptben");
    // Every local starts as Null; the parser makes localCount at least 1, so slot 0 exists.
    CallFrame frame{this, std::vector<Value>(static_cast<std::size_t>(fn.localCount), Value{Null{}})};
    // Result starts as Unassigned rather than Null, so a function that never sets Result returns
    // Unassigned.
    frame.locals[0] = Unassigned{};
    // Parameters fill slots 1..paramCount; surplus arguments are dropped and missing ones stay
    // Null.
    for (std::size_t i = 0; i < args.size() && i < static_cast<std::size_t>(fn.paramCount); ++i)
        frame.locals[i + 1] = std::move(args[i]);
    // depth rises only once the frame is ready, and each exit path below lowers it again, so the
    // count stays right after a script error.
    ++depth;
    try {
        fn.body->exec(frame);
    } catch (const ExitSignal&) {
    } catch (...) {
        // An error keeps propagating to the host after the depth is restored.
        --depth;
        throw;
    }
    --depth;
    // After `exit`, a function returns whatever Result held at that moment.
    return fn.returnsValue ? frame.locals[0] : Value{Unassigned{}};
}

// Runs the main begin..end block in a frame with no locals, since main code uses only globals and
// host names; `exit` there just ends the run.
void CompiledProgram::runMain() {
    CallFrame frame{this, {}};
    try {
        for (const auto& s : mainStatements) s->exec(frame);
    } catch (const ExitSignal&) {
    }
}

// Applies a prefix operator; Null in gives Null out for every operator.
Value applyUnary(Op op, const Value& a) {
    if (isNull(a)) return Null{};
    switch (op) {
        case Op::Neg:
            if (auto* i = std::get_if<std::int64_t>(&a)) return -*i;
            return -toDouble(a);
        case Op::Plus:
            // Unary plus keeps integers as they are and turns anything else into a double.
            if (std::holds_alternative<std::int64_t>(a)) return a;
            return toDouble(a);
        case Op::Not:
            if (auto* b = std::get_if<bool>(&a)) return !*b;
            // Not is logical for a boolean and bitwise otherwise: not 5 gives -6.
            return ~toInteger(a);
        default:
            fail("Érvénytelen művelet");
    }
}

// Applies a binary operator after both operands have been evaluated.
Value applyBinary(Op op, const Value& a, const Value& b) {
    switch (op) {
        case Op::Eq:
            return valuesEqual(a, b);
        case Op::Ne:
            return !valuesEqual(a, b);
        default:
            break;
    }
    // Equality runs first so Null can be compared; every other operator yields Null when either
    // side is Null.
    if (isNull(a) || isNull(b)) return Null{};
    switch (op) {
        case Op::Lt:
            return compareValues(a, b) < 0;
        case Op::Gt:
            return compareValues(a, b) > 0;
        case Op::Le:
            return compareValues(a, b) <= 0;
        case Op::Ge:
            return compareValues(a, b) >= 0;
        case Op::Add: {
            // A string on either side makes + a concatenation of the two toText forms.
            if (isString(a) || isString(b)) return toText(a) + toText(b);
            // Integer sums stay integers unless they overflow; the maximum int64 plus 1 falls
            // through and becomes a double.
            if (bothIntegers(a, b)) {
                std::int64_t r;
                if (!__builtin_add_overflow(std::get<std::int64_t>(a), std::get<std::int64_t>(b), &r))
                    return r;
            }
            const double r = toDouble(a) + toDouble(b);
            // A DateTime on either side keeps the DateTime kind, so a date plus a number of days
            // is still a date.
            if (std::holds_alternative<DateTime>(a) || std::holds_alternative<DateTime>(b))
                return DateTime{r};
            return r;
        }
        case Op::Sub: {
            if (bothIntegers(a, b)) {
                std::int64_t r;
                if (!__builtin_sub_overflow(std::get<std::int64_t>(a), std::get<std::int64_t>(b), &r))
                    return r;
            }
            // Subtraction overflow falls back to doubles just as addition does.
            const double r = toDouble(a) - toDouble(b);
            // A date minus a number is a date, but a date minus a date is a plain double
            // difference.
            if (std::holds_alternative<DateTime>(a) && !std::holds_alternative<DateTime>(b))
                return DateTime{r};
            return r;
        }
        case Op::Mul: {
            if (bothIntegers(a, b)) {
                std::int64_t r;
                if (!__builtin_mul_overflow(std::get<std::int64_t>(a), std::get<std::int64_t>(b), &r))
                    return r;
            }
            return toDouble(a) * toDouble(b);
        }
        // Division always yields a double, even for 6 / 3.
        case Op::Divide: {
            const double d = toDouble(b);
            if (d == 0) fail("Nullával való osztás");
            return toDouble(a) / d;
        }
        // Both operands are converted to integers first, and C++ truncation applies: -7 div 2
        // gives -3 and -7 mod 2 gives -1.
        case Op::IntDiv:
        case Op::Mod: {
            const std::int64_t x = toInteger(a), y = toInteger(b);
            if (y == 0) fail("Nullával való osztás");
            if (y == -1) return op == Op::IntDiv ? -x : std::int64_t{0};  // avoids overflow of the minimum
            // Any x mod -1 is 0, which the branch above returns directly.
            return op == Op::IntDiv ? x / y : x % y;
        }
        // With a boolean on either side these are logical, with both sides converted by toBool;
        // otherwise they are bitwise, so 6 and 3 gives 2.
        case Op::And:
        case Op::Or:
        case Op::Xor: {
            if (std::holds_alternative<bool>(a) || std::holds_alternative<bool>(b)) {
                const bool x = toBool(a), y = toBool(b);
                return op == Op::And ? x && y : op == Op::Or ? x || y : x != y;
            }
            const std::int64_t x = toInteger(a), y = toInteger(b);
            return op == Op::And ? x & y : op == Op::Or ? x | y : x ^ y;
        }
        case Op::Shl:
        case Op::Shr: {
            const std::int64_t x = toInteger(a);
            // Only the low six bits of the count are used, so shl 64 acts as shl 0.
            const std::int64_t n = toInteger(b) & 63;
            // Shifting the unsigned form makes shr logical: -1 shr 60 gives 15.
            const auto u = static_cast<std::uint64_t>(x);
            return static_cast<std::int64_t>(op == Op::Shl ? u << n : u >> n);
        }
        default:
            fail("Érvénytelen művelet");
    }
}

// The make* functions below are the only way the parser can build the node types hidden in this
// file; each takes ownership of its children.
ExprPtr makeLiteral(Value v) {
    return std::make_unique<Literal>(std::move(v));
}
ExprPtr makeRead(Target t) {
    return std::make_unique<Read>(std::move(t));
}

// The Function must be owned by the program whose tree holds this node.
ExprPtr makeUserCall(const Function* f, std::vector<ExprPtr> args) {
    auto e = std::make_unique<UserCall>();
    e->fn = f;
    e->args = std::move(args);
    return e;
}

ExprPtr makeNativeCall(BindingPtr b, std::vector<ExprPtr> args) {
    auto e = std::make_unique<NativeCall>();
    e->b = std::move(b);
    e->args = std::move(args);
    return e;
}

ExprPtr makeMethodCall(BindingPtr object, std::string method, std::vector<ExprPtr> args) {
    auto e = std::make_unique<MethodCall>();
    e->object = std::move(object);
    e->method = std::move(method);
    e->args = std::move(args);
    return e;
}

ExprPtr makeUnary(Op op, ExprPtr operand) {
    auto e = std::make_unique<Unary>();
    e->op = op;
    e->e = std::move(operand);
    return e;
}

ExprPtr makeBinary(Op op, ExprPtr left, ExprPtr right) {
    auto e = std::make_unique<Binary>();
    e->op = op;
    e->l = std::move(left);
    e->r = std::move(right);
    return e;
}

// The Target may be any kind, including a Result slot or a host property.
StmtPtr makeAssign(Target t, ExprPtr value) {
    auto s = std::make_unique<Assign>();
    s->t = std::move(t);
    s->e = std::move(value);
    return s;
}

StmtPtr makeExprStmt(ExprPtr e) {
    auto s = std::make_unique<ExprStmt>();
    s->e = std::move(e);
    return s;
}

// Used both for function bodies and for nested begin..end blocks.
StmtPtr makeBlock(std::vector<StmtPtr> body) {
    auto s = std::make_unique<Block>();
    s->body = std::move(body);
    return s;
}

StmtPtr makeIf(ExprPtr cond, StmtPtr then, StmtPtr otherwise) {
    auto s = std::make_unique<If>();
    s->cond = std::move(cond);
    s->then = std::move(then);
    s->otherwise = std::move(otherwise);
    return s;
}

StmtPtr makeWhile(ExprPtr cond, StmtPtr body) {
    auto s = std::make_unique<While>();
    s->cond = std::move(cond);
    s->body = std::move(body);
    return s;
}

StmtPtr makeRepeat(std::vector<StmtPtr> body, ExprPtr cond) {
    auto s = std::make_unique<Repeat>();
    s->body = std::move(body);
    s->cond = std::move(cond);
    return s;
}

// down selects the downto direction and its >= test.
StmtPtr makeFor(Target var, ExprPtr from, ExprPtr to, bool down, StmtPtr body) {
    auto s = std::make_unique<For>();
    s->var = std::move(var);
    s->from = std::move(from);
    s->to = std::move(to);
    s->down = down;
    s->body = std::move(body);
    return s;
}

// An exit node holds no state, so every `exit` gets a node of the same shape.
StmtPtr makeExit() {
    return std::make_unique<Exit>();
}

}  // namespace report
