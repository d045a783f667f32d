#include "app/form_edit.h"

#include <QApplication>

#include "text/qt_text.h"

namespace app {

QValidator::State Cp1250Filter::validate(QString& input, int& position) const {
    if (text::representable(input)) return Acceptable;
    QString kept;
    kept.reserve(input.size());
    int keptBeforeCaret = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        // A character outside the basic plane is a surrogate pair; neither half is representable.
        if (!text::representable(input.at(i))) continue;
        kept.append(input.at(i));
        if (i < position) ++keptBeforeCaret;
    }
    input = kept;
    position = keptBeforeCaret;
    QApplication::beep();
    return Acceptable;
}

FormEdit::FormEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new Cp1250Filter(this));
}

}  // namespace app
