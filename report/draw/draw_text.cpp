#include "report/draw/draw_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "report/draw/hyphenation.h"

namespace report {
namespace {

// a * b / c rounded to the nearest whole number, halves away from zero.
int pointsOf(int pixels, int ppi) {
    const long long n = static_cast<long long>(std::abs(pixels)) * 72;
    return static_cast<int>((n * 2 + ppi) / (2LL * ppi));
}

}  // namespace

DrawText::DrawText(std::unique_ptr<Canvas> layoutCanvas) : layoutCanvas_(std::move(layoutCanvas)) {
    screenPPI_ = layoutCanvas_->pixelsPerInchY();
    if (screenPPI_ <= 0) screenPPI_ = 96;
    layoutFont_ = layoutCanvas_->font();
}

int DrawText::toUnits(double pixels) const {
    return roundEven(pixels * unitsPerInch / screenPPI_);
}

void DrawText::assignFont(const Font& font) {
    fontSize_ = pointsOf(font.height, screenPPI_);
    CanvasFont f = layoutFont_;
    f.name = font.name;
    f.style = font.style;
    f.charset = font.charset;
    f.color = font.color;
    f.pixelsPerInch = unitsPerInch;
    f.rotation = 0;
    f.height = -roundEven(fontSize_ * static_cast<double>(unitsPerInch) / 72);
    // Font changes are only made when something differs: rebuilding a font costs.
    if (!(f == layoutCanvas_->font())) layoutCanvas_->setFont(f);
    layoutFont_ = f;
}

void DrawText::assignOptions(bool wordWrap, bool tagsEnabled, int rotation, bool wordBreak, bool rtlReading) {
    wordWrap_ = wordWrap;
    tagsEnabled_ = tagsEnabled;
    rotation_ = ((rotation % 360) + 360) % 360;
    wordBreak_ = wordBreak;
    rtl_ = rtlReading;
}

void DrawText::assignSpacing(double paragraphGap, double charSpacing, double lineSpacing) {
    paragraphGap_ = paragraphGap;
    charSpacing_ = charSpacing;
    lineSpacing_ = lineSpacing;
}

void DrawText::assignBounds(double scaleX, double scaleY, const Rect& layoutRect, const Rect& deviceRect) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    layoutRect_ = layoutRect;
    deviceRect_ = deviceRect;
}

void DrawText::setStyle(Canvas& canvas, unsigned style) {
    if (canvas.font().style == style) return;
    CanvasFont f = canvas.font();
    f.style = style;
    canvas.setFont(f);
}

void DrawText::layOut(const std::vector<std::string>& lines) {
    sourceText_.clear();
    lines_.clear();
    runs_.resetTags(tagsEnabled_, layoutFont_.color, fontSize_, layoutFont_.style);
    if (lines.empty()) return;
    const unsigned baseStyle = layoutFont_.style;
    double w = layoutRect_.right - layoutRect_.left;
    if ((rotation_ >= 90 && rotation_ <= 179) || (rotation_ >= 270 && rotation_ <= 359))
        w = layoutRect_.bottom - layoutRect_.top;
    const int full = toUnits(w);
    const int first = toUnits(w - paragraphGap_);
    const int spacing = roundEven(unitsPerInch * charSpacing_ / screenPPI_);
    for (const std::string& line : lines) {
        // An empty line still takes a line's height.
        const std::string s = line.empty() ? std::string(" ") : line;
        sourceText_ += s;
        sourceText_ += "\r\n";
        const std::size_t before = lines_.size();
        wrapLine(s, full, first, spacing);
        if (lines_.size() > before) {
            lines_[before].flags |= ParaFirst;
            lines_.back().flags |= ParaLast;
        }
    }
    setStyle(*layoutCanvas_, baseStyle);
}

void DrawText::addLine(std::string text, int sourceStart) {
    lines_.push_back(WrappedLine{std::move(text), 0, sourceStart});
}

