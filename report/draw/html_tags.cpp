/*
 * Strips the supported tags from source lines and records one HTMLTag per remaining character,
 * carrying the current style, colour, size and lowering across calls. parseTags walks a line and
 * calls applyTag at each '<' when tags are enabled. A matched tag changes the current state and
 * only advances nextPos; each kept character gets a record from addRecord, which compares it with
 * the previous record to set sameAsPrevious. Wrapping later cuts the last entry with splitLine and
 * drops entries with truncate. resetTags starts a new layout.
 */
#include "report/draw/html_tags.h"

#include <optional>

#include "report/draw/canvas.h"
#include "report/draw/color_names.h"

namespace report {
namespace {

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether line continues at i with tag, letters compared without regard to case.
bool startsWith(std::string_view line, std::size_t i, std::string_view tag) {
    // Callers pass i < line.size(); only line's letters are lowered, so tag must already be
    // written in lower case.
    if (line.size() - i < tag.size()) return false;
    for (std::size_t k = 0; k < tag.size(); ++k)
        if (lower(line[i + k]) != tag[k]) return false;
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Sub and sup shrink by a third; a whole size over 1.5 never ends in a half.
int reducedSize(int base) {
    // Example: base 12 gives exactly 8, base 10 gives 6.67 and is drawn at 7; the size always
    // comes from the base size, so nested sub or sup never shrinks further.
    return roundEven(base / 1.5);
}

}  // namespace

std::optional<Color> fontTagColor(std::string_view value) {
    // The quoted hex form needs the opening quote, '#', at least one digit and a closing quote;
    // any other shape is treated as a colour name.
    if (value.size() > 3 && value[0] == '"' && value[1] == '#' && value.back() == '"') {
        const std::string_view digits = value.substr(2, value.size() - 3);
        if (digits.empty()) return std::nullopt;
        std::uint32_t rgb = 0;
        for (char c : digits) {
            const int d = hexDigit(c);
            if (d < 0 || rgb > 0x0FFFFFFF) return std::nullopt;  // not hexadecimal, or past 32 bits
            // Example: "#FF8000" builds rgb = 0xFF8000 and returns 0x0080FF; with more than six
            // digits, only the low 24 bits survive the byte swap.
            rgb = rgb << 4 | static_cast<std::uint32_t>(d);
        }
        // Written as RRGGBB, kept as BBGGRR.
        return Color{(rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF)};
    }
    if (value.empty()) return std::nullopt;
    return colorByName("cl" + std::string(value));
}

void HTMLTagsList::resetTags(bool enabled, Color baseColor, int baseSize, unsigned baseStyle) {
    lines_.clear();
    enabled_ = enabled;
    // Current, base and previous values all start equal, so a first character with no tags before
    // it is sameAsPrevious.
    style_ = baseStyle_ = prevStyle_ = baseStyle;
    color_ = baseColor_ = prevColor_ = baseColor;
    size_ = baseSize_ = prevSize_ = baseSize;
    lowered_ = 0;
    // Positions are 1-based, and each layout counts from the start of its source text.
    nextPos_ = 1;
}

void HTMLTagsList::beginLine() {
    lines_.emplace_back();
}

void HTMLTagsList::addRecord() {
    // If beginLine was not called, an entry is opened here so the record still has a line.
    if (lines_.empty()) lines_.emplace_back();
    HTMLTag t;
    t.sourcePos = nextPos_;
    t.size = size_;
    t.lowered = lowered_;
    t.style = style_;
    t.color = color_;
    t.reduced = size_ != baseSize_;
    // With tags disabled, every record is sameAsPrevious. The prev values are updated either way,
    // so the next comparison is against this character.
    t.sameAsPrevious = !enabled_ || (style_ == prevStyle_ && color_ == prevColor_ && size_ == prevSize_);
    prevStyle_ = style_;
    prevColor_ = color_;
    prevSize_ = size_;
    lines_.back().push_back(t);
    // A kept character takes one source position; parseTags adds each tag's length, which keeps
    // sourcePos aligned with the source text.
    ++nextPos_;
}

std::size_t HTMLTagsList::applyTag(std::string_view line, std::size_t i) {
    struct Simple {
        std::string_view tag;
        unsigned add, remove;
    };
    // Each entry sets or clears one FontStyle bit, and nesting is not counted: "<b><b>x</b>y"
    // leaves y plain.
    static constexpr Simple styles[] = {
        {"<b>", fsBold, 0},  {"<i>", fsItalic, 0},  {"<u>", fsUnderline, 0},  {"<strike>", fsStrikeOut, 0},
        {"</b>", 0, fsBold}, {"</i>", 0, fsItalic}, {"</u>", 0, fsUnderline}, {"</strike>", 0, fsStrikeOut},
    };
    for (const Simple& s : styles) {
        if (!startsWith(line, i, s.tag)) continue;
        style_ = (style_ | s.add) & ~s.remove;
        return s.tag.size();
    }
    // The character at i + 3 is 'b' only for "<sub>", so only sub lowers the baseline; both shrink
    // the size.
    if (startsWith(line, i, "<sub>") || startsWith(line, i, "<sup>")) {
        size_ = reducedSize(baseSize_);
        lowered_ = lower(line[i + 3]) == 'b' ? 1 : 0;
        return 5;
    }
    // Closing either tag restores the base size and baseline, even if the other one was opened.
    if (startsWith(line, i, "</sub>") || startsWith(line, i, "</sup>")) {
        size_ = baseSize_;
        lowered_ = 0;
        return 6;
    }
    // Colours are not stacked: closing any font tag returns to the base colour.
    if (startsWith(line, i, "</font>")) {
        color_ = baseColor_;
        return 7;
    }
    // The value runs from after '=' and any spaces up to the next '>' or the line's end. An
    // unrecognised colour returns 0, so the '<' is kept as text.
    if (startsWith(line, i, "<font color")) {
        const std::size_t eq = line.find('=', i + 11);
        if (eq == std::string_view::npos) return 0;
        std::size_t from = eq + 1;
        while (from < line.size() && line[from] == ' ') ++from;
        const std::size_t close = line.find('>', from);
        const std::size_t to = close == std::string_view::npos ? line.size() : close;
        const std::optional<Color> c = fontTagColor(line.substr(from, to - from));
        if (!c) return 0;
        color_ = *c;
        // Example: "<font color=red>" at i = 0 has close = 15 and consumes 16 characters.
        return (close == std::string_view::npos ? line.size() : close + 1) - i;
    }
    return 0;
}

std::string HTMLTagsList::parseTags(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        if (enabled_ && line[i] == '<') {
            // A nonzero n means a tag was applied. Its characters yield no text and no records but
            // still count in nextPos. A '<' that starts no known tag is copied as text.
            if (const std::size_t n = applyTag(line, i)) {
                nextPos_ += static_cast<int>(n);
                i += n;
                continue;
            }
        }
        text.push_back(line[i]);
        addRecord();
        ++i;
    }
    return text;
}

void HTMLTagsList::splitLine(std::size_t keep, bool hyphen) {
    // With keep at or above the entry's size, nothing moves and no hyphen copy is added.
    if (lines_.empty() || lines_.back().size() <= keep) return;
    HTMLTags& last = lines_.back();
    HTMLTags rest(last.begin() + static_cast<std::ptrdiff_t>(keep), last.end());
    last.resize(keep);
    // The copy is of record keep - 1, the last one kept, so the hyphen takes that character's
    // style. It is only added when at least one record stays on the line.
    if (hyphen && keep > 0) last.push_back(last[keep - 1]);
    lines_.push_back(std::move(rest));
}

void HTMLTagsList::splitLine(const std::vector<Piece>& pieces) {
    if (lines_.empty() || pieces.empty()) return;
    // Takes the last entry whole and rebuilds it from consecutive pieces, with from counting the
    // records already handed out. Example: 10 records with pieces {3, true}, {4, false} give
    // entries of 3 plus a hyphen copy, then 4, then the final 3.
    HTMLTags all = std::move(lines_.back());
    lines_.pop_back();
    std::size_t from = 0;
    for (const Piece& piece : pieces) {
        if (all.size() - from <= piece.keep) break;  // nothing would follow: no split
        HTMLTags line(all.begin() + static_cast<std::ptrdiff_t>(from),
                      all.begin() + static_cast<std::ptrdiff_t>(from + piece.keep));
        if (piece.hyphen && piece.keep > 0) line.push_back(line.back());
        lines_.push_back(std::move(line));
        from += piece.keep;
    }
    lines_.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
}

void HTMLTagsList::truncate(std::size_t first) {
    // A first at or past the count leaves the list unchanged.
    if (first < lines_.size()) lines_.resize(first);
}

}  // namespace report
