#include "app/record/record_format.h"

#include <charconv>
#include <utility>

#include "text/cp1250.h"

namespace app::record {

const std::string& magicLine() {
    static const std::string magic = text::cp1250("sportlövő");
    return magic;
}

RecordError::RecordError(std::size_t lineIndex, std::string badNumber)
    : std::runtime_error(text::cp1250("Hibás adat a mentett űrlap ") + std::to_string(lineIndex + 1) +
                         text::cp1250(". sorában: „") + badNumber + text::cp1250("” nem egész szám.")),
      lineIndex_(lineIndex),
      badNumber_(std::move(badNumber)) {}

bool parseDecimal(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a leading '-' but not a '+'; a '+' is skipped here, but only before
    // a digit, so that "+-1" stays invalid
    if (last - first >= 2 && first[0] == '+' && first[1] >= '0' && first[1] <= '9') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first != last;
}

namespace {

void addEntry(LineBuffer& raw, const std::string& name, const std::string& value) {
    raw.add(name + "_" + value);
}

std::string flag(bool on) {
    return on ? "i" : "n";
}

}  // namespace

void saveWalk(const ComponentDirectory& components, LineBuffer& raw) {
    for (std::size_t i = 0; i < components.size(); ++i) {
        const RecordComponent& c = components.at(i);
        const std::string name = c.name();
        for (Kind k : {Kind::Edit, Kind::LookupEdit, Kind::NumEdit, Kind::StyledEdit, Kind::RichEdit,
                       Kind::MaskEdit}) {
            // A rich-text value of several lines becomes several buffer lines here; only the
            // first carries the name.
            if (c.isA(k)) addEntry(raw, name, c.text());
        }
        if (c.isA(Kind::RadioGroup)) addEntry(raw, name, std::to_string(c.itemIndex()));
        if (c.isA(Kind::CheckBox)) addEntry(raw, name, flag(c.checked()));
        if (c.isA(Kind::StringGrid)) {
            // The fixed header column and row are not written.
            for (int col = 1; col < c.columnCount(); ++col) {
                for (int row = 1; row < c.rowCount(); ++row) {
                    addEntry(raw, name,
                             "[" + std::to_string(col) + "," + std::to_string(row) + "]" + c.cell(col, row));
                }
            }
        }
        if (c.isA(Kind::CheckGroup)) {
            for (int item = 0; item < c.itemCount(); ++item) {
                addEntry(raw, name, "[" + std::to_string(item) + "]" + flag(c.itemChecked(item)));
            }
        }
    }
}

void normalise(const LineBuffer& raw, LineBuffer& out) {
    out.add(magicLine());
    std::string lastName;
    for (const std::string& line : raw.lines()) {
        const std::size_t split = line.find('_');
        if (split != std::string::npos) {
            if (split + 1 == line.size()) continue;  // empty value: nothing to keep
            lastName = line.substr(0, split);
            out.add(line);
        } else if (line.size() >= 2) {
            // A continuation piece of a multi-line value. A piece of one character is lost,
            // as saved files have always lost it.
            out.add("$" + lastName + "_" + line);
        }
    }
}

namespace {

std::string removeDollars(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (char ch : line) {
        if (ch != '$') out += ch;
    }
    return out;
}

int readNumber(std::size_t lineIndex, const std::string& text) {
    int value = 0;
    if (!parseDecimal(text, value)) throw RecordError(lineIndex, text);
    return value;
}

// The bracket part of a grid or check-group line, taken from the line as it stands in the
// buffer. Returns false when the line has no "[" or no "]".
bool bracketParts(const std::string& raw, std::string& inside, std::string& after) {
    const std::size_t open = raw.find('[');
    const std::size_t close = raw.find(']');
    if (open == std::string::npos || close == std::string::npos) return false;
    inside = close > open ? raw.substr(open + 1, close - open - 1) : std::string();
    after = raw.substr(close + 1);
    return true;
}

void applyValue(RecordComponent& c, std::size_t lineIndex, const std::string& raw, const std::string& value) {
    switch (c.kind()) {
        case Kind::Edit:
        case Kind::LookupEdit:
        case Kind::StyledEdit:
        case Kind::NumEdit:
        case Kind::MaskEdit:
            c.setText(value);
            break;
        case Kind::RichEdit:
            // Pieces of one value arrive on consecutive lines and are joined without breaks.
            c.appendText(value);
            break;
        case Kind::RadioGroup:
            if (!value.empty()) c.setItemIndex(readNumber(lineIndex, value));
            break;
        case Kind::CheckBox:
            c.setChecked(value == "i");
            break;
        case Kind::StringGrid: {
            std::string inside, after;
            if (!bracketParts(raw, inside, after)) break;
            const std::size_t comma = inside.find(',');
            const int col = readNumber(lineIndex, inside.substr(0, comma));
            const int row =
                readNumber(lineIndex, comma == std::string::npos ? std::string() : inside.substr(comma + 1));
            c.setCell(col, row, after);
            break;
        }
        case Kind::CheckGroup: {
            std::string inside, after;
            if (!bracketParts(raw, inside, after)) break;
            c.setItemChecked(readNumber(lineIndex, inside), after == "i");
            break;
        }
        case Kind::Other:
            break;
    }
}

}  // namespace

bool isDamaged(const LineBuffer& record) {
    return record.count() > 0 && record.line(0) == magicLine() && !record.text().ends_with("\r\n");
}

bool applyRecord(const LineBuffer& record, const ComponentDirectory& components) {
    if (record.count() == 0 || record.line(0) != magicLine()) return false;
    std::string previousName;
    bool firstLine = true;
    for (std::size_t i = 1; i < record.count(); ++i) {
        const std::string& raw = record.line(i);
        std::string line = removeDollars(raw);
        std::size_t split = line.find('_');
        if (split == std::string::npos && !firstLine) {
            line = previousName + "_" + line;
            split = line.find('_');
        }
        firstLine = false;
        std::string name, value;
        if (split == std::string::npos) {
            value = line;
        } else {
            name = line.substr(0, split);
            value = line.substr(split + 1);
        }
        RecordComponent* component = components.find(name);
        // A name that matches no component sets nothing, and the previous name stays, so a
        // record from elsewhere cannot steer its following pieces to an unrelated field.
        if (component == nullptr) continue;
        applyValue(*component, i, raw, value);
        previousName = component->name();
    }
    return true;
}

}  // namespace app::record
