/*
 * Turns a barcode text into a pattern string of bar and space width classes, then into elements
 * with pixel widths. Code 39 is encoded here from its own tables. Every other symbology is encoded
 * by libzint, whose module columns become runs split into classes of at most four modules.
 * pattern() checks the text against the type table, elements() maps each pattern character through
 * elementWidth and merges neighbours of the same kind, and width() sums them, so each call encodes
 * the text again.
 */
#include "report/draw/barcode.h"

#include <zint.h>

#include <array>
#include <cmath>
#include <memory>

#include "report/model/report_error.h"

namespace report {

namespace {

// Indexed by the BarcodeType value, so entry i must describe the enumerator whose value is i.
// digitsOnly marks types whose text pattern() rejects unless it is all digits.
constexpr std::array<BarcodeTypeInfo, 23> typeTable{{
    {"2_5_interleaved", true},
    {"2_5_industrial", true},
    {"2_5_matrix", true},
    {"Code39", false},
    {"Code39 Extended", false},
    {"Code128A", false},
    {"Code128B", false},
    {"Code128C", true},
    {"Code93", false},
    {"Code93 Extended", false},
    {"MSI", true},
    {"PostNet", true},
    {"Codebar", false},
    {"EAN8", true},
    {"EAN13", true},
    {"UPC_A", true},
    {"UPC_E0", true},
    {"UPC_E1", true},
    {"UPC Supp2", true},
    {"UPC Supp5", true},
    {"EAN128A", false},
    {"EAN128B", false},
    {"EAN128C", true},
}};

// Code 39 characters in value order; "*" (start and stop) has no value.
constexpr std::string_view code39Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Nine elements each, bar first; "w" marks the three wide ones.
constexpr std::array<std::string_view, 44> code39Table{
    "nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw", "wnnwwnnnn", "nnwwwnnnn", "nnnwnnwnw",
    "wnnwnnwnn", "nnwwnnwnn", "wnnnnwnnw", "nnwnnwnnw", "wnwnnwnnn", "nnnnwwnnw", "wnnnwwnnn", "nnwnwwnnn",
    "nnnnnwwnw", "wnnnnwwnn", "nnwnnwwnn", "nnnnwwwnn", "wnnnnnnww", "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww",
    "wnnnwnnwn", "nnwnwnnwn", "nnnnnnwww", "wnnnnnwwn", "nnwnnnwwn", "nnnnwnwwn", "wwnnnnnnw", "nwwnnnnnw",
    "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn", "nwwnwnnnn", "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn", "nwnwnwnnn",
    "nwnwnnnwn", "nwnnnwnwn", "nnnwnwnwn",
    "nwnnwnwnn",  // "*"
};
// Index of the start and stop entry, one past the 43 data characters.
constexpr std::size_t code39Star = 43;

// Alternates bar and space starting with a bar, and narrow and wide become classes 1 and 2, so an
// entry beginning "wn" appends "60".
void appendCode39Char(std::string& out, std::size_t index) {
    bool bar = true;
    for (char e : code39Table[index]) {
        const bool wide = e == 'w';
        out += bar ? (wide ? '6' : '5') : (wide ? '1' : '0');
        bar = !bar;
    }
}

// An empty text counts as all digits.
bool isDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int zintSymbology(BarcodeType type) {
    switch (type) {
        case BarcodeType::bcCode_2_5_interleaved:
            return BARCODE_C25INTER;
        case BarcodeType::bcCode_2_5_industrial:
            return BARCODE_C25IND;
        case BarcodeType::bcCode_2_5_matrix:
            return BARCODE_C25STANDARD;
        case BarcodeType::bcCode39Extended:
            return BARCODE_EXCODE39;
        case BarcodeType::bcCode128A:
        case BarcodeType::bcCode128C:
            return BARCODE_CODE128;
        case BarcodeType::bcCode128B:
            return BARCODE_CODE128B;
        case BarcodeType::bcCode93:
        case BarcodeType::bcCode93Extended:
            return BARCODE_CODE93;
        case BarcodeType::bcCodeMSI:
            return BARCODE_MSI_PLESSEY;
        case BarcodeType::bcCodePostNet:
            return BARCODE_POSTNET;
        case BarcodeType::bcCodeCodabar:
            return BARCODE_CODABAR;
        case BarcodeType::bcCodeEAN8:
        case BarcodeType::bcCodeEAN13:
        case BarcodeType::bcCodeUPC_Supp2:
        case BarcodeType::bcCodeUPC_Supp5:
            return BARCODE_EANX;
        case BarcodeType::bcCodeUPC_A:
            return BARCODE_UPCA;
        case BarcodeType::bcCodeUPC_E0:
        case BarcodeType::bcCodeUPC_E1:
            return BARCODE_UPCE;
        case BarcodeType::bcCodeEAN128A:
        case BarcodeType::bcCodeEAN128B:
        case BarcodeType::bcCodeEAN128C:
            return BARCODE_GS1_128;
        case BarcodeType::bcCode39:
            break;
    }
    // Reached for bcCode39 and for any value the switch does not name.
    return BARCODE_CODE39;
}

// The library's first row of modules as runs; a module set only in lower rows is a
// short bar (the height-modulated postal codes).
std::vector<BarElement> zintRuns(BarcodeType type, std::string text, bool checkSum) {
    struct Free {
        void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
    };
    // The deleter frees the symbol on every return and on each throw below.
    std::unique_ptr<zint_symbol, Free> symbol(ZBarcode_Create());
    if (!symbol) throw ReportError("Barcode: out of memory");
    symbol->symbology = zintSymbology(type);
    symbol->show_hrt = 0;
    if (checkSum) symbol->option_2 = 1;  // the optional check digit where the code has one
    // A text that already starts with one of A to D is passed as is; otherwise "1234" becomes
    // "A1234B".
    if (type == BarcodeType::bcCodeCodabar && (text.empty() || text.front() < 'A' || text.front() > 'D'))
        text = "A" + text + "B";  // Codabar needs start and stop letters
    // Gets a leading 1, making seven characters.
    if (type == BarcodeType::bcCodeUPC_E1 && text.size() == 6) text = "1" + text;
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<int>(text.size()));
    // Return codes below ZINT_ERROR are warnings, and the symbol is still used.
    if (rc >= ZINT_ERROR) throw ReportError(std::string("Barcode: ") + symbol->errtxt);
    const auto isSet = [&](int row, int col) {
        // Rows are bit-packed: column 13 is bit 5 of byte 1.
        return ((symbol->encoded_data[row][col >> 3] >> (col & 7)) & 1) != 0;
    };
    std::vector<BarElement> runs;
    const int last = symbol->rows - 1;
    for (int col = 0; col < symbol->width; ++col) {
        const bool top = isSet(0, col);
        // A single-row symbol has last 0, so none of its bars is short.
        const bool any = top || isSet(last, col);
        BarElement e{any, 1, any && !top};
        // Adjacent columns of the same kind extend one run: top bits 1, 1, 0 give a bar of width 2
        // and a space of width 1.
        if (!runs.empty() && runs.back().bar == e.bar && runs.back().shortBar == e.shortBar)
            ++runs.back().width;
        else
            runs.push_back(e);
    }
    return runs;
}

// widthClass 1 to 4 maps to "0" to "3" for spaces, "5" to "8" for full bars and "A" to "D" for
// short bars.
char patternChar(const BarElement& e, int widthClass) {
    const int k = widthClass - 1;
    if (!e.bar) return static_cast<char>('0' + k);
    return static_cast<char>((e.shortBar ? 'A' : '5') + k);
}

}  // namespace

