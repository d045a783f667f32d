/*
 * Parses the token list by recursive descent and builds the tree of the script_ast nodes into a
 * CompiledProgram, resolving every name to a Target or call while parsing. A program has an
 * optional program header, var sections and function or procedure declarations in any order, then
 * a main begin..end block and a final dot. Names are looked up in the current function's Result
 * and locals, then globals, then script functions, then the host ScriptScope, so nearer names hide
 * farther ones. Because lookup happens as the text is read, a name must be declared before the
 * point where it is used; a function is registered before its body so that it can call itself.
 * Errors are thrown as ScriptCompileError at the offending token.
 */
#include "report/script/script_parser.h"

#include <map>
#include <optional>

#include "report/script/script.h"
#include "report/script/script_lexer.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {
namespace {

using Kind = Token::Kind;

// Compared against the lowercased text, so keywords are case-insensitive; keywords cannot be used
// as names.
bool isKeyword(const std::string& lower) {
    static const char* const kWords[] = {
        "and",  "array", "begin", "case",  "const",     "div",     "do",     "downto",
        "else", "end",   "exit",  "for",   "function",  "if",      "in",     "mod",
        "nil",  "not",   "of",    "or",    "procedure", "program", "repeat", "shl",
        "shr",  "then",  "to",    "until", "var",       "while",   "xor"};
    for (const char* w : kWords)
        if (lower == w) return true;
    return false;
}

// t_ always ends with an End token and i_ never moves past it, so cur() is always valid.
class Parser {
  public:
    Parser(std::vector<Token> tokens, const ScriptScope& scope, CompiledProgram& out)
        : t_(std::move(tokens)), scope_(scope), out_(out) {}

    // Parses the whole program and fills out_; it fails unless the main block ends with "end"
    // followed by ".".
    void program() {
        // The program header's name is read and discarded.
        if (isWord("program")) {
            next();
            expectName();
            expectSymbol(";");
        }
        // Globals and functions may alternate; a function sees only the globals declared before
        // it.
        for (;;) {
            if (isWord("var")) {
                next();
                varSection(globals_, nullptr);
            } else if (isWord("function") || isWord("procedure")) {
                function();
            } else {
                break;
            }
        }
        // Main code runs with ctx_ null, so it can use only globals, functions and host names.
        expectWord("begin");
        out_.mainStatements = statementsUntil("end");
        expectWord("end");
        expectSymbol(".");
    }

  private:
    // Compile-time state of the function whose body is being parsed.
    struct FunctionContext {
        Function* fn;
        // Maps lowercased parameter and local names to frame slots; slot 0, Result, has no entry.
        std::map<std::string, int> locals;
    };

    const Token& cur() const { return t_[i_]; }
    // Stops at the last token, so running off the end keeps returning End and each check fails
    // there.
    void next() {
        if (i_ + 1 < t_.size()) ++i_;
    }
    bool isWord(const char* w) const { return cur().kind == Kind::Name && cur().lower == w; }
    bool isSymbol(const char* s) const { return cur().kind == Kind::Symbol && cur().text == s; }

    [[noreturn]] void failAt(const Token& t, const std::string& message) const {
        throw ScriptCompileError(t.line, t.column, message);
    }
    [[noreturn]] void expected(const std::string& what) const {
        failAt(cur(), "'" + what + text::cp1250("' várható"));
    }
    // The expect functions consume the token only when it matches and otherwise throw, naming what
    // was expected.
    void expectWord(const char* w) {
        if (!isWord(w)) expected(w);
        next();
    }
    void expectSymbol(const char* s) {
        if (!isSymbol(s)) expected(s);
        next();
    }
    // Returns the name as written; callers lowercase it where needed.
    std::string expectName() {
        if (cur().kind != Kind::Name || isKeyword(cur().lower))
            failAt(cur(), text::cp1250("Azonosító várható"));
        std::string n = cur().text;
        next();
        return n;
    }
    [[noreturn]] void unknown(const Token& t) const {
        failAt(t, text::cp1250("Ismeretlen változó: ") + "'" + t.text + "'");
    }

