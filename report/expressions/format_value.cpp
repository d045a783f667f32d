/*
 * Turns script values into the text a memo prints. splitFormatSuffix reads the " #" suffix inside
 * the brackets into a format kind and string. formatValue dispatches on the kind: text,
 * date-times, booleans, or numbers. A number goes either to a '#'-led picture through
 * formatNumberPicture and pictureSection, or to a single printf-style conversion parsed by
 * formatPrintf. Numeric formatting reads the shared format settings, whose decimal separator
 * formatValue swaps for the call and restores afterwards; any exception while formatting falls
 * back to the plain text of the value.
 */
#include "report/expressions/format_value.h"

#include <cmath>
#include <cstdio>

#include "report/script/value_conversion.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {
namespace {

// Caught by formatValue, which prints the value without its format then.
std::string badFormat() {
    return text::cp1250("Hibás formátum");
}

std::string groupThousands(const std::string& digits, char separator) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t k = 0; k < n; ++k) {
        // A separator goes before each digit whose count of remaining digits is a multiple of
        // three: "1234567" becomes "1,234,567" with ','. A zero separator means no grouping.
        if (k > 0 && (n - k) % 3 == 0 && separator != 0) out += separator;
        out += digits[k];
    }
    return out;
}

// Fixed-point text of |value| with 'decimals' places, split into integer and fraction digits.
void fixedDigits(double value, int decimals, std::string& whole, std::string& fraction) {
    char buffer[400];
    // The absolute value is printed, so callers place the sign themselves.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    const std::string s = buffer;
    const std::size_t dot = s.find('.');
    whole = s.substr(0, dot);
    // Zero decimals leave no point, and the fraction is then empty.
    fraction = dot == std::string::npos ? std::string() : s.substr(dot + 1);
}

