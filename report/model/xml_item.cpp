/*
 * Escapes pair values, holds item trees, and turns those trees into text and back. Each item owns
 * its children through unique pointers and records its parent. Its pairs are kept as one attribute
 * string, which addProp appends to and prop searches. write emits the tree without line breaks,
 * and Parser reads such text back recursively, keeping each attribute string as it stands.
 */
#include "report/model/xml_item.h"

#include <ostream>

#include "report/model/report_error.h"
#include "text/cp1250.h"

namespace report {

namespace {

// Only these six characters are escaped; every other byte, including those above 127, is copied as
// it is.
bool needsEscape(char c) {
    return c == '\n' || c == '\r' || c == '"' || c == '&' || c == '<' || c == '>';
}

}  // namespace

void appendEscaped(std::string& out, std::string_view s) {
    std::size_t plain = 0;  // start of the run of characters copied as they are
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (!needsEscape(c)) continue;
        // Each run of plain characters is copied in one append; for example, a"b becomes a&#34;b.
        out.append(s.data() + plain, i - plain);
        out += "&#";
        out += std::to_string(static_cast<int>(static_cast<unsigned char>(c)));
        out += ';';
        plain = i + 1;
    }
    out.append(s.data() + plain, s.size() - plain);
}

std::string escapeText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    appendEscaped(out, s);
    return out;
}

std::string unescapeText(std::string_view s) {
    std::size_t i = s.find('&');
    if (i == std::string_view::npos) return std::string(s);
    std::string out;
    out.reserve(s.size());
    out.append(s.substr(0, i));
    while (i < s.size()) {
        if (s[i] == '&' && i + 2 < s.size() && s[i + 1] == '#') {
            std::size_t j = i + 2;
            unsigned code = 0;
            // At most ten digits are read, and only the low byte of code is written, so &#321;
            // yields the byte 65.
            while (j < s.size() && s[j] >= '0' && s[j] <= '9' && j - i < 12) {
                code = code * 10 + static_cast<unsigned>(s[j] - '0');
                ++j;
            }
            // A number needs at least one digit and a closing ';'; otherwise the '&' is copied and
            // scanning goes on, so "&#x;" and a trailing "&#12" stay unchanged.
            if (j > i + 2 && j < s.size() && s[j] == ';') {
                out += static_cast<char>(code & 0xFF);
                i = j + 1;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

XMLItem& XMLItem::add(std::string itemName) {
    auto item = std::make_unique<XMLItem>();
    item->name = std::move(itemName);
    // Children are held by pointer, so the returned reference and each parent_ stay valid when
    // later additions grow the vector.
    item->parent_ = this;
    items_.push_back(std::move(item));
    return *items_.back();
}

XMLItem* XMLItem::find(std::string_view itemName) const {
    for (const auto& item : items_)
        if (item->name == itemName) return item.get();
    return nullptr;
}

XMLItem& XMLItem::findOrAdd(std::string_view itemName) {
    if (XMLItem* item = find(itemName)) return *item;
    return add(std::string(itemName));
}

std::string XMLItem::prop(std::string_view pairName) const {
    std::string key = " ";
    key += pairName;
    key += "=\"";
    // The key includes the leading space and '="', so in ' ab="1" b="2"' the name b finds b="2"
    // rather than the tail of ab; in text built by addProp, values hold no raw quote, so the key
    // cannot match inside a value.
    std::size_t pos = text.rfind(key, 0) == 0 ? 0 : text.find(key);
    if (pos == std::string::npos) return {};
    std::size_t start = pos + key.size();
    std::size_t end = text.find('"', start);
    if (end == std::string::npos) return {};
    return unescapeText(std::string_view(text).substr(start, end - start));
}

void XMLItem::addProp(std::string_view pairName, std::string_view value) {
    text += ' ';
    text += pairName;
    text += "=\"";
    appendEscaped(text, value);
    text += '"';
}

void XMLItem::write(std::string& out) const {
    out += '<';
    out += name;
    // Attribute text read by the parser begins with the space that followed the name, and text
    // built by addProp begins with one, so a space is added only for text without it.
    if (!text.empty() && text[0] != ' ') out += ' ';
    out += text;
    if (items_.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const auto& item : items_) item->write(out);
    out += "</";
    out += name;
    out += '>';
}

std::string XMLDocument::toText() const {
    std::string out(declaration);
    root_.write(out);
    return out;
}

void XMLDocument::save(std::ostream& out) const {
    out << toText();
}

namespace {

class Parser {
  public:
    explicit Parser(std::string_view s) : s_(s) {}

    void parse(XMLItem& root) {
        skipSpace();
        if (s_.substr(pos_, 5) == "<?xml") {
            std::size_t end = s_.find("?>", pos_);
            if (end == std::string_view::npos) fail();
            pos_ = end + 2;
        }
        skipSpace();
        readItem(root);
    }

  private:
    [[noreturn]] void fail() const {
        throw ReportError(text::cp1250("Hibás jelentésszöveg ennél a pozíciónál: ") + std::to_string(pos_));
    }

    void skipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\r' || s_[pos_] == '\n' || s_[pos_] == '\t'))
            ++pos_;
    }

    void readItem(XMLItem& item) {
        if (pos_ >= s_.size() || s_[pos_] != '<') fail();
        ++pos_;
        std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != '>' && s_[pos_] != '/') ++pos_;
        item.name = std::string(s_.substr(start, pos_ - start));
        if (item.name.empty()) fail();
        // Attribute text up to the '>' outside quotes.
        start = pos_;
        bool quoted = false;
        // A '>' or '/>' inside a quoted value does not end the tag, because quoted flips at each
        // '"'.
        while (pos_ < s_.size() && (quoted || (s_[pos_] != '>' && !(s_[pos_] == '/' && pos_ + 1 < s_.size() &&
                                                                    s_[pos_ + 1] == '>')))) {
            if (s_[pos_] == '"') quoted = !quoted;
            ++pos_;
        }
        if (pos_ >= s_.size()) fail();
        item.text = std::string(s_.substr(start, pos_ - start));
        // The loop stops on '/' only when '>' follows it, so skipping two characters ends an item
        // that has no children.
        if (s_[pos_] == '/') {
            pos_ += 2;
            return;
        }
        ++pos_;  // '>'
        // Children are read until a closing tag whose name must equal this item's name; any text
        // between tags other than whitespace fails, since readItem expects '<'.
        for (;;) {
            skipSpace();
            if (s_.substr(pos_, 2) == "</") {
                std::size_t end = s_.find('>', pos_);
                if (end == std::string_view::npos || s_.substr(pos_ + 2, end - pos_ - 2) != item.name) fail();
                pos_ = end + 1;
                return;
            }
            readItem(item.add());
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace

void XMLDocument::loadFromText(std::string_view text) {
    // Clearing comes first, so after a parse failure the document holds only what was read before
    // the error.
    clear();
    Parser(text).parse(root_);
}

}  // namespace report