const BarcodeTypeInfo& barcodeTypeInfo(BarcodeType type) {
    const auto i = static_cast<std::size_t>(type);
    if (i >= typeTable.size()) throw ReportError(std::string(Barcode::className) + ": wrong BarcodeType");
    return typeTable[i];
}

int code39Value(char c) {
    const auto p = code39Chars.find(c);
    // Lower case letters and "*" are not in the list, so they get -1.
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

std::string code39Pattern(std::string_view text, bool checkSum) {
    std::string out;
    appendCode39Char(out, code39Star);
    out += '0';
    int sum = 0;
    for (char c : text) {
        const int v = code39Value(c);
        if (v < 0) continue;  // not encodable: left out
        sum += v;
        appendCode39Char(out, static_cast<std::size_t>(v));
        out += '0';
    }
    if (checkSum) {
        // The check character is the value sum modulo 43: "A1" sums 10 + 1 = 11 and adds the
        // character of value 11, "B".
        appendCode39Char(out, static_cast<std::size_t>(sum % 43));
        out += '0';
    }
    appendCode39Char(out, code39Star);
    return out;
}

double Barcode::clampedRatio() const {
    if (typ != BarcodeType::bcCode39) return 2.0;  // the library's codes have fixed widths
    // Only Code 39 keeps its own ratio, limited to 2 to 3: 1.5 gives 2, and 3.4 gives 3.
    return ratio < 2.0 ? 2.0 : (ratio > 3.0 ? 3.0 : ratio);
}

int Barcode::elementWidth(char element) const {
    int cls = 0;
    if (element >= '0' && element <= '3')
        cls = element - '0' + 1;
    else if (element >= '5' && element <= '8')
        cls = element - '5' + 1;
    else if (element >= 'A' && element <= 'D')
        cls = element - 'A' + 1;
    // Rounded half to even: modul 3 at ratio 2.5 gives 7.5, so the wide width is 8 and classes 3
    // and 4 are 12 and 16.
    const int wide = static_cast<int>(std::nearbyint(modul * clampedRatio()));
    switch (cls) {
        case 1:
            return modul;
        case 2:
            return wide;
        case 3:
            return wide * 3 / 2;
        case 4:
            return wide * 2;
        // Any character outside the three class ranges has no width.
        default:
            return 0;
    }
}

std::string Barcode::pattern() const {
    const BarcodeTypeInfo& info = barcodeTypeInfo(typ);
    if (info.digitsOnly && !isDigits(text)) throw ReportError("Barcode must be numeric");
    if (typ == BarcodeType::bcCode39) return code39Pattern(text, checkSum);
    // With the ratio at 2 the width classes 1 to 4 are 1 to 4 modules; longer runs are
    // written as several elements of the same kind.
    std::string out;
    for (const BarElement& run : zintRuns(typ, text, checkSum)) {
        // A run of 6 full-bar modules becomes "8" then "6".
        for (int left = run.width; left > 0; left -= 4) out += patternChar(run, left > 4 ? 4 : left);
    }
    return out;
}

std::vector<BarElement> Barcode::elements() const {
    std::vector<BarElement> out;
    for (char c : pattern()) {
        // The short-bar letters also lie above "5", so they count as bars.
        BarElement e{c >= '5', elementWidth(c), c >= 'A'};
        // Merging rejoins the pieces that pattern() split a long run into, so a 6-module run is
        // again one element.
        if (!out.empty() && out.back().bar == e.bar && out.back().shortBar == e.shortBar)
            out.back().width += e.width;
        else
            out.push_back(e);
    }
    return out;
}

int Barcode::width() const {
    int w = 0;
    // Encodes the text again through elements(), so it throws whatever pattern() throws.
    for (const BarElement& e : elements()) w += e.width;
    return w;
}

}  // namespace report