void DrawText::wrapLine(std::string_view s, int fullWidth, int firstWidth, int spacing) {
    runs_.beginLine();
    const int lineStart = runs_.nextPos();
    const std::string t = runs_.parseTags(s);
    runs_.advance(2);                                            // CR LF
    const HTMLTags* entry = &runs_.line(runs_.lineCount() - 1);  // valid until the split
    const int len = static_cast<int>(t.size());
    if (len < 2 || !wordWrap_) {
        addLine(t, lineStart);
        return;
    }
    // p[k]: right end of character k (1-based) from the line start, in layout units.
    std::vector<int>& p = chars_;
    measureLine(*layoutCanvas_, t, spacing, entry, true, p);
    p.insert(p.begin(), 0);
    if (firstWidth > p[len]) {
        addLine(t, lineStart);
        return;
    }
    auto sub = [&](int from, int to) {  // t[from..to], 1-based, inclusive
        return to < from ? std::string() : t.substr(from - 1, to - from + 1);
    };
    // The records are split once at the end: moving the rest of a long line at every
    // break would cost the square of its length.
    std::vector<HTMLTagsList::Piece> pieces;
    auto sourceOf = [&](int k) {
        return static_cast<std::size_t>(k) <= entry->size()
                   ? (*entry)[static_cast<std::size_t>(k - 1)].sourcePos
                   : lineStart;
    };
    int limit = firstWidth, base = 0, start = 1, lastSpace = 1;
    for (int k = 1; k <= len;) {
        if (t[k - 1] == ' ') lastSpace = k;
        if (p[k] - base <= limit) {
            ++k;
            continue;
        }
        std::string text;
        int brk;
        bool hyphen = false;
        if (lastSpace == start) {
            const std::size_t h =
                (k > start && wordBreak_)
                    ? hyphenateWord(t, static_cast<std::size_t>(start - 1), static_cast<std::size_t>(k - 1))
                    : 0;
            if (k == start) {
                // Not even the first character fits: it stands alone.
                text = sub(start, start);
                brk = start;
            } else if (h > 0) {
                brk = start + static_cast<int>(h) - 1;
                text = sub(start, brk) + "-";
                hyphen = true;
            } else {
                // A word wider than the line is cut at the last character that fits.
                text = sub(start, k - 1);
                brk = k - 1;
            }
        } else {
            const std::size_t h = wordBreak_ ? hyphenateWord(t, static_cast<std::size_t>(lastSpace),
                                                             static_cast<std::size_t>(k - 1))
                                             : 0;
            if (h > 0) {
                brk = lastSpace + static_cast<int>(h);
                text = sub(start, brk) + "-";
                hyphen = true;
            } else {
                // The break space stays in the records, not in the text.
                text = sub(start, lastSpace - 1);
                brk = lastSpace;
            }
        }
        addLine(std::move(text), sourceOf(start));
        pieces.push_back({static_cast<std::size_t>(brk - start + 1), hyphen});
        start = brk + 1;
        lastSpace = start;
        base = p[brk];
        limit = fullWidth;
        k = start;
    }
    if (start <= len) addLine(sub(start, len), sourceOf(start));
    runs_.splitLine(pieces);
}

int DrawText::measureLine(Canvas& canvas, std::string_view t, int spacing, const HTMLTags* entry,
                          bool running, std::vector<int>& out) {
    const std::size_t n = t.size();
    out.assign(n, 0);
    auto switches = [&](std::size_t k) { return entry && k < entry->size() && !(*entry)[k].sameAsPrevious; };
    // The advance of a character is what it adds to the extent of the line up to it,
    // both measured in its own style. Each style keeps its running sum over the line,
    // so a line in several styles is measured once per style, not once per stretch.
    struct Progress {
        unsigned style;
        std::size_t upTo;  // characters summed
        std::int64_t sum;  // their fine advances
    };
    std::vector<Progress> progress;
    int sum = 0;
    for (std::size_t k = 0; k < n;) {
        if (switches(k)) setStyle(canvas, (*entry)[k].style);
        std::size_t e = k + 1;
        while (e < n && !switches(e)) ++e;
        const unsigned style = canvas.font().style;
        auto it = std::find_if(progress.begin(), progress.end(),
                               [&](const Progress& p) { return p.style == style; });
        if (it == progress.end()) it = progress.insert(progress.end(), Progress{style, 0, 0});
        fine_.resize(e - it->upTo);
        canvas.fineAdvances(t.substr(it->upTo, e - it->upTo), fine_);
        std::size_t i = 0;
        for (; it->upTo + i < k; ++i) it->sum += fine_[i];
        int before = fromFine(it->sum);
        for (std::size_t j = k; j < e; ++j, ++i) {
            it->sum += fine_[i];
            const int extent = fromFine(it->sum);
            int advance = extent - before + spacing;
            before = extent;
            if (entry && j < entry->size() && (*entry)[j].reduced) advance = roundEven(advance / 1.5);
            sum += advance;
            out[j] = running ? sum : advance;
        }
        it->upTo = e;
        k = e;
    }
    return sum;
}

