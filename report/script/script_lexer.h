// Splits report-script text into tokens with their line and column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace report {

struct Token {
    enum class Kind { Name, Integer, Float, String, Symbol, End };
    Kind kind = Kind::End;
    std::string text;   // the name as written, the symbol, or the string's characters
    std::string lower;  // names and symbols in lower case, for keyword checks
    long long integer = 0;
    double real = 0;
    int line = 1;
    int column = 1;
};

// Throws ScriptCompileError on an unterminated string or comment and on stray characters.
std::vector<Token> tokenize(std::string_view source);

}  // namespace report
