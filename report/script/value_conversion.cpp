/*
 * Converts report values between text, numbers, Booleans and date-times, which are counted in days
 * from 30 December 1899. A proleptic Gregorian day count connects that serial to calendar parts:
 * makeDateTime builds a serial, and splitDateTime takes one apart for formatDateTime and toText.
 * Text conversions read one process-wide FormatSettings instance for separators and date pictures.
 * Any conversion that has no meaning throws ValueError carrying the shared type-mismatch message.
 */
#include "report/script/value_conversion.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {
namespace {

// This offset converts between the Unix day count used by the civil-date helpers and the report's
// serial. For example, 1 January 1970 is day 0 for daysFromCivil and 25569.0 as a serial.
constexpr double kUnixEpochDays = 25569.0;  // 1 January 1970 counted from 30 December 1899

// Days from 1 January 1970 for a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is shifted so that it starts in March, which puts the leap day at the end. Example:
    // 1970-01-01 gives y=1969, era=4, yoe=369, doy=306, doe=135080, and 4*146097 + 135080 - 719468
    // = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    // This is the inverse of daysFromCivil, using the same March-based year and 400-year eras of
    // 146097 days. Flooring the era keeps days before 1970 correct.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

const std::string& typeMismatch() {
    static const std::string text = text::cp1250("Nem megfelelő típusú érték");
    return text;
}

std::string twoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

// The date part is a whole number of days and the time part is a fraction of 86400 seconds.
// Example: makeDateTime(1970, 1, 1, 12) gives 25569 + 0.5 = 25569.5.
DateTime makeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const double date =
        static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))) +
        kUnixEpochDays;
    const double time = ((hour * 60.0 + minute) * 60.0 + second + millisecond / 1000.0) / 86400.0;
    return DateTime{date + time};
}

DateTime currentDateTime() {
    // Local wall-clock time, as the clerk reads it on the certificate.
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm has no sub-second field, so the milliseconds are taken from the system clock and
    // reduced modulo 1000.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count() %
                    1000;
    return makeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec, static_cast<int>(ms));
}

DateParts splitDateTime(DateTime value) {
    DateParts p{};
    double whole = std::floor(value.days);
    // Round the time to milliseconds so that 0.5 days reads as 12:00:00.000.
    auto ms = static_cast<std::int64_t>(std::llround((value.days - whole) * 86400000.0));
    // Rounding can carry a time just before midnight up to 86400000 ms. In that case the carry
    // moves into the next day, so the hour never reads 24.
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += 1;
    }
    const auto days = static_cast<std::int64_t>(whole) - static_cast<std::int64_t>(kUnixEpochDays);
    civilFromDays(days, p.year, p.month, p.day);
    // The weekday is computed from the Unix day count with the result mapped so that 1 is Sunday.
    // Example: day 0 gives ((0 + 7 + 4) % 7) + 1 = 5, Thursday. Adding 7 keeps the result
    // non-negative for dates before 1970.
    p.dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;  // 1970-01-01 was a Thursday
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    return p;
}

bool isNumeric(const Value& v) {
    return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v) ||
           std::holds_alternative<DateTime>(v);
}

FormatSettings& formatSettings() {
    // One mutable instance is shared by every conversion. A change to it affects all later text
    // output and parsing.
    static FormatSettings settings;
    return settings;
}

std::string floatToText(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Fifteen significant digits: what a double holds reliably, so 0.1 + 0.2 reads 0.3.
    char buffer[64];
    // %G drops trailing zeros and switches to an exponent for very large or very small magnitudes,
    // for example 1E+20. The loop below only swaps the '.' for the locale's separator, so 0.1 +
    // 0.2 with ',' reads "0,3".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string s = buffer;
    for (char& c : s)
        if (c == '.') c = decimalSeparator;
    return s;
}

