/*
 * Builds the search dialog: a labelled line edit for the text, a group of two check boxes and OK
 * and Cancel buttons wired to accept and reject. A caller fills the text with setText, runs the
 * dialog and then reads text, fromStart and caseSensitive, which read the controls as they stand.
 * Object names give each control a stable name.
 */
#include "report/preview/search_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace report {

SearchDialog::SearchDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SearchDialog"));
    setWindowTitle(QStringLiteral("Szövegkereső"));
    // The font is set on the dialog, so every child widget takes it.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    // The & marks the mnemonic key; setBuddy makes that key move focus to the line edit.
    auto* label = new QLabel(QStringLiteral("&Keresendő szöveg:"), this);
    textEdit_ = new QLineEdit(this);
    textEdit_->setObjectName(QStringLiteral("TextE"));
    textEdit_->setAccessibleName(QStringLiteral("Keresendő szöveg"));
    textEdit_->setMinimumWidth(260);
    label->setBuddy(textEdit_);
    layout->addWidget(label);
    layout->addWidget(textEdit_);

    auto* options = new QGroupBox(QStringLiteral("Keresési opciók"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    fromStart_ = new QCheckBox(QStringLiteral("&Elölről keres"), options);
    fromStart_->setObjectName(QStringLiteral("TopCB"));
    fromStart_->setAccessibleName(QStringLiteral("Elölről keres"));
    caseSensitive_ = new QCheckBox(QStringLiteral("Kis-, &nagybetűérzékenyen"), options);
    caseSensitive_->setObjectName(QStringLiteral("CaseCB"));
    caseSensitive_->setAccessibleName(QStringLiteral("Kis-, nagybetűérzékenyen"));
    optionsLayout->addWidget(fromStart_);
    optionsLayout->addWidget(caseSensitive_);
    layout->addWidget(options);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkB"));
    ok->setAccessibleName(QStringLiteral("OK"));
    // As the default button, OK is triggered by Enter in the line edit.
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Mégsem"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelB"));
    cancel->setAccessibleName(QStringLiteral("Mégsem"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SearchDialog::setText(const QString& text) {
    textEdit_->setText(text);
    // Selected so that typing replaces the old search text at once.
    textEdit_->selectAll();
}

QString SearchDialog::text() const {
    return textEdit_->text();
}

bool SearchDialog::fromStart() const {
    return fromStart_->isChecked();
}

bool SearchDialog::caseSensitive() const {
    return caseSensitive_->isChecked();
}

}  // namespace report
