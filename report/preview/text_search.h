// The preview's text search: pages are drawn into a recording, and the recorded text
// outputs are searched in drawing order. The state lives for the whole program, so the
// search dialog offers the last text again and F3 goes on where the last hit was.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "report/draw/canvas.h"
#include "report/draw/recording_canvas.h"

namespace report {

class PreviewPages;

// Windows-1250 upper case: ASCII and the code page's accented letters.
std::string upperCp1250(std::string_view text);

struct SearchHit {
    int page = 0;   // 0-based
    int index = 0;  // of the text output among the page's text outputs
    Rect rect;      // in page pixels at scale 1
};

class TextSearch {
  public:
    // Draws a page (0-based) at scale 1 with its top-left corner at 0, 0.
    using DrawPage = std::function<void(int page, Canvas& canvas)>;

    // Starts a search from 'startPage' (0-based); the text is Windows-1250.
    void start(std::string text, bool caseSensitive, int startPage);
    bool started() const { return started_; }
    const std::string& text() const { return text_; }
    bool caseSensitive() const { return caseSensitive_; }

    // The next hit from where the last one was, or nothing past the last page (the state
    // then stays as it was). 'pages' only identifies the drawing that is cached.
    std::optional<SearchHit> next(const void* pages, int pageCount, const DrawPage& drawPage);
    // The hit to show on a page, if the last search found one there.
    std::optional<SearchHit> hit() const { return hit_; }
    // Forgets the hit and the cached drawing (the pages changed or went away).
    void forgetPages();

  private:
    std::string text_;
    bool caseSensitive_ = false;
    bool started_ = false;
    int page_ = 0;
    int lastIndex_ = -1;
    std::optional<SearchHit> hit_;
    const void* cachedPages_ = nullptr;
    int cachedPage_ = -1;
    std::vector<rec::TextOut> cachedTexts_;
};

// The one search of the program.
TextSearch& textSearch();

}  // namespace report
