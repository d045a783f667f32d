/*
 * Turns report-script source into a list of tokens in a single pass, tracking line and column for
 * error messages. The Lexer's run loop skips blanks and the three comment forms, then picks a
 * scanner by the first character: names, numbers with optional hex and exponent, quoted or #-coded
 * strings, and one- or two-character symbols. Names and symbols keep a lowercased copy for keyword
 * tests. A successful run ends with an End token at the final position. Errors are thrown as
 * ScriptCompileError with the position where the bad construct began.
 */
#include "report/script/script_lexer.h"

#include <charconv>

#include "report/script/script.h"
#include "report/script/script_scope.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {
namespace {

// Bytes from 0x80 upward count as letters, so names written with accented letters lex as single
// names.
bool isNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool isHex(unsigned char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// s_ is a view, so the source must outlive the Lexer; tokenize runs it to completion within one
// call, and the tokens it returns own their text.
class Lexer {
  public:
    explicit Lexer(std::string_view s) : s_(s) {}

    // The End token gets the position after the last blank, so "unexpected end" errors point at
    // the end of the text.
    std::vector<Token> run() {
        std::vector<Token> out;
        for (;;) {
            skipBlanks();
            Token t;
            t.line = line_;
            t.column = column_;
            if (pos_ >= s_.size()) {
                out.push_back(t);
                return out;
            }
            // Cast to unsigned so bytes from 0x80 upward compare as large values, not negatives.
            const auto c = static_cast<unsigned char>(s_[pos_]);
            // A name runs on through letters, digits and underscores, so x1_b is one token.
            if (isNameStart(c)) {
                const std::size_t b = pos_;
                while (pos_ < s_.size() && (isNameStart(cur()) || isDigit(cur()))) advance();
                t.kind = Token::Kind::Name;
                t.text = std::string(s_.substr(b, pos_ - b));
                t.lower = text::lowerAscii(t.text);
            } else if (isDigit(c) || (c == '$' && pos_ + 1 < s_.size() && isHex(next()))) {
                // '$' counts as a number start only when a hex digit follows; a lone '$' goes to
                // symbol and fails there.
                number(t);
            } else if (c == '\'' || c == '#') {
                stringLiteral(t);
            } else {
                symbol(t);
            }
            out.push_back(std::move(t));
        }
    }

  private:
    // Both readers assume the caller has checked the bounds; next() needs pos_ + 1 inside the
    // text.
    unsigned char cur() const { return static_cast<unsigned char>(s_[pos_]); }
    unsigned char next() const { return static_cast<unsigned char>(s_[pos_ + 1]); }

    // Moves one byte and keeps line and column in step; '\r' does not move the column, so a CRLF
    // line ending counts as one new line.
    void advance() {
        if (s_[pos_] == '\n') {
            ++line_;
            column_ = 1;
        } else if (s_[pos_] != '\r') {
            ++column_;
        }
        ++pos_;
    }

    // Takes an explicit position so that unterminated constructs are reported where they began,
    // not at the end of the text.
    [[noreturn]] void fail(int line, int column, const char* utf8Message) const {
        throw ScriptCompileError(line, column, text::cp1250(utf8Message));
    }

    // Skips whitespace and comments until real text or the end; every byte up to space, control
    // characters included, counts as blank.
    void skipBlanks() {
        while (pos_ < s_.size()) {
            const unsigned char c = cur();
            if (c <= ' ') {
                advance();
            } else if (c == '{') {
                // The opening brace's position is saved for the error message, since the scan can
                // run to the end of the text.
                const int l = line_, col = column_;
                while (pos_ < s_.size() && cur() != '}') advance();
                // Braces do not nest: the first '}' closes the comment.
                if (pos_ >= s_.size()) fail(l, col, "Lezáratlan megjegyzés");
                advance();
            } else if (c == '(' && pos_ + 1 < s_.size() && next() == '*') {
                // Tested before symbols, so "(" followed by "*" always opens a comment and is
                // never a parenthesis.
                const int l = line_, col = column_;
                advance();
                advance();
                while (pos_ + 1 < s_.size() && !(cur() == '*' && next() == ')')) advance();
                // Fails when fewer than two characters remain, which is the case whenever no "*)"
                // was found.
                if (pos_ + 1 >= s_.size()) fail(l, col, "Lezáratlan megjegyzés");
                advance();
                advance();
            } else if (c == '/' && pos_ + 1 < s_.size() && next() == '/') {
                while (pos_ < s_.size() && cur() != '\n') advance();
            } else {
                // Anything else starts a token.
                return;
            }
        }
    }

    // Yields Integer when the digits fit a long long and there is no fraction or exponent,
    // otherwise Float.
    void number(Token& t) {
        const std::size_t b = pos_;
        // Hex literals like $FF are always integers and never take a fraction or exponent.
        if (cur() == '$') {
            advance();
            const std::size_t hb = pos_;
            while (pos_ < s_.size() && isHex(cur())) advance();
            long long v = 0;
            // from_chars reads exactly the hex digits just scanned, without the '$'.
            std::from_chars(s_.data() + hb, s_.data() + pos_, v, 16);
            t.kind = Token::Kind::Integer;
            t.integer = v;
            return;
        }
        bool real = false;
        while (pos_ < s_.size() && isDigit(cur())) advance();
        // The dot counts only when a digit follows, so 1..5 lexes as 1, "..", 5 and not as a real.
        if (pos_ + 1 < s_.size() && cur() == '.' && isDigit(next())) {
            real = true;
            advance();
            while (pos_ < s_.size() && isDigit(cur())) advance();
        }
        if (pos_ < s_.size() && (cur() == 'e' || cur() == 'E')) {
            // The exponent is looked at without moving; if no digit follows 'e' or its sign, the
            // 'e' is left for the next token, so 2e lexes as 2 and a name.
            std::size_t p = pos_ + 1;
            if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) ++p;
            if (p < s_.size() && isDigit(static_cast<unsigned char>(s_[p]))) {
                real = true;
                while (pos_ < p) advance();
                while (pos_ < s_.size() && isDigit(cur())) advance();
            }
        }
        const std::string_view digits = s_.substr(b, pos_ - b);
        // An integer that overflows long long fails from_chars and falls through to be read as a
        // double, so 9223372036854775808 becomes a Float.
        if (!real) {
            long long v = 0;
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            if (r.ec == std::errc()) {
                t.kind = Token::Kind::Integer;
                t.integer = v;
                return;
            }
        }
        double d = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), d);
        t.kind = Token::Kind::Float;
        t.real = d;
    }

    // 'it''s' and #13#10 pieces joined without blanks form one string.
    void stringLiteral(Token& t) {
        // Pieces are joined only while the next character is a quote or '#', so a blank between
        // pieces ends the string.
        t.kind = Token::Kind::String;
        while (pos_ < s_.size() && (cur() == '\'' || cur() == '#')) {
            // #65 and #$41 each add one byte with that code.
            if (cur() == '#') {
                const int l = line_, col = column_;
                advance();
                long long code = 0;
                const std::size_t b = pos_;
                if (pos_ < s_.size() && cur() == '$') {
                    advance();
                    while (pos_ < s_.size() && isHex(cur())) advance();
                    std::from_chars(s_.data() + b + 1, s_.data() + pos_, code, 16);
                } else {
                    while (pos_ < s_.size() && isDigit(cur())) advance();
                    std::from_chars(s_.data() + b, s_.data() + pos_, code);
                }
                // Fails when no decimal digit followed '#', or when the code does not fit in one
                // byte.
                if (pos_ == b || code > 255) fail(l, col, "Hibás karakterkód");
                t.text += static_cast<char>(code);
                continue;
            }
            // The quote's position is saved for the unterminated-string error.
            const int l = line_, col = column_;
            advance();
            for (;;) {
                // A quoted piece may not cross a line break.
                if (pos_ >= s_.size() || cur() == '\n' || cur() == '\r') fail(l, col, "Lezáratlan szöveg");
                if (cur() == '\'') {
                    advance();
                    // Two quotes in a row stand for one quote, so 'it''s' yields it's.
                    if (pos_ < s_.size() && cur() == '\'') {
                        t.text += '\'';
                        advance();
                        continue;
                    }
                    break;
                }
                t.text += s_[pos_];
                advance();
            }
        }
    }

    // Two-character symbols are tried first so that "<=" is not split into "<" and "=".
    void symbol(Token& t) {
        static constexpr std::string_view kTwo[] = {":=", "<=", ">=", "<>", ".."};
        t.kind = Token::Kind::Symbol;
        for (std::string_view two : kTwo) {
            if (s_.substr(pos_, 2) == two) {
                t.text = std::string(two);
                advance();
                advance();
                t.lower = t.text;
                return;
            }
        }
        // Any other single character outside this set fails at its own position.
        static constexpr std::string_view kOne = "+-*/=<>()[],;:.^@";
        if (kOne.find(s_[pos_]) == std::string_view::npos) fail(line_, column_, "Érvénytelen karakter");
        t.text = std::string(1, s_[pos_]);
        t.lower = t.text;
        advance();
    }

    // Position state: pos_ is a byte offset, while line_ and column_ are 1-based and updated only
    // by advance().
    std::string_view s_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

}  // namespace

// The whole source is tokenized before parsing starts, so a lexical error anywhere in the text is
// reported before any syntax error.
std::vector<Token> tokenize(std::string_view source) {
    return Lexer(source).run();
}

}  // namespace report