std::string formatDateTime(std::string_view picture, DateTime value) {
    static const char* const kMonths[] = {"január",     "február", "március",  "április",
                                          "május",      "június",  "július",   "augusztus",
                                          "szeptember", "október", "november", "december"};
    static const char* const kDays[] = {"vasárnap",  "hétfő",  "kedd",   "szerda",
                                        "csütörtök", "péntek", "szombat"};
    const FormatSettings& fs = formatSettings();
    const DateParts p = splitDateTime(value);
    std::string out;
    bool lastWasHour = false;
    // The lambda returns the length of the run of one picture letter starting at i, ignoring case.
    // So "DD" and "dd" both count 2.
    auto count = [&](std::size_t i, char c) {
        std::size_t n = 0;
        while (i + n < picture.size() && text::lowerAscii(picture[i + n]) == c) ++n;
        return n;
    };
    for (std::size_t i = 0; i < picture.size();) {
        const char raw = picture[i];
        const char c = text::lowerAscii(raw);
        if (raw == '"' || raw == '\'') {
            // Text between matching quotes is copied unchanged. An unterminated quote copies the
            // rest of the picture.
            const std::size_t end = picture.find(raw, i + 1);
            const std::size_t stop = end == std::string_view::npos ? picture.size() : end;
            out.append(picture.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        // One d gives the bare day and two give it zero-padded. Three or more give the full
        // weekday name, so ddd and dddd print the same.
        if (c == 'd') {
            const std::size_t n = count(i, 'd');
            if (n == 1)
                out += std::to_string(p.day);
            else if (n == 2)
                out += twoDigits(p.day);
            else if (n >= 3)
                out += text::cp1250(kDays[p.dayOfWeek - 1]);
            lastWasHour = false;
            i += n;
        } else if (c == 'm') {
            const std::size_t n = count(i, 'm');
            // An m or mm right after an hour letter prints minutes, not the month. Only d, m and y
            // clear the flag, so ':' keeps it and "hh:mm" shows minutes. Three or more m always
            // give the month name: three give its first three bytes and four give it in full.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? std::to_string(p.minute) : twoDigits(p.minute);
            } else if (n == 1) {
                out += std::to_string(p.month);
            } else if (n == 2) {
                out += twoDigits(p.month);
            } else {
                const std::string name = text::cp1250(kMonths[p.month - 1]);
                out += n == 3 ? name.substr(0, 3) : name;
            }
            lastWasHour = false;
            i += n;
        } else if (c == 'y') {
            const std::size_t n = count(i, 'y');
            // One or two y give the last two digits of the year, for example 2024 gives "24".
            // Three or more give the whole year.
            out += n <= 2 ? twoDigits(p.year % 100) : std::to_string(p.year);
            lastWasHour = false;
            i += n;
        } else if (c == 'h') {
            const std::size_t n = count(i, 'h');
            out += n == 1 ? std::to_string(p.hour) : twoDigits(p.hour);
            lastWasHour = true;
            i += n;
        } else if (c == 'n') {
            const std::size_t n = count(i, 'n');
            out += n == 1 ? std::to_string(p.minute) : twoDigits(p.minute);
            i += n;
        } else if (c == 's') {
            const std::size_t n = count(i, 's');
            out += n == 1 ? std::to_string(p.second) : twoDigits(p.second);
            i += n;
        } else if (c == 'z') {
            const std::size_t n = count(i, 'z');
            std::string ms = std::to_string(p.millisecond);
            // Only zzz and longer pad the milliseconds to three digits, for example 7 becomes
            // "007". A single z prints "7".
            if (n >= 3) ms.insert(0, 3 - ms.size(), '0');
            out += ms;
            i += n;
        } else if (c == 'c' && count(i, 'c') == 1) {
            out += formatDateTime(fs.shortDateFormat, value);
            if (value.days != std::floor(value.days)) out += " " + formatDateTime(fs.longTimeFormat, value);
            ++i;
        } else if (raw == '/') {
            out += fs.dateSeparator;
            ++i;
        } else if (raw == ':') {
            out += fs.timeSeparator;
            ++i;
        } else {
            out += raw;
            ++i;
        }
    }
    return out;
}

std::string toText(const Value& v) {
    const FormatSettings& fs = formatSettings();
    struct Visitor {
        const FormatSettings& fs;
        std::string operator()(const Unassigned&) const { return {}; }
        std::string operator()(const Null&) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return floatToText(d, fs.decimalSeparator); }
        std::string operator()(DateTime d) const {
            // A whole serial prints as a date only, so midnight drops its time. A serial below one
            // day (whole part 0) prints as a time only. A serial of exactly 0 has no fraction, so
            // it prints as the date 30 December 1899.
            const bool hasTime = d.days != std::floor(d.days);
            const bool hasDate = std::floor(d.days) != 0;
            if (!hasTime) return formatDateTime(fs.shortDateFormat, d);
            if (!hasDate) return formatDateTime(fs.longTimeFormat, d);
            return formatDateTime(fs.shortDateFormat, d) + " " + formatDateTime(fs.longTimeFormat, d);
        }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
    };
    return std::visit(Visitor{fs}, v);
}

