// The plain edit field of the form (Edit1 .. Edit10). The saved file and the printed
// certificate carry Windows-1250 text, so the field takes only characters of that code page:
// anything else, typed, pasted, dropped or composed, is refused with a beep instead of being
// lost silently when the form is saved. It is a one-line field: line breaks that a paste
// brings along become blanks, since the saved record keeps one line per value and would
// otherwise bring back only the last piece.
#pragma once

#include <QLineEdit>
#include <QValidator>

namespace app {

// Removes the characters that have no Windows-1250 byte and beeps when it removed any.
// Whatever the field receives goes through it, so a paste keeps the characters it can.
// Line breaks (CR, LF or both) between two pieces of text become one blank; at the start
// or the end of the text they are dropped.
class Cp1250Filter : public QValidator {
    Q_OBJECT

  public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

class FormEdit : public QLineEdit {
    Q_OBJECT

  public:
    static constexpr int kMaxLength = 32767;

    explicit FormEdit(QWidget* parent = nullptr);
};

}  // namespace app
