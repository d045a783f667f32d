// A multi-line plain-text field. Its text is kept as lines; the record stores a text of
// several lines as one entry whose pieces it appends again on load.
#pragma once

#include <QPlainTextEdit>

namespace record_widgets {

class RichEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit RichEdit(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    // Adds text at the very end, with no line break before it.
    void appendText(const QString& piece);
};

}  // namespace record_widgets