// Makes two passes over the picture. The first counts placeholders and checks the quotes; the
// second copies the literals and puts the whole formatted number at the first placeholder, so all
// digits, points and commas of the picture together stand for one number.
std::string pictureSection(std::string_view pic, double value) {
    // Count placeholders around the decimal point.
    int intZeros = 0, fracZeros = 0, fracHashes = 0;
    bool seenPoint = false, grouping = false, seenDigit = false;
    for (std::size_t k = 0; k < pic.size(); ++k) {
        const char c = pic[k];
        if (c == '"' || c == '\'') {
            const std::size_t end = pic.find(c, k + 1);
            // An unclosed quote makes the picture invalid.
            if (end == std::string_view::npos) throw ValueError(badFormat());
            k = end;
        } else if (c == '.') {
            seenPoint = true;
        } else if (c == ',') {
            grouping = true;
        } else if (c == '0' || c == '#') {
            seenDigit = true;
            if (!seenPoint) {
                if (c == '0') ++intZeros;
            } else if (c == '0') {
                ++fracZeros;
            } else {
                ++fracHashes;
            }
        }
    }
    std::string whole, fraction;
    fixedDigits(value, fracZeros + fracHashes, whole, fraction);
    while (static_cast<int>(fraction.size()) > fracZeros && fraction.back() == '0') fraction.pop_back();
    // With no '0' before the point, a zero integer part is omitted, so "#.##" prints 0.5 as ".5"
    // when the separator is '.'.
    if (whole == "0" && intZeros == 0) whole.clear();
    while (static_cast<int>(whole.size()) < intZeros) whole.insert(0, "0");
    const FormatSettings& fs = formatSettings();
    std::string number = grouping ? groupThousands(whole, fs.thousandSeparator) : whole;
    if (!fraction.empty()) number += fs.decimalSeparator + fraction;
    // Literals before the first placeholder and after the last stay where they are.
    std::string out;
    bool placed = false;
    for (std::size_t k = 0; k < pic.size(); ++k) {
        const char c = pic[k];
        if (c == '"' || c == '\'') {
            const std::size_t end = pic.find(c, k + 1);
            // The closing quote exists here, because the first pass would have thrown otherwise.
            out.append(pic.substr(k + 1, end - k - 1));
            k = end;
        } else if (c == '0' || c == '#' || c == '.' || c == ',') {
            // The number goes in once, at the first placeholder; a picture with only '.' or ','
            // prints no number.
            if (!placed && seenDigit) out += number;
            placed = true;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Only the first " #" splits the text; the letter after it picks the kind, and the rest, up to 255
// characters, is the format string.
SplitExpression splitFormatSuffix(const std::string& e) {
    SplitExpression r;
    const std::size_t at = e.find(" #");
    if (at == std::string::npos) {
        r.expression = e;
        return r;
    }
    r.expression = e.substr(0, at);
    const std::string part = e.substr(at + 2);
    if (part.empty()) return r;
    r.hasFormat = true;
    const char kind = part[0];
    r.format.formatStr = part.substr(1, 255);
    switch (kind) {
        case 'N':
        case 'n': {
            r.format.kind = FormatKind::fkNumeric;
            for (char& c : r.format.formatStr) {
                // A numeric format writes its decimal separator as ',', '-' or '.'. The last one
                // found becomes the separator, and each is turned into '.': "%2,2f" gives
                // separator "," and format "%2.2f".
                if (c == ',' || c == '-' || c == '.') {
                    r.format.decimalSeparator = std::string(1, c);
                    c = '.';
                }
            }
            break;
        }
        case 'D':
        case 'd':
        case 'T':
        case 't':
            r.format.kind = FormatKind::fkDateTime;
            break;
        case 'B':
        case 'b':
            r.format.kind = FormatKind::fkBoolean;
            break;
        // Any other letter means plain text.
        default:
            r.format.kind = FormatKind::fkText;
            break;
    }
    return r;
}

// Literal text around the conversion: "%%" is a percent sign, any other '%' would need a
// second argument.
static std::string literalPart(std::string_view s) {
    // "%%" yields one '%'; a lone '%' throws.
    std::string out;
    for (std::size_t k = 0; k < s.size(); ++k) {
        if (s[k] == '%') {
            if (k + 1 >= s.size() || s[k + 1] != '%') throw ValueError(badFormat());
            ++k;
        }
        out += s[k];
    }
    return out;
}

std::string formatPrintf(std::string_view f, double value) {
    // Skips escaped "%%" pairs to find the conversion's '%': in "100%% of %d" it lands on the '%'
    // before 'd'.
    std::size_t pct = f.find('%');
    while (pct != std::string_view::npos && pct + 1 < f.size() && f[pct + 1] == '%')
        pct = f.find('%', pct + 2);
    if (pct == std::string_view::npos) throw ValueError(badFormat());
    std::size_t k = pct + 1;
    bool left = false;
    if (k < f.size() && f[k] == '-') {
        left = true;
        ++k;
    }
    auto number = [&](int& out) {
        bool any = false;
        out = 0;
        // Reading stops once the number reaches 1000, so long digit runs cannot overflow. What
        // remains is then rejected, either as a width over 255 or as a digit in place of the
        // conversion letter.
        while (k < f.size() && f[k] >= '0' && f[k] <= '9' && out < 1000) {
            out = out * 10 + (f[k++] - '0');
            any = true;
        }
        return any;
    };
    int width = 0, precision = -1;
    number(width);
    if (k < f.size() && f[k] == '.') {
        ++k;
        // A point with no digits means precision 0.
        if (!number(precision)) precision = 0;
    }
    // A format that ends right after the width or precision has no conversion letter.
    if (k >= f.size() || width > 255 || precision > 255) throw ValueError(badFormat());
    const char conv = text::lowerAscii(f[k]);
    const FormatSettings& fs = formatSettings();
    std::string body;
    char buffer[600];
    switch (conv) {
        case 'f':
        case 'e':
        case 'g': {
            // Builds "%.*f", "%.*E" or "%.*G"; without a precision, g uses 15 digits and f and e
            // use 2.
            const char conversion[] = {'%', '.', '*', conv == 'g' ? 'G' : conv == 'e' ? 'E' : 'f', 0};
            std::snprintf(buffer, sizeof buffer, conversion,
                          precision < 0 ? (conv == 'g' ? 15 : 2) : precision, value);
            body = buffer;
            for (char& c : body)
                if (c == '.') c = fs.decimalSeparator;
            break;
        }
        case 'n':
        case 'm': {
            std::string whole, fraction;
            fixedDigits(value, precision < 0 ? 2 : precision, whole, fraction);
            // n and m group thousands and default to 2 decimals: with separators ',' and '.',
            // 1234.5 gives "1,234.50".
            body = (value < 0 ? "-" : "") + groupThousands(whole, fs.thousandSeparator);
            if (!fraction.empty()) body += fs.decimalSeparator + fraction;
            break;
        }
        case 'd':
        case 'x':
            // Integer conversions need an integer argument; a fraction is an error.
            if (value != std::trunc(value) || std::fabs(value) > 9e18) throw ValueError(badFormat());
            std::snprintf(buffer, sizeof buffer, conv == 'd' ? "%lld" : "%llX",
                          static_cast<long long>(value));
            body = buffer;
            break;
        case 's':
            body = floatToText(value, fs.decimalSeparator);
            break;
        default:
            throw ValueError(badFormat());
    }
    // Width pads with spaces only, on the side set by the '-' flag; a longer body is never cut.
    if (static_cast<int>(body.size()) < width)
        body = left ? body + std::string(width - body.size(), ' ')
                    : std::string(width - body.size(), ' ') + body;
    // Literal text before and after the conversion is kept, with each "%%" turned into '%'.
    return literalPart(f.substr(0, pct)) + body + literalPart(f.substr(k + 1));
}

// Splits the picture at ';' outside quotes. Zero uses the third section and negatives the second
// when those are non-empty; otherwise the first section formats the absolute value and a '-' is
// put in front for negatives.
std::string formatNumberPicture(std::string_view picture, double value) {
    std::vector<std::string_view> sections;
    std::size_t b = 0;
    bool quoted = false;
    char quote = 0;
    for (std::size_t k = 0; k < picture.size(); ++k) {
        const char c = picture[k];
        if (quoted) {
            if (c == quote) quoted = false;
        } else if (c == '"' || c == '\'') {
            quoted = true;
            quote = c;
        } else if (c == ';') {
            sections.push_back(picture.substr(b, k - b));
            b = k + 1;
        }
    }
    sections.push_back(picture.substr(b));
    if (value == 0 && sections.size() >= 3 && !sections[2].empty()) return pictureSection(sections[2], value);
    // "#,##0;(#,##0)" prints -5 as "(5)": the second section gets the digits of the absolute value
    // and keeps its parentheses as literals.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) return pictureSection(sections[1], value);
    const std::string s = pictureSection(sections[0], value);
    return value < 0 ? "-" + s : s;
}

std::string formatValue(const Value& value, const ValueFormat& format) {
    // Null prints nothing, whatever the format.
    if (isNull(value)) return {};
    try {
        switch (format.kind) {
            case FormatKind::fkText:
                return toText(value);
            case FormatKind::fkNumeric: {
                // The format's own separator holds for this value only.
                FormatSettings& fs = formatSettings();
                const char saved = fs.decimalSeparator;
                // Only a one-character separator from the suffix is applied.
                if (format.decimalSeparator.size() == 1) fs.decimalSeparator = format.decimalSeparator[0];
                // Restores the shared separator on every exit, including the throws caught below,
                // so later values see the global setting.
                struct Restore {
                    FormatSettings& fs;
                    char saved;
                    ~Restore() { fs.decimalSeparator = saved; }
                } restore{fs, saved};
                const double v = toDouble(value);
                // A format starting with '#' is a picture. Anything else goes to formatPrintf; an
                // empty format throws there and falls back to plain text.
                if (!format.formatStr.empty() && format.formatStr[0] == '#')
                    return formatNumberPicture(format.formatStr, v);
                return formatPrintf(format.formatStr, v);
            }
            case FormatKind::fkDateTime:
                return formatDateTime(format.formatStr, toDateTime(value));
            case FormatKind::fkBoolean: {
                // Boolean formats are "true text,false text": "Yes,No" gives "No" for false.
                // Without a comma, true prints the whole format and false prints nothing.
                const std::size_t comma = format.formatStr.find(',');
                const bool isTrue = valuesEqual(value, true);
                if (comma == std::string::npos) return isTrue ? format.formatStr : std::string();
                return isTrue ? format.formatStr.substr(0, comma) : format.formatStr.substr(comma + 1);
            }
        }
    } catch (const std::exception&) {
    }
    // Bad formats and values the format cannot take end here and print as plain text.
    return toText(value);
}

}  // namespace report
