#include "controls/num_edit_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace controls {
namespace {

constexpr std::size_t npos = std::u16string::npos;
constexpr int kMaxExponent = 4932;  // the range of an extended float

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Fixed or scientific text of v in the C locale: '.' as decimal point, 'e' before the exponent.
std::string toChars(long double v, std::chars_format fmt, int precision) {
    std::string buf(5200, '\0');  // room for the longest fixed extended value with its decimals
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, fmt, precision);
    if (ec != std::errc()) throw NumberConversionError("A szám nem írható ki.");
    buf.resize(static_cast<std::size_t>(end - buf.data()));
    return buf;
}

void trimDecimals(std::string& s) {
    auto point = s.find('.');
    if (point == std::string::npos) return;
    auto last = s.find_last_not_of('0');
    s.erase(last == point ? point : last + 1);
}

int digitsBefore(const std::string& s, std::size_t end) {
    return static_cast<int>(std::count_if(s.begin(), s.begin() + static_cast<long>(end),
                                          [](char c) { return c >= '0' && c <= '9'; }));
}

// Text positions of the parts of a number: [sign] integer [decimal separator decimals] [E [-] exponent].
struct Parts {
    std::size_t intStart = 0, intEnd = 0;  // integer part
    std::size_t point = npos;              // decimal separator
    std::size_t mantEnd = 0;               // end of the mantissa (position of "E" or end of text)
    std::size_t e = npos;                  // the "E"
};

Parts split(const std::u16string& t, char16_t decimal) {
    Parts p;
    p.e = t.find(u'E');
    p.mantEnd = p.e == npos ? t.size() : p.e;
    p.intStart = !t.empty() && t[0] == u'-' ? 1 : 0;
    auto point = t.find(decimal);
    p.point = point < p.mantEnd ? point : npos;
    p.intEnd = p.point == npos ? p.mantEnd : p.point;
    return p;
}

// A number written with a negative exponent that lies below the smallest normal extended
// value (the exponent may go down to -4932 while typing). It is still a number, held with
// fewer digits; the scale goes in two halves so that neither factor underflows on its own.
std::optional<long double> belowNormalRange(const std::string& ascii) {
    auto e = ascii.find('e');
    if (e == std::string::npos || e + 1 >= ascii.size() || ascii[e + 1] != '-') return std::nullopt;
    long double mantissa = 0;
    int exponent = 0;
    auto [mEnd, mEc] = std::from_chars(ascii.data(), ascii.data() + e, mantissa);
    auto [xEnd, xEc] = std::from_chars(ascii.data() + e + 1, ascii.data() + ascii.size(), exponent);
    if (mEc != std::errc() || mEnd != ascii.data() + e || xEc != std::errc() ||
        xEnd != ascii.data() + ascii.size())
        return std::nullopt;
    return mantissa * std::pow(10.0L, exponent / 2) * std::pow(10.0L, exponent - exponent / 2);
}

NumEditResult unchanged(const NumEditState& s, int beeps = 0) {
    return {s, beeps};
}

