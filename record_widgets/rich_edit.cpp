#include "record_widgets/rich_edit.h"

#include <QTextCursor>

namespace record_widgets {

RichEdit::RichEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves the focus on, as in every other field of the form.
    setTabChangesFocus(true);
}

void RichEdit::appendText(const QString& piece) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(piece);
}

}  // namespace record_widgets
