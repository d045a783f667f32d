// Editing rules of the numeric edit field, kept apart from the widget so that every key can be
// checked with plain tables: a state (text, caret, selection) goes in, the new state and the
// number of refusal beeps come out. Text is UTF-16 so the widget hands its characters over as
// they are; the separators are those of the locale the field was given.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace controls {

enum class NumberFormat { Standard, Thousands, Scientific, Engineering };

// Raised when a text does not denote a number.
class NumberConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct NumEditState {
    std::u16string text;
    int caret = 0;   // 0 .. text.size()
    int anchor = 0;  // the other end of the selection; equal to caret when nothing is selected

    bool hasSelection() const { return anchor != caret; }
    int selectionStart() const { return anchor < caret ? anchor : caret; }
    int selectionEnd() const { return anchor < caret ? caret : anchor; }
    bool operator==(const NumEditState&) const = default;
};

struct NumEditResult {
    NumEditState state;
    int beeps = 0;  // refused characters, one beep each
};

class NumEditRules {
  public:
    char16_t thousandSeparator = u',';
    char16_t decimalSeparator = u'.';
    int decimals = -1;  // -1: free number of decimals
    NumberFormat numberFormat = NumberFormat::Standard;
    int maxLength = 0;  // 0: no limit

    // Whether a text fits in maxLength.
    bool fitsLimit(std::u16string_view text) const;

    // The canonical text of a number in this field's format.
    std::u16string format(long double value) const;

    // The number a text denotes; throws NumberConversionError when it denotes none.
    long double read(std::u16string_view text) const;
    std::optional<long double> tryRead(std::u16string_view text) const;

    // What the field shows after losing the focus. A dangling "E" or "E-" counts as no
    // exponent; a text that still denotes no number stays as it is, and one whose canonical
    // form would not fit in maxLength keeps its typed digits.
    std::u16string canonical(std::u16string_view text) const;

    // One typed character (after the widget has let clipboard shortcuts through).
    NumEditResult type(const NumEditState& s, char16_t ch) const;
    NumEditResult backspace(const NumEditState& s) const;
    NumEditResult deleteForward(const NumEditState& s) const;
    NumEditResult deleteSelection(const NumEditState& s) const;

    // Regrouping after a key was released; force is set for Enter and the space bar. A
    // grouped text longer than maxLength is not applied.
    NumEditResult regroup(const NumEditState& s, bool force) const;

    // The selected text as it goes to the clipboard: without thousands separators.
    std::u16string copyText(const NumEditState& s) const;
    NumEditResult cut(const NumEditState& s) const;
    NumEditResult paste(const NumEditState& s, std::u16string_view clip) const;
};

}  // namespace controls