NumEditResult at(std::u16string text, int caret) {
    return {{std::move(text), caret, caret}, 0};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Formatting and reading

bool NumEditRules::fitsLimit(std::u16string_view text) const {
    return maxLength <= 0 || text.size() <= static_cast<std::size_t>(maxLength);
}

std::u16string NumEditRules::format(long double value) const {
    if (!std::isfinite(value)) throw NumberConversionError("A szám nem írható ki.");
    std::string s;
    if (numberFormat == NumberFormat::Standard || numberFormat == NumberFormat::Thousands) {
        if (decimals < 0) {
            s = toChars(value, std::chars_format::fixed, 14);
            trimDecimals(s);
            // No more than 15 significant digits: whatever the integer part takes is lost
            // from the decimals.
            auto point = s.find('.');
            if (point != std::string::npos) {
                s = toChars(value, std::chars_format::fixed, std::max(0, 15 - digitsBefore(s, point)));
                trimDecimals(s);
            }
        } else {
            s = toChars(value, std::chars_format::fixed, decimals);
        }
    } else {
        int precision = decimals < 0 ? 14 : decimals;
        s = toChars(value, std::chars_format::scientific, precision);
        auto ePos = s.find('e');
        int exponent = std::atoi(s.c_str() + ePos + 1);
        if (numberFormat == NumberFormat::Engineering) {
            int shift = ((exponent % 3) + 3) % 3;
            if (shift != 0) {
                s = toChars(value, std::chars_format::scientific, precision + shift);
                ePos = s.find('e');
                int again = std::atoi(s.c_str() + ePos + 1);
                if (again != exponent) {  // rounding carried into the next power of ten
                    exponent = again;
                    shift = ((exponent % 3) + 3) % 3;
                    s = toChars(value, std::chars_format::scientific, precision + shift);
                    ePos = s.find('e');
                }
                if (shift != 0) {  // the precision left enough digits behind the point
                    std::string mantissa = s.substr(0, ePos);
                    auto point = mantissa.find('.');
                    mantissa.erase(point, 1);
                    mantissa.insert(point + static_cast<std::size_t>(shift), ".");
                    if (mantissa.back() == '.') mantissa.pop_back();
                    s = mantissa + s.substr(ePos);
                    exponent -= shift;
                    ePos = s.find('e');
                }
            }
        }
        std::string mantissa = s.substr(0, ePos);
        if (decimals < 0) trimDecimals(mantissa);
        s = mantissa + "E" + std::to_string(exponent);
    }

    // A zero that rounding left with a sign is shown as plain zero.
    if (s[0] == '-' && s.find_first_of("123456789") >= std::min(s.find('E'), s.size())) s.erase(0, 1);

    std::u16string out;
    std::size_t intStart = s[0] == '-' ? 1 : 0;
    std::size_t intEnd = std::min(s.find('.'), s.find('E'));
    if (intEnd == std::string::npos) intEnd = s.size();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (numberFormat == NumberFormat::Thousands && i > intStart && i < intEnd && (intEnd - i) % 3 == 0)
            out += thousandSeparator;
        out += s[i] == '.' ? decimalSeparator : static_cast<char16_t>(s[i]);
    }
    return out;
}

std::optional<long double> NumEditRules::tryRead(std::u16string_view text) const {
    std::string ascii;
    for (char16_t c : text) {
        if (c == thousandSeparator) continue;
        if (c == decimalSeparator)
            ascii += '.';
        else if (isDigit(c) || c == u'-')
            ascii += static_cast<char>(c);
        else if (c == u'E' || c == u'e')
            ascii += 'e';
        else
            return std::nullopt;
    }
    if (ascii.empty()) ascii = "0";
    if (ascii == "-") ascii = "-0";
    long double v = 0;
    auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (end != ascii.data() + ascii.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) return belowNormalRange(ascii);
    if (ec != std::errc()) return std::nullopt;
    return v;
}

long double NumEditRules::read(std::u16string_view text) const {
    if (auto v = tryRead(text)) return *v;
    std::string shown;
    for (char16_t c : text) shown += c < 0x80 ? static_cast<char>(c) : '?';
    throw NumberConversionError("'" + shown + "' nem érvényes szám.");
}

std::u16string NumEditRules::canonical(std::u16string_view text) const {
    std::u16string t(text);
    if (t.ends_with(u"E-"))
        t.resize(t.size() - 2);
    else if (t.ends_with(u"E"))
        t.pop_back();
    auto v = tryRead(t);
    if (!v) return std::u16string(text);
    std::u16string f = format(*v);
    // A limited field cannot hold more characters than typed: cutting the separators' share
    // off the end would change the number, so the number keeps its typed form.
    if (!fitsLimit(f)) return t;
    return f;
}

// ---------------------------------------------------------------------------------------------
// Deleting

namespace {

bool skipped(char16_t c, const NumEditRules& r) {
    return c == r.thousandSeparator || c == r.decimalSeparator || c == u'E';
}

// Removes the character at i (a digit or a sign) and keeps the field a number: an integer part
// left without digits gets a "0", and with fixed decimals the decimal part keeps its length.
std::u16string removeAt(std::u16string t, std::size_t i, const NumEditRules& r) {
    Parts p = split(t, r.decimalSeparator);
    char16_t c = t[i];
    t.erase(i, 1);
    if (c == u'-') return t.empty() ? u"0" : t;
    bool inInteger = i >= p.intStart && i < p.intEnd;
    bool inDecimals = p.point != npos && i > p.point && i < p.mantEnd;
    if (inInteger) {
        bool digitLeft = false;
        for (std::size_t k = p.intStart; k + 1 < p.intEnd; ++k) digitLeft = digitLeft || isDigit(t[k]);
        if (!digitLeft) t.insert(i, 1, u'0');
    } else if (inDecimals && r.decimals > 0) {
        t.insert(p.mantEnd - 1, 1, u'0');
    }
    if (std::none_of(t.begin(), t.end(), isDigit)) t.insert(std::min(i, t.size()), 1, u'0');
    return t;
}

}  // namespace