    // var a, b: Type; c: Type;
    void varSection(std::map<std::string, int>& into, Function* fn) {
        // Each group is "names : Type ;"; the type name is read but ignored, since values carry
        // their own kinds at run time.
        do {
            // Names are stored lowercased, so locals and globals are found case-insensitively.
            std::vector<std::string> names{text::lowerAscii(expectName())};
            while (isSymbol(",")) {
                next();
                names.push_back(text::lowerAscii(expectName()));
            }
            expectSymbol(":");
            // Any non-keyword name is accepted as a type.
            expectName();
            expectSymbol(";");
            for (auto& n : names) {
                // Local slots continue after the parameters: for f(x, y) with var t, Result is 0,
                // x is 1, y is 2, t is 3, and localCount ends at 4.
                if (fn != nullptr) {
                    into[n] = fn->localCount++;
                } else {
                    // A global's slot is its index in out_.globals, which starts as Null.
                    into[n] = static_cast<int>(out_.globals.size());
                    out_.globals.emplace_back(Null{});
                }
            }
        } while (cur().kind == Kind::Name && !isKeyword(cur().lower));
    }

    // Parses one function or procedure declaration and its body, then appends it to
    // out_.functions.
    void function() {
        const bool returnsValue = isWord("function");
        next();
        auto fn = std::make_unique<Function>();
        fn->returnsValue = returnsValue;
        fn->name = expectName();
        FunctionContext ctx{fn.get(), {}};
        if (isSymbol("(")) {
            next();
            while (!isSymbol(")")) {
                // A var or const modifier is consumed and otherwise ignored; the parameter gets a
                // slot like any other.
                if (isWord("var") || isWord("const")) next();
                std::vector<std::string> names{text::lowerAscii(expectName())};
                while (isSymbol(",")) {
                    next();
                    names.push_back(text::lowerAscii(expectName()));
                }
                expectSymbol(":");
                expectName();
                // Parameters are numbered from 1, leaving slot 0 for Result.
                for (auto& n : names) ctx.locals[n] = ++fn->paramCount;
                if (!isSymbol(";")) break;
                next();
            }
            expectSymbol(")");
        }
        // Set before the var section, which keeps counting upward from here.
        fn->localCount = fn->paramCount + 1;
        if (returnsValue) {
            expectSymbol(":");
            // The return type name is read and ignored, as var types are.
            expectName();
        }
        expectSymbol(";");
        // Registered before the body so that the function may call itself.
        functions_[text::lowerAscii(fn->name)] = fn.get();
        // Kept because fn is moved into the program's list; ownership passes there while raw stays
        // valid.
        Function* raw = fn.get();
        out_.functions.push_back(std::move(fn));
        // Only one var section is read before a function's body.
        if (isWord("var")) {
            next();
            varSection(ctx.locals, raw);
        }
        // ctx_ is set only for the body, so it must be cleared afterwards, or main code would
        // resolve names as the function's locals.
        ctx_ = &ctx;
        expectWord("begin");
        raw->body = makeBlock(statementsUntil("end"));
        expectWord("end");
        expectSymbol(";");
        ctx_ = nullptr;
    }

    // Reads statements separated by ";" up to endWord without consuming it; empty statements are
    // dropped, so "begin ; ; end" yields an empty list.
    std::vector<StmtPtr> statementsUntil(const char* endWord) {
        std::vector<StmtPtr> list;
        for (;;) {
            // statement() returns null for an empty statement, which is skipped.
            if (StmtPtr s = statement()) list.push_back(std::move(s));
            if (isSymbol(";")) {
                next();
                continue;
            }
            // A statement not followed by ";" must be followed directly by endWord.
            if (!isWord(endWord)) expected(endWord);
            return list;
        }
    }

