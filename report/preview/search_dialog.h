// The preview's search dialog: the text to find, whether to start from the first page and
// whether letter case counts.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace report {

class SearchDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SearchDialog(QWidget* parent = nullptr);

    // Shown selected, so that typing replaces it.
    void setText(const QString& text);
    QString text() const;
    bool fromStart() const;
    bool caseSensitive() const;

    QLineEdit* textEdit() const { return textEdit_; }
    QCheckBox* fromStartBox() const { return fromStart_; }
    QCheckBox* caseBox() const { return caseSensitive_; }

  private:
    QLineEdit* textEdit_ = nullptr;
    QCheckBox* fromStart_ = nullptr;
    QCheckBox* caseSensitive_ = nullptr;
};

}  // namespace report
