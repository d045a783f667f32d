// A plain-text buffer of 8-bit lines, as the scratch window keeps the filled-form record in.
// The whole text is a byte string; lines are the pieces between its line breaks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app::record {

class LineBuffer {
  public:
    LineBuffer() = default;
    explicit LineBuffer(std::string_view text) { setText(text); }

    // Empties the buffer.
    void clear();

    // Adds one line at the end, followed by CR LF. A text with line breaks (CR LF, LF or a
    // lone CR) adds one line per piece; a line break at its very end starts no further line,
    // and an empty text adds one empty line.
    void add(std::string_view line);

    // Line i, counting from 0. An index out of range throws std::out_of_range.
    const std::string& line(std::size_t i) const;
    std::size_t count() const { return lines_.size(); }
    const std::vector<std::string>& lines() const { return lines_; }

    // The whole text, byte for byte: what was set as a whole, plus each added line and its
    // CR LF. Setting it replaces everything, with no line break added.
    const std::string& text() const { return text_; }
    void setText(std::string_view text);

    // Writes the whole text to a file / replaces the whole text by a file's content, both
    // unchanged. A failure throws std::runtime_error and leaves the buffer as it was.
    void saveToFile(const std::string& path) const;
    void loadFromFile(const std::string& path);

    // The pieces of a text between its line breaks, a break at the very end starting no
    // further piece. An empty text has no pieces.
    static std::vector<std::string> splitLines(std::string_view text);

  private:
    std::string text_;
    std::vector<std::string> lines_;  // kept in step with text_
};

}  // namespace app::record