NumEditResult NumEditRules::deleteSelection(const NumEditState& s) const {
    if (!s.hasSelection()) return unchanged(s);
    int from = s.selectionStart(), to = s.selectionEnd();
    if (from == 0 && to == static_cast<int>(s.text.size())) return at(u"0", 0);
    // The selected digits go one by one from the end, as Backspace would remove them, so
    // the separators and the "E" stay where the number needs them.
    int count = static_cast<int>(std::count_if(s.text.begin() + from, s.text.begin() + to,
                                               [](char16_t c) { return isDigit(c) || c == u'-'; }));
    NumEditState t{s.text, to, to};
    for (int k = 0; k < count; ++k) t = backspace(t).state;
    return {t, 0};
}

NumEditResult NumEditRules::backspace(const NumEditState& s) const {
    if (s.hasSelection()) return deleteSelection(s);
    int i = s.caret - 1;
    while (i >= 0 && skipped(s.text[static_cast<std::size_t>(i)], *this)) --i;
    if (i < 0) return unchanged(s);
    return at(removeAt(s.text, static_cast<std::size_t>(i), *this), i);
}

NumEditResult NumEditRules::deleteForward(const NumEditState& s) const {
    if (s.hasSelection()) return deleteSelection(s);
    auto i = static_cast<std::size_t>(s.caret);
    while (i < s.text.size() && skipped(s.text[i], *this)) ++i;
    if (i >= s.text.size()) return unchanged(s);
    return at(removeAt(s.text, i, *this), s.caret);
}

// ---------------------------------------------------------------------------------------------
// Typing

NumEditResult NumEditRules::type(const NumEditState& s, char16_t ch) const {
    if (ch == u'e') ch = u'E';
    bool isPoint = ch == decimalSeparator && decimals != 0;
    if (!isDigit(ch) && ch != u'-' && ch != u'E' && !isPoint) return unchanged(s, 1);

    NumEditState t = s;
    if (ch != u'E' && !isPoint) t = deleteSelection(t).state;
    std::u16string text = t.text;
    auto caret = static_cast<std::size_t>(t.caret);
    Parts p = split(text, decimalSeparator);

    // A character never goes in front of a sign.
    if (caret == 0 && !text.empty() && text[0] == u'-') caret = 1;
    if (p.e != npos && caret == p.e + 1 && caret < text.size() && text[caret] == u'-') ++caret;

    auto fits = [&](std::size_t extra) {
        return maxLength <= 0 || text.size() + extra <= std::size_t(maxLength);
    };
    auto done = [&](std::size_t c) { return at(text, static_cast<int>(c)); };
    auto refused = [&] { return unchanged(s, 1); };

    if (ch == u'-') {
        if (p.e != npos && caret > p.e) {
            if (p.e + 1 < text.size() && text[p.e + 1] == u'-') {
                text.erase(p.e + 1, 1);
                return done(caret - 1);
            }
            if (!fits(1)) return refused();
            text.insert(p.e + 1, 1, u'-');
            return done(caret + 1);
        }
        if (!text.empty() && text[0] == u'-') {
            text.erase(0, 1);
            return done(caret - 1);
        }
        if (!fits(1)) return refused();
        text.insert(0, 1, u'-');
        return done(caret + 1);
    }

    if (isPoint) {
        if (p.point != npos) return done(p.point + 1);
        // With fixed decimals the separator comes with its places filled by zeros.
        std::u16string piece(1, decimalSeparator);
        if (decimals > 0) piece.append(static_cast<std::size_t>(decimals), u'0');
        if (!fits(piece.size())) return refused();
        text.insert(p.mantEnd, piece);
        return done(p.mantEnd + 1);
    }

    if (ch == u'E') {
        if (p.e != npos) return done(p.e + 1);
        if (!fits(1)) return refused();
        text += u'E';
        return done(text.size());
    }

    // A digit.
    if ((text == u"0" && caret == 0) || (text == u"-0" && caret == 1)) {
        text.back() = ch;
        return done(text.size());
    }
    if (p.e != npos && caret > p.e) {
        std::size_t expStart = p.e + 1 + (p.e + 1 < text.size() && text[p.e + 1] == u'-' ? 1 : 0);
        if (caret == expStart && text.substr(expStart) == u"0") {
            text[expStart] = ch;
        } else {
            if (!fits(1)) return refused();
            text.insert(caret, 1, ch);
        }
        long exponent = 0;
        for (std::size_t k = expStart; k < text.size(); ++k) {
            exponent = exponent * 10 + (text[k] - u'0');
            if (exponent > kMaxExponent) return refused();
        }
        return done(caret + 1);
    }
    if (decimals > 0 && p.point != npos && caret > p.point) {
        if (caret < p.mantEnd) {
            text[caret] = ch;
            return done(caret + 1);
        }
        if (p.mantEnd - p.point - 1 >= static_cast<std::size_t>(decimals)) return refused();
    }
    if (!fits(1)) return refused();
    text.insert(caret, 1, ch);
    return done(caret + 1);
}