double DrawText::linePitch() const {
    return layoutHeight() / (static_cast<double>(unitsPerInch) / screenPPI_) + lineSpacing_;
}

double DrawText::textHeight() const {
    return lines_.empty() ? 0.0 : linePitch() * static_cast<double>(lines_.size());
}

double DrawText::textWidth() {
    if (lines_.empty()) return 0.0;
    const unsigned style = layoutCanvas_->font().style;
    setStyle(*layoutCanvas_, runs_.baseStyle());
    int widest = 0;
    for (const WrappedLine& line : lines_) {
        int w = layoutCanvas_->textExtent(line.text).cx +
                roundEven(static_cast<double>(line.text.size()) * charSpacing_ * unitsPerInch / screenPPI_);
        if (line.flags & ParaFirst) w += roundEven(paragraphGap_ * unitsPerInch / screenPPI_);
        widest = std::max(widest, w);
    }
    setStyle(*layoutCanvas_, style);
    return widest / (static_cast<double>(unitsPerInch) / screenPPI_);
}

double DrawText::spareHeight() const {
    const double h = layoutRect_.bottom - layoutRect_.top + 1;
    const double pitch = linePitch();
    if (!(pitch > 0)) return 0.0;  // lines without height: nothing is left over
    const long k = static_cast<long>(std::min(h / pitch, 1e9));
    if (k == 0) return 0.0;
    const double rest = h - pitch * static_cast<double>(k);
    return rest == 0.0 ? 0.0001 : rest;
}

std::string DrawText::cutOverflow() {
    const double h = layoutRect_.bottom - layoutRect_.top + 1;
    // Lines without height (a zero-sized font and no spacing) all fit.
    const double pitch = linePitch();
    if (!(pitch > 0)) return {};
    const std::size_t k = std::min(static_cast<std::size_t>(std::clamp(h / pitch, 0.0, 1e9)), lines_.size());
    if (k >= runs_.lineCount()) return {};
    // Where the first line that does not fit starts in the source; a line without
    // characters starts where its source text does.
    const HTMLTags& entry = runs_.line(k);
    const int p = entry.empty() ? lines_[k].sourceStart : entry.front().sourcePos;
    std::string prefix;
    if (runs_.tagsEnabled()) {
        // The style of that character, or for a line without one, of the last character
        // before it, so that the moved text keeps its look.
        const HTMLTag* style = entry.empty() ? nullptr : &entry.front();
        for (std::size_t i = k; !style && i-- > 0;)
            if (!runs_.line(i).empty()) style = &runs_.line(i).back();
        const Color color = layoutCanvas_->resolve(style ? style->color : runs_.baseColor());
        const unsigned bits = style ? style->style : runs_.baseStyle();
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", static_cast<unsigned>(color & 0xFF),
                      static_cast<unsigned>(color >> 8 & 0xFF), static_cast<unsigned>(color >> 16 & 0xFF));
        prefix = std::string("<font color=\"#") + hex + "\">";
        if (bits & fsUnderline) prefix += "<u>";
        if (bits & fsItalic) prefix += "<i>";
        if (bits & fsBold) prefix += "<b>";
    }
    const std::size_t cut = std::min(sourceText_.size(), static_cast<std::size_t>(std::max(p - 1, 0)));
    std::string rest = prefix + sourceText_.substr(cut);
    sourceText_.resize(cut);
    lines_.resize(k);
    runs_.truncate(k);
    return rest;
}

}  // namespace report
