#include "report/script/builtins.h"

#include <cmath>
#include <limits>

#include "report/script/script_scope.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {
namespace {

// Windows-1250 letters with accents: the upper- and lower-case forms differ by 0x20 for
// the Latin-2 block from 0xC0, except the multiplication and division signs.
std::string upperAnsi(std::string s) {
    // ASCII letters are mapped first; the loop below then handles only the high range.
    s = text::upperAscii(s);
    for (char& c : s) {
        const auto u = static_cast<unsigned char>(c);
        // Each byte from 0xE0 upward, except 0xF7, moves down by 0x20.
        if (u >= 0xE0 && u != 0xF7) c = static_cast<char>(u - 0x20);
    }
    return s;
}

std::string lowerAnsi(std::string s) {
    s = text::lowerAscii(s);
    for (char& c : s) {
        const auto u = static_cast<unsigned char>(c);
        // Each byte from 0xC0 to 0xDE, except 0xD7, moves up by 0x20.
        if (u >= 0xC0 && u <= 0xDE && u != 0xD7) c = static_cast<char>(u + 0x20);
    }
    return s;
}

}  // namespace

void registerBuiltins(ScriptScope& s) {
    s.addVariable("True", true, true);
    s.addVariable("False", false, true);
    s.addVariable("Null", Null{}, true);
    s.addVariable("CRLF", std::string("\r\n"), true);

    // Each registration gives two argument counts, equal here, and each lambda reads a[0] up to
    // that count.
    s.addFunction("IntToStr", 1, 1,
                  [](std::vector<Value>& a) -> Value { return std::to_string(toInteger(a[0])); });
    s.addFunction("FloatToStr", 1, 1, [](std::vector<Value>& a) -> Value {
        return floatToText(toDouble(a[0]), formatSettings().decimalSeparator);
    });
    s.addFunction("StrToInt", 1, 1, [](std::vector<Value>& a) -> Value { return toInteger(toText(a[0])); });
    s.addFunction("StrToFloat", 1, 1, [](std::vector<Value>& a) -> Value { return toDouble(toText(a[0])); });
    s.addFunction("Str", 1, 1, [](std::vector<Value>& a) -> Value { return toText(a[0]); });
    s.addFunction("Length", 1, 1, [](std::vector<Value>& a) -> Value {
        return static_cast<std::int64_t>(toText(a[0]).size());
    });
    s.addFunction("Copy", 3, 3, [](std::vector<Value>& a) -> Value {
        const std::string t = toText(a[0]);
        std::int64_t from = toInteger(a[1]);
        std::int64_t count = toInteger(a[2]);
        // Positions are 1-based, and a start below 1 becomes 1 without shortening the count:
        // Copy('abc', 0, 2) gives 'ab'.
        if (from < 1) from = 1;
        if (count <= 0 || from > static_cast<std::int64_t>(t.size())) return std::string();
        // substr stops at the end of the text: Copy('Hello', 4, 10) gives 'lo', and Copy('Hello',
        // 2, 3) gives 'ell'.
        return t.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(count));
    });
    s.addFunction("Pos", 2, 2, [](std::vector<Value>& a) -> Value {
        // The second argument is searched for the first; the result is 1-based and is 0 when the
        // text is not found, while an empty first argument gives 1.
        const auto p = toText(a[1]).find(toText(a[0]));
        return static_cast<std::int64_t>(p == std::string::npos ? 0 : p + 1);
    });
    s.addFunction("UpperCase", 1, 1,
                  [](std::vector<Value>& a) -> Value { return text::upperAscii(toText(a[0])); });
    s.addFunction("LowerCase", 1, 1,
                  [](std::vector<Value>& a) -> Value { return text::lowerAscii(toText(a[0])); });
    s.addFunction("AnsiUpperCase", 1, 1,
                  [](std::vector<Value>& a) -> Value { return upperAnsi(toText(a[0])); });
    s.addFunction("AnsiLowerCase", 1, 1,
                  [](std::vector<Value>& a) -> Value { return lowerAnsi(toText(a[0])); });
    s.addFunction("Trim", 1, 1,
                  [](std::vector<Value>& a) -> Value { return std::string(text::trimmed(toText(a[0]))); });
    s.addFunction("Chr", 1, 1, [](std::vector<Value>& a) -> Value {
        // Only the low 8 bits are kept: Chr(321) is 321 & 0xFF = 65, the letter 'A'.
        return std::string(1, static_cast<char>(static_cast<unsigned char>(toInteger(a[0]) & 0xFF)));
    });
    s.addFunction("Ord", 1, 1, [](std::vector<Value>& a) -> Value {
        const std::string t = toText(a[0]);
        // Ord of empty text raises a script run-time error rather than returning a number.
        if (t.empty()) throw ScriptRuntimeError(text::cp1250("Üres szöveg kódja nem kérhető"));
        // Reading the byte as unsigned makes bytes above 0x7F give 128 to 255, never negative
        // values.
        return static_cast<std::int64_t>(static_cast<unsigned char>(t[0]));
    });
    s.addFunction("Round", 1, 1, [](std::vector<Value>& a) -> Value {
        // Round(2.5) gives 2 and Round(3.5) gives 4.
        return static_cast<std::int64_t>(std::nearbyint(toDouble(a[0])));  // halves to even
    });
    s.addFunction("Trunc", 1, 1, [](std::vector<Value>& a) -> Value {
        // Trunc cuts toward zero, so Trunc(-2.7) gives -2.
        return static_cast<std::int64_t>(std::trunc(toDouble(a[0])));
    });
    s.addFunction("Abs", 1, 1, [](std::vector<Value>& a) -> Value {
        // An integer argument stays an integer; any other value is returned as a double.
        if (auto* i = std::get_if<std::int64_t>(&a[0])) return *i < 0 ? -*i : *i;
        return std::fabs(toDouble(a[0]));
    });
    s.addFunction("Now", 0, 0, [](std::vector<Value>&) -> Value { return currentDateTime(); });
    s.addFunction("Date", 0, 0,
                  [](std::vector<Value>&) -> Value { return DateTime{std::floor(currentDateTime().days)}; });
    s.addFunction("Time", 0, 0, [](std::vector<Value>&) -> Value {
        const double d = currentDateTime().days;
        return DateTime{d - std::floor(d)};
    });
    s.addFunction("DateToStr", 1, 1, [](std::vector<Value>& a) -> Value {
        return formatDateTime(formatSettings().shortDateFormat, toDateTime(a[0]));
    });
    s.addFunction("TimeToStr", 1, 1, [](std::vector<Value>& a) -> Value {
        return formatDateTime(formatSettings().longTimeFormat, toDateTime(a[0]));
    });
    s.addFunction("FormatDateTime", 2, 2, [](std::vector<Value>& a) -> Value {
        return formatDateTime(toText(a[0]), toDateTime(a[1]));
    });
    // Both branches arrive already evaluated in the vector, so IIF chooses a value but never skips
    // computing either.
    s.addFunction("IIF", 3, 3, [](std::vector<Value>& a) -> Value { return toBool(a[0]) ? a[1] : a[2]; });
    s.addFunction("VarIsNull", 1, 1, [](std::vector<Value>& a) -> Value { return isNull(a[0]); });
    s.addFunction("VarToStr", 1, 1, [](std::vector<Value>& a) -> Value { return toText(a[0]); });
}

}  // namespace report