// ---------------------------------------------------------------------------------------------
// Regrouping

namespace {

// Where a caret goes in the regrouped text so that it keeps its place among the digits:
// in the integer part counted from its end (leading zeros may vanish), in the decimals
// counted from the separator (trailing zeros may vanish).
int mapCaret(const std::u16string& from, std::size_t caret, const std::u16string& to, char16_t decimal) {
    Parts a = split(from, decimal), b = split(to, decimal);
    if (caret == 0) return 0;
    if (caret <= a.intStart) return static_cast<int>(b.intStart);
    if (caret <= a.intEnd) {
        auto k = std::count_if(from.begin() + static_cast<long>(caret),
                               from.begin() + static_cast<long>(a.intEnd), isDigit);
        std::size_t pos = b.intEnd;
        while (k > 0 && pos > b.intStart) {
            --pos;
            if (isDigit(to[pos])) --k;
        }
        return static_cast<int>(pos);
    }
    if (a.point != npos && caret <= a.mantEnd) {
        if (b.point == npos) return static_cast<int>(b.intEnd);
        auto k = std::count_if(from.begin() + static_cast<long>(a.point) + 1,
                               from.begin() + static_cast<long>(caret), isDigit);
        std::size_t pos = b.point + 1;
        while (k > 0 && pos < b.mantEnd) {
            if (isDigit(to[pos])) --k;
            ++pos;
        }
        return static_cast<int>(pos);
    }
    return static_cast<int>(b.mantEnd);
}

}  // namespace

NumEditResult NumEditRules::regroup(const NumEditState& s, bool force) const {
    if (numberFormat != NumberFormat::Thousands || s.hasSelection()) return unchanged(s);
    auto v = tryRead(s.text);
    if (!v) return unchanged(s);
    std::u16string f = format(*v);
    if (f == s.text || !fitsLimit(f)) return unchanged(s);
    auto count = [&](const std::u16string& t) { return std::count(t.begin(), t.end(), thousandSeparator); };
    if (!force && count(f) == count(s.text) && f.find(thousandSeparator) == s.text.find(thousandSeparator))
        return unchanged(s);
    return at(f, mapCaret(s.text, static_cast<std::size_t>(s.caret), f, decimalSeparator));
}

// ---------------------------------------------------------------------------------------------
// Clipboard

std::u16string NumEditRules::copyText(const NumEditState& s) const {
    std::u16string out;
    for (int i = s.selectionStart(); i < s.selectionEnd(); ++i)
        if (s.text[static_cast<std::size_t>(i)] != thousandSeparator)
            out += s.text[static_cast<std::size_t>(i)];
    return out;
}

NumEditResult NumEditRules::cut(const NumEditState& s) const {
    return deleteSelection(s);
}

NumEditResult NumEditRules::paste(const NumEditState& s, std::u16string_view clip) const {
    NumEditResult r = deleteSelection(s);
    for (char16_t c : clip) {
        NumEditResult step = type(r.state, c);
        r.state = step.state;
        r.beeps += step.beeps;
    }
    return r;
}

}  // namespace controls
