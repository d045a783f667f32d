// Character styles of memo text: the small tag set (<b>, <i>, <u>, <strike>, <sub>,
// <sup>, <font color=...>) is removed from each source line and every remaining
// character gets a style record. The memo layout wraps, measures and draws by them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/model/font.h"

namespace report {

// The style of one visible character.
struct HTMLTag {
    int sourcePos = 0;   // 1-based, in the layout's source text (lines + CR LF, tags included)
    int size = 0;        // points
    int lowered = 0;     // 1 inside <sub>
    unsigned style = 0;  // FontStyle bits
    Color color = clBlack;
    // Style, colour and size equal those of the previous visible character (the base
    // font's for the first). Drawing sets it once it has switched to this style.
    bool sameAsPrevious = true;
    bool reduced = false;  // size differs from the base size
};

// The records of one laid-out line.
using HTMLTags = std::vector<HTMLTag>;

// The records of all laid-out lines of one layout, with the parser state that carries
// from one source line to the next.
class HTMLTagsList {
  public:
    void resetTags(bool enabled, Color baseColor, int baseSize, unsigned baseStyle);
    // Opens a new, empty line entry; once per source line, before parseTags.
    void beginLine();
    // Removes the recognised tags and returns the text left; appends one record per
    // character of it to the last line entry and advances nextPos.
    std::string parseTags(std::string_view line);
    // Moves the records after the first keep of the last entry to a new entry (nothing
    // when it has keep records or fewer); with hyphen, a copy of record keep is
    // appended to the shortened entry for the hyphen wrapping adds.
    void splitLine(std::size_t keep, bool hyphen);
    // splitLine for several breaks of the last entry at once, in one pass: each piece
    // keeps that many records (and a hyphen copy); what follows the last piece becomes
    // the final entry.
    struct Piece {
        std::size_t keep;
        bool hyphen;
    };
    void splitLine(const std::vector<Piece>& pieces);
    // Drops the entries from index first on.
    void truncate(std::size_t first);

    std::size_t lineCount() const { return lines_.size(); }
    HTMLTags& line(std::size_t i) { return lines_[i]; }
    const HTMLTags& line(std::size_t i) const { return lines_[i]; }
    HTMLTag& at(std::size_t line, std::size_t index) { return lines_[line][index]; }

    int nextPos() const { return nextPos_; }
    void advance(int n) { nextPos_ += n; }
    bool tagsEnabled() const { return enabled_; }
    Color baseColor() const { return baseColor_; }
    int baseSize() const { return baseSize_; }
    unsigned baseStyle() const { return baseStyle_; }

  private:
    // Length of the tag at line[i] and applies it, or 0 when none starts there.
    std::size_t applyTag(std::string_view line, std::size_t i);
    void addRecord();

    std::vector<HTMLTags> lines_;
    bool enabled_ = false;
    unsigned style_ = 0, baseStyle_ = 0, prevStyle_ = 0;
    Color color_ = clBlack, baseColor_ = clBlack, prevColor_ = clBlack;
    int size_ = 0, baseSize_ = 0, prevSize_ = 0;
    int lowered_ = 0;
    int nextPos_ = 1;
};

// The value of a font tag's colour: "red" (looked up as clRed) or "\"#RRGGBB\"", as
// 0x00BBGGRR; nothing when it names no colour.
std::optional<Color> fontTagColor(std::string_view value);

}  // namespace report