    // Parses one statement, or returns null when an empty statement stands before ";", end, until
    // or else.
    StmtPtr statement() {
        // Returning null before else lets `if x then else y` parse with an empty then branch.
        if (isSymbol(";") || isWord("end") || isWord("until") || isWord("else")) return nullptr;
        if (isWord("begin")) {
            next();
            auto body = statementsUntil("end");
            // Consumes the "end" that statementsUntil has just checked.
            next();
            return makeBlock(std::move(body));
        }
        if (isWord("if")) {
            next();
            ExprPtr cond = expression();
            expectWord("then");
            // No ";" may come before else, because the ";" would end the if statement.
            StmtPtr then = statement();
            StmtPtr otherwise;
            if (isWord("else")) {
                next();
                otherwise = statement();
            }
            return makeIf(std::move(cond), std::move(then), std::move(otherwise));
        }
        if (isWord("while")) {
            next();
            ExprPtr cond = expression();
            expectWord("do");
            return makeWhile(std::move(cond), statement());
        }
        if (isWord("repeat")) {
            next();
            auto body = statementsUntil("until");
            // Consumes "until" before reading the stop condition.
            next();
            return makeRepeat(std::move(body), expression());
        }
        if (isWord("for")) {
            next();
            // The token is copied before expectName moves on, so errors can point at the name.
            const Token nameToken = cur();
            expectName();
            Target var = resolveVariable(nameToken);
            expectSymbol(":=");
            ExprPtr from = expression();
            bool down = false;
            if (isWord("downto")) {
                down = true;
                next();
            } else {
                expectWord("to");
            }
            ExprPtr to = expression();
            expectWord("do");
            return makeFor(std::move(var), std::move(from), std::move(to), down, statement());
        }
        if (isWord("exit")) {
            next();
            return makeExit();
        }
        // Every remaining statement starts with a non-keyword name.
        if (cur().kind != Kind::Name || isKeyword(cur().lower))
            failAt(cur(), text::cp1250("Utasítás várható"));
        // Statements starting with a name are tried in order: the function's own name as the
        // Result, a host object member, an assignable variable, and finally an expression
        // statement.
        const Token nameToken = cur();
        next();
        // Assignment to the function's own name sets its result.
        if (isSymbol(":=") && ctx_ != nullptr && nameToken.lower == text::lowerAscii(ctx_->fn->name) &&
            ctx_->fn->returnsValue) {
            next();
            return makeAssign(Target{Target::Kind::Local, 0, nullptr, {}}, expression());
        }
        // obj.member := value writes a property; otherwise the member is called as a method.
        if (BindingPtr object = objectBinding(nameToken)) {
            expectSymbol(".");
            std::string member = expectName();
            if (isSymbol(":=")) {
                next();
                return makeAssign(Target{Target::Kind::Property, 0, object, std::move(member)}, expression());
            }
            // A method call without parentheses is allowed here and gets no arguments.
            return makeExprStmt(makeMethodCall(object, std::move(member), arguments()));
        }
        // assignable also rejects unknown names, so they fail here before nameExpression is tried.
        if (auto target = assignable(nameToken); target && isSymbol(":=")) {
            next();
            return makeAssign(std::move(*target), expression());
        }
        // Typically a procedure or function call whose value is discarded.
        ExprPtr e = nameExpression(nameToken);
        // A name that resolves but cannot be assigned, such as a read-only host variable, gets its
        // own error at the name.
        if (isSymbol(":=")) failAt(nameToken, text::cp1250("Nem értékadható: ") + "'" + nameToken.text + "'");
        return makeExprStmt(std::move(e));
    }

    // Where a name that can stand left of ":=" lives; nothing for functions and constants.
    std::optional<Target> assignable(const Token& name) {
        // Result and the function's locals come first and hide globals and host names of the same
        // spelling.
        if (ctx_ != nullptr) {
            if (name.lower == "result" && ctx_->fn->returnsValue)
                return Target{Target::Kind::Local, 0, nullptr, {}};
            if (auto it = ctx_->locals.find(name.lower); it != ctx_->locals.end())
                return Target{Target::Kind::Local, it->second, nullptr, {}};
        }
        if (auto it = globals_.find(name.lower); it != globals_.end())
            return Target{Target::Kind::Global, it->second, nullptr, {}};
        // Script functions hide host names but cannot be assigned to, except through the Result
        // rule in statement().
        if (functions_.count(name.lower)) return std::nullopt;
        // Host names are looked up with the spelling as written, not lowercased.
        BindingPtr b = scope_.find(name.text);
        if (!b) unknown(name);
        // Read-only host variables, host functions and objects give no target.
        if (b->kind == ScriptBinding::Kind::Variable && !b->readOnly)
            return Target{Target::Kind::Host, 0, b, {}};
        return std::nullopt;
    }

