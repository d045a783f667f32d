#include "app/form_edit.h"

#include <QApplication>
#include <algorithm>

#include "text/qt_text.h"

namespace app {

namespace {

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

}  // namespace

QValidator::State Cp1250Filter::validate(QString& input, int& position) const {
    const bool hasBreak = std::any_of(input.cbegin(), input.cend(), isLineBreak);
    if (!hasBreak && text::representable(input)) return Acceptable;
    QString kept;
    kept.reserve(input.size());
    int keptBeforeCaret = 0;
    bool refused = false;
    qsizetype breakStart = -1;  // first character of the line breaks not yet written
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (isLineBreak(c)) {
            if (breakStart < 0) breakStart = i;
            continue;
        }
        // A character outside the basic plane is a surrogate pair; neither half is representable.
        if (!text::representable(c)) {
            refused = true;
            continue;
        }
        // Breaks between two pieces of text become one blank; at either end they go.
        if (breakStart >= 0 && !kept.isEmpty()) {
            kept.append(u' ');
            if (breakStart < position) ++keptBeforeCaret;
        }
        breakStart = -1;
        kept.append(c);
        if (i < position) ++keptBeforeCaret;
    }
    input = kept;
    position = keptBeforeCaret;
    if (refused) QApplication::beep();
    return Acceptable;
}

FormEdit::FormEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new Cp1250Filter(this));
    // Far beyond any name or address, and low enough that a form with every field full still
    // saves into a file small enough for the load to accept.
    setMaxLength(kMaxLength);
}

}  // namespace app