double toDouble(const Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* t = std::get_if<DateTime>(&v)) return t->days;
    // true converts to -1 and false to 0.
    if (auto* b = std::get_if<bool>(&v)) return *b ? -1.0 : 0.0;
    // Unassigned counts as 0, but Null is not handled here and ends at the type-mismatch error.
    if (std::holds_alternative<Unassigned>(v)) return 0.0;
    if (auto* s = std::get_if<std::string>(&v)) {
        std::string t;
        // Spaces are removed and the locale's decimal separator becomes '.', so "1 234,5" with ','
        // parses as 1234.5. Thousand separators other than a space make the parse fail.
        for (char c : *s) {
            if (c == ' ') continue;
            t += c == formatSettings().decimalSeparator ? '.' : c;
        }
        double out = 0;
        const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        // The whole string must parse; "12abc" and the empty string both throw.
        if (ec == std::errc() && ptr == t.data() + t.size() && !t.empty()) return out;
    }
    throw ValueError(typeMismatch());
}

std::int64_t toInteger(const Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto* s = std::get_if<std::string>(&v)) {
        std::int64_t out = 0;
        const auto [ptr, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
        if (ec == std::errc() && ptr == s->data() + s->size() && !s->empty()) return out;
    }
    const double d = toDouble(v);
    return static_cast<std::int64_t>(std::nearbyint(d));  // halves to the even neighbour
}

bool toBool(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* s = std::get_if<std::string>(&v)) {
        // The words "true" and "false" are matched in any case. Any other text must be numeric, so
        // "0" gives false and "abc" throws.
        const std::string low = text::lowerAscii(*s);
        if (low == "true") return true;
        if (low == "false") return false;
    }
    return toDouble(v) != 0.0;
}

DateTime toDateTime(const Value& v) {
    if (auto* t = std::get_if<DateTime>(&v)) return *t;
    if (std::holds_alternative<std::string>(v) || std::holds_alternative<Null>(v))
        throw ValueError(typeMismatch());
    return DateTime{toDouble(v)};
}

bool valuesEqual(const Value& a, const Value& b) {
    // Null equals only Null, so Null = Unassigned is false.
    if (isNull(a) || isNull(b)) return isNull(a) && isNull(b);
    if (isString(a) && isString(b)) return std::get<std::string>(a) == std::get<std::string>(b);
    // When either side is a Boolean, both sides are compared as Booleans, so "TRUE" = True holds.
    if (std::holds_alternative<bool>(a) || std::holds_alternative<bool>(b)) return toBool(a) == toBool(b);
    // A string against a non-string compares the texts, so "1" = 1 holds but "1.0" = 1 does not,
    // and Unassigned equals "".
    if (isString(a) || isString(b)) return toText(a) == toText(b);
    // All that remain are numbers, date-times and Unassigned. They are compared as doubles, so
    // Unassigned = 0 holds.
    return toDouble(a) == toDouble(b);
}

}  // namespace report