    // The host object a name stands for, when it is one and nothing nearer hides it.
    BindingPtr objectBinding(const Token& name) const {
        // A local, Result, global or script function with the same name hides the host object.
        if (ctx_ != nullptr && (ctx_->locals.count(name.lower) || name.lower == "result")) return nullptr;
        if (globals_.count(name.lower) || functions_.count(name.lower)) return nullptr;
        // Returns null when the host name is not an object.
        BindingPtr b = scope_.find(name.text);
        return b && b->kind == ScriptBinding::Kind::Object ? b : nullptr;
    }

    // The loop variable of a for statement must be a local, a global or a writable host variable.
    Target resolveVariable(const Token& name) {
        auto t = assignable(name);
        if (!t || t->kind == Target::Kind::Property) failAt(name, text::cp1250("Változó várható"));
        return std::move(*t);
    }

    // Without "(" there are no arguments, so f and f() both give an empty list.
    std::vector<ExprPtr> arguments() {
        std::vector<ExprPtr> args;
        if (!isSymbol("(")) return args;
        next();
        if (!isSymbol(")")) {
            args.push_back(expression());
            while (isSymbol(",")) {
                next();
                args.push_back(expression());
            }
        }
        expectSymbol(")");
        return args;
    }

    // Compares against an inclusive range: user functions pass paramCount twice to require an
    // exact count, host functions pass their own bounds.
    void checkCount(const Token& name, std::size_t count, int min, int max) const {
        if (static_cast<int>(count) < min || static_cast<int>(count) > max)
            failAt(name, text::cp1250("Hibás paraméterszám: ") + "'" + name.text + "'");
    }

    // A name in an expression; the name token has been consumed.
    ExprPtr nameExpression(const Token& name) {
        // Inside a function, Result reads slot 0, while the function's own name in an expression
        // falls through to a recursive call.
        if (ctx_ != nullptr) {
            if (name.lower == "result" && ctx_->fn->returnsValue)
                return makeRead(Target{Target::Kind::Local, 0, nullptr, {}});
            if (auto it = ctx_->locals.find(name.lower); it != ctx_->locals.end())
                return makeRead(Target{Target::Kind::Local, it->second, nullptr, {}});
        }
        if (auto it = globals_.find(name.lower); it != globals_.end())
            return makeRead(Target{Target::Kind::Global, it->second, nullptr, {}});
        // Unlike statement(), no Result rule applies here, so the function's own name always
        // parses as a call.
        if (auto it = functions_.find(name.lower); it != functions_.end()) {
            auto args = arguments();
            // Arguments are parsed before the count check, so the error points at the name after
            // the whole list was read.
            checkCount(name, args.size(), it->second->paramCount, it->second->paramCount);
            return makeUserCall(it->second, std::move(args));
        }
        // Anything not declared in the script must exist in the host scope, or compilation fails.
        BindingPtr b = scope_.find(name.text);
        if (!b) unknown(name);
        switch (b->kind) {
            case ScriptBinding::Kind::Variable:
                return makeRead(Target{Target::Kind::Host, 0, b, {}});
            case ScriptBinding::Kind::Function: {
                auto args = arguments();
                checkCount(name, args.size(), b->minArgs, b->maxArgs);
                return makeNativeCall(b, std::move(args));
            }
            // An object name may not stand alone in an expression; it needs ".member".
            case ScriptBinding::Kind::Object:
                if (!isSymbol(".")) failAt(cur(), "'.' " + text::cp1250("várható"));
                next();
                {
                    std::string member = expectName();
                    // In an expression a member followed by "(" is a method call and any other
                    // member is a property read.
                    if (isSymbol("(")) return makeMethodCall(b, std::move(member), arguments());
                    return makeRead(Target{Target::Kind::Property, 0, b, std::move(member)});
                }
        }
        // Reached only when the binding's kind is none of the three handled above.
        unknown(name);
    }

