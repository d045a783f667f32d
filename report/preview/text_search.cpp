/*
 * Finds text in prepared pages by drawing each page into a recording canvas and scanning the
 * recorded text outputs in drawing order, comparing upper-cased copies when case is ignored. start
 * sets the text and position and clears the hit; next resumes one output past the last hit and
 * stores the new position and hit. The recorded texts of one page are cached and redrawn only when
 * the pages pointer or the page index differs. forgetPages drops the hit and the cache, and
 * textSearch hands out the one shared instance.
 */
#include "report/preview/text_search.h"

namespace report {

namespace {

// The byte is read unsigned so values above 127 compare as positive; lowercase ASCII moves down
// 32, the listed bytes move by the offsets shown, and any other byte comes back unchanged.
char upperByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    switch (b) {
        case 0x9A:  // š
        case 0x9C:  // ś
        case 0x9D:  // ť
        case 0x9E:  // ž
        case 0x9F:  // ź
            return static_cast<char>(b - 0x10);
        case 0xB3:  // ł
            return static_cast<char>(0xA3);
        case 0xB9:  // ą
            return static_cast<char>(0xA5);
        case 0xBE:  // ľ
            return static_cast<char>(0xBC);
        case 0xBF:  // ż
            return static_cast<char>(0xAF);
        default:
            break;
    }
    // à to ţ, except the division sign.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
    return c;
}

}  // namespace

std::string upperCp1250(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upperByte(c);
    return out;
}

void TextSearch::start(std::string text, bool caseSensitive, int startPage) {
    text_ = std::move(text);
    caseSensitive_ = caseSensitive;
    // A negative start page is taken as page 0.
    page_ = startPage < 0 ? 0 : startPage;
    // -1 so that the first next() scans from output 0 of the start page.
    lastIndex_ = -1;
    started_ = true;
    hit_.reset();
}

std::optional<SearchHit> TextSearch::next(const void* pages, int pageCount, const DrawPage& drawPage) {
    if (!started_) return std::nullopt;
    // Both sides are upper-cased the same way, so ignoring case covers only the letters upperByte
    // maps.
    const std::string wanted = caseSensitive_ ? text_ : upperCp1250(text_);
    int page = page_;
    // Resumes one output after the last hit, and each later page starts at 0. Example: a hit at
    // output 4 of page 2 makes the next call start at output 5 of page 2.
    int from = lastIndex_ + 1;
    for (; page < pageCount; ++page, from = 0) {
        // Only one page's texts are kept; a different pages pointer or page index redraws into a
        // fresh recorder.
        if (cachedPages_ != pages || cachedPage_ != page) {
            RecordingCanvas recorder;
            drawPage(page, recorder);
            cachedTexts_ = recorder.all<rec::TextOut>();
            cachedPages_ = pages;
            cachedPage_ = page;
        }
        for (int i = from; i < static_cast<int>(cachedTexts_.size()); ++i) {
            const rec::TextOut& out = cachedTexts_[static_cast<std::size_t>(i)];
            const std::string drawn = caseSensitive_ ? out.text : upperCp1250(out.text);
            // A hit is any single output containing the wanted text, so text split over two
            // outputs is not found, and an empty wanted text matches the first output scanned.
            if (drawn.find(wanted) == std::string::npos) continue;
            SearchHit found;
            found.page = page;
            found.index = i;
            // The cell of the text: its advances wide, the character height high.
            found.rect = {out.at.x, out.at.y, out.at.x + out.width(), out.at.y + out.font.charHeight()};
            page_ = page;
            lastIndex_ = i;
            hit_ = found;
            return found;
        }
    }
    // page_, lastIndex_ and hit_ keep their values, so the next call scans the same tail again.
    return std::nullopt;
}

// Clearing the pointer forces a redraw even if a new pages object comes back at the same address.
void TextSearch::forgetPages() {
    hit_.reset();
    cachedPages_ = nullptr;
    cachedPage_ = -1;
    cachedTexts_.clear();
}

// Function-local static: made on first call and kept until the program ends.
TextSearch& textSearch() {
    static TextSearch search;
    return search;
}

}  // namespace report
