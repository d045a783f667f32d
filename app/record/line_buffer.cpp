/*
 * Keeps the whole text and its lines in step. setText and loadFromFile re-split the whole text,
 * add appends to both at once, and clear empties both. Files are read and written in binary, so
 * line breaks pass through as bytes.
 */
#include "app/record/line_buffer.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace app::record {

// Example: "a\r\nb\rc\n" gives "a", "b", "c", and "a\n\nb" gives "a", "", "b".
std::vector<std::string> LineBuffer::splitLines(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            pieces.emplace_back(text.substr(start, i - start));
            // CR LF is one break and moves past two bytes; a lone CR or LF moves past one.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Text after the last break becomes a final piece; a break at the very end leaves start at
    // size and adds none.
    if (start < text.size()) pieces.emplace_back(text.substr(start));
    return pieces;
}

void LineBuffer::clear() {
    text_.clear();
    lines_.clear();
}

void LineBuffer::add(std::string_view line) {
    std::vector<std::string> pieces = splitLines(line);
    // splitLines gives nothing for an empty text, so one empty piece is supplied.
    if (pieces.empty()) pieces.emplace_back();
    // A whole text set without a final break: the added line must not run on into its
    // last line, or that line and this one would merge.
    if (!text_.empty() && text_.back() != '\n' && text_.back() != '\r') text_ += "\r\n";
    for (std::string& piece : pieces) {
        text_ += piece;
        text_ += "\r\n";
        lines_.push_back(std::move(piece));
    }
}

const std::string& LineBuffer::line(std::size_t i) const {
    if (i >= lines_.size()) throw std::out_of_range("line index out of range");
    return lines_[i];
}

void LineBuffer::setText(std::string_view text) {
    text_.assign(text);
    lines_ = splitLines(text);
}

void LineBuffer::saveToFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    if (out) out.flush();
    // The buffer is only read here; a failed open or write reports errno's message.
    if (!out) throw std::runtime_error(path + ": " + std::strerror(errno));
}

void LineBuffer::loadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": " + std::strerror(errno));
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) throw std::runtime_error(path + ": " + std::strerror(errno));
    // setText comes only after the whole file has been read, so a failed load keeps the old text
    // and lines.
    setText(content.str());
}

}  // namespace app::record
