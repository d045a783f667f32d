// The barcode generator behind BarCodeView: the symbology table, Code 39 as the program
// draws it, and the other symbologies through libzint. The result is a row of bars and
// spaces measured in modules; drawing it is the object drawer's part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/model/bar_code_view.h"
#include "report/model/font.h"

namespace report {

struct BarcodeTypeInfo {
    const char* name;  // display name, e.g. "Code39"
    bool digitsOnly;   // the text may hold only the digits 0 to 9
};

// The display name and digits flag of a symbology. Throws ReportError
// "Barcode: wrong BarcodeType" for a value outside the 23.
const BarcodeTypeInfo& barcodeTypeInfo(BarcodeType type);

// One element of the symbol, left to right.
struct BarElement {
    bool bar = false;       // false: a space
    int width = 0;          // in pixels at the generator's module width
    bool shortBar = false;  // a bar two fifths of the full height (height-modulated codes)
};

class Barcode {
  public:
    static constexpr const char* className = "Barcode";

    int modul = 1;       // narrow element width in pixels
    double ratio = 2.0;  // wide to narrow
    BarcodeType typ = BarcodeType::bcCode39;
    bool checkSum = false;
    Color colorSpc = clWhite;
    Color colorBar = clBlack;
    int angle = 0;
    std::string text;

    // The element pattern: "0" to "3" spaces and "5" to "8" bars of width class 1 to 4,
    // "A" to "D" short bars. Throws ReportError "Barcode must be numeric" for a
    // digits-only symbology whose text holds anything else, and the wrong-type error.
    std::string pattern() const;
    // The elements of pattern() with their widths in pixels.
    std::vector<BarElement> elements() const;
    // Width of the whole symbol: the sum of all element widths.
    int width() const;
    // Pixel width of one pattern character (its width class at modul and ratio).
    int elementWidth(char element) const;

  private:
    double clampedRatio() const;
};

// The Code 39 pattern of a text: start, each encodable character (upper case letters,
// digits, "-", ".", blank, "$", "/", "+", "%"; others are left out), the check character
// when asked for, stop; every character but the stop followed by one narrow space.
std::string code39Pattern(std::string_view text, bool checkSum);
// Value 0..42 of a Code 39 data character, or -1 when it cannot be encoded.
int code39Value(char c);

}  // namespace report
