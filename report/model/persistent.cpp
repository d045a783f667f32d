/*
 * Implements the case-ignoring property lookup shared by all persistent classes, the default
 * hexadecimal form of stored data, and the line join and split used by list properties.
 */
#include "report/model/persistent.h"

#include <algorithm>

#include "report/model/component.h"
#include "report/model/stored_values.h"
#include "text/ascii.h"

namespace report {

const Property* Persistent::findProperty(std::string_view name) const {
    // Letter case is ignored: the name is lowered once and compared with the lowered names.
    char buffer[128];
    if (name.size() > sizeof buffer) return nullptr;  // longer than any property name
    for (std::size_t i = 0; i < name.size(); ++i) buffer[i] = text::lowerAscii(name[i]);
    const std::string_view lower(buffer, name.size());
    for (const Property& p : properties()) {
        const std::string& candidate = p.lowerName;
        // The size and first-letter checks reject most candidates before the full comparison; the
        // empty check keeps index 0 from being read on an empty name.
        if (candidate.size() == lower.size() && (lower.empty() || candidate[0] == lower[0]) &&
            candidate == lower)
            return &p;
    }
    return nullptr;
}

void Persistent::appendPropDataHex(std::string& out) const {
    text::appendHex(out, propData());
}

void Persistent::setPropDataHex(std::string_view hex) {
    setPropData(propDataFromHex(hex));
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += "\r\n";
        out += lines[i];
    }
    return out;
}

std::vector<std::string> splitStoredLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            // CR followed by LF counts as one break: a CR LF b gives two lines, while a CR CR b
            // gives three, the middle one empty.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    // The text after the last break is always added, even when empty: a LF gives a and an empty
    // line.
    lines.push_back(std::move(current));
    return lines;
}

}  // namespace report