    // Relational operators have the lowest precedence and at most one is taken, so a < b < c fails
    // on the second "<", and a > 0 and b > 0 parses as a > (0 and b) > 0, so comparisons joined by
    // and/or need parentheses.
    ExprPtr expression() {
        ExprPtr left = simple();
        static const std::pair<const char*, Op> kRel[] = {{"=", Op::Eq}, {"<>", Op::Ne}, {"<", Op::Lt},
                                                          {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
        // "<=" and ">=" arrive as single symbol tokens from the lexer, so the single-character
        // entries cannot wrongly match them.
        for (auto& [sym, op] : kRel) {
            if (isSymbol(sym)) {
                next();
                // The right side is another simple expression, so 1 + 2 = 3 compares (1 + 2) with
                // 3.
                return makeBinary(op, std::move(left), simple());
            }
        }
        return left;
    }

    // Adding operators: + - or xor, all left-associative at one level.
    ExprPtr simple() {
        // Each loop turn folds the tree to the left, so a - b - c becomes (a - b) - c.
        ExprPtr left = term();
        for (;;) {
            Op op;
            if (isSymbol("+"))
                op = Op::Add;
            else if (isSymbol("-"))
                op = Op::Sub;
            else if (isWord("or"))
                op = Op::Or;
            else if (isWord("xor"))
                op = Op::Xor;
            else
                return left;
            next();
            left = makeBinary(op, std::move(left), term());
        }
    }

    // Multiplying operators, which bind tighter than adding ones: * / div mod and shl shr.
    ExprPtr term() {
        ExprPtr left = factor();
        for (;;) {
            Op op;
            if (isSymbol("*"))
                op = Op::Mul;
            else if (isSymbol("/"))
                op = Op::Divide;
            else if (isWord("div"))
                op = Op::IntDiv;
            else if (isWord("mod"))
                op = Op::Mod;
            else if (isWord("and"))
                op = Op::And;
            else if (isWord("shl"))
                op = Op::Shl;
            else if (isWord("shr"))
                op = Op::Shr;
            else
                return left;
            next();
            left = makeBinary(op, std::move(left), factor());
        }
    }

    // Literals, parenthesized expressions, unary operators and names.
    ExprPtr factor() {
        const Token t = cur();
        switch (t.kind) {
            case Kind::Integer:
                next();
                // Integer literals become int64 values, so later arithmetic takes the integer
                // paths.
                return makeLiteral(static_cast<std::int64_t>(t.integer));
            case Kind::Float:
                next();
                return makeLiteral(t.real);
            case Kind::String:
                next();
                return makeLiteral(t.text);
            case Kind::End:
                failAt(t, text::cp1250("Váratlan szövegvég"));
            case Kind::Symbol:
                if (t.text == "(") {
                    next();
                    ExprPtr e = expression();
                    expectSymbol(")");
                    return e;
                }
                // A sign applies to the next factor only, so -2 * 3 is (-2) * 3.
                if (t.text == "-" || t.text == "+") {
                    next();
                    // t is a copy, so it still holds the sign after next() has moved on.
                    return makeUnary(t.text == "-" ? Op::Neg : Op::Plus, factor());
                }
                failAt(t, text::cp1250("Kifejezés várható"));
            case Kind::Name:
                // not binds tighter than any binary operator, so not a = b means (not a) = b.
                if (t.lower == "not") {
                    next();
                    return makeUnary(Op::Not, factor());
                }
                if (t.lower == "nil") {
                    next();
                    return makeLiteral(Null{});
                }
                if (isKeyword(t.lower)) failAt(t, text::cp1250("Kifejezés várható"));
                next();
                return nameExpression(t);
        }
        failAt(t, text::cp1250("Kifejezés várható"));
    }

    // Token list from the lexer, always ending with End, and the index of the current token.
    std::vector<Token> t_;
    std::size_t i_ = 0;
    // Host names; consulted only after script-declared names.
    const ScriptScope& scope_;
    // Receives globals, functions and main statements as they are parsed.
    CompiledProgram& out_;
    // Lowercased global names and their slots in out_.globals.
    std::map<std::string, int> globals_;
    // Lowercased function names pointing into out_.functions; a later declaration with the same
    // name replaces the entry for code that follows.
    std::map<std::string, Function*> functions_;
    // Non-null only while a function body is parsed; points to a context on function()'s stack.
    FunctionContext* ctx_ = nullptr;
};

}  // namespace

// Tokenizes the whole source, then parses it into out; any error leaves out partly filled.
void parseProgram(std::string_view source, const ScriptScope& scope, CompiledProgram& out) {
    Parser(tokenize(source), scope, out).program();
}

}  // namespace report
