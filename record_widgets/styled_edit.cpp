/*
 * Repaints the edit's Base colour whenever the focus or the focus colour changes.
 */
#include "record_widgets/styled_edit.h"

#include <QPalette>

namespace record_widgets {

StyledEdit::StyledEdit(QWidget* parent) : QLineEdit(parent) {}

void StyledEdit::setFocusColor(const QColor& color) {
    focusColor_ = color;
    updateBackground();
}

void StyledEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    updateBackground();
}

void StyledEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    updateBackground();
}

void StyledEdit::updateBackground() {
    QPalette p = palette();
    // Without focus the colour comes from a default-constructed palette, not from the widget's own
    // earlier palette.
    p.setColor(QPalette::Base, hasFocus() ? focusColor_ : QPalette().color(QPalette::Base));
    setPalette(p);
}

}  // namespace record_widgets
