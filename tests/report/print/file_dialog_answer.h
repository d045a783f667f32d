// Answers the print-to-file dialog as a user does: types the name and confirms.
#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>

namespace report::testing {

// selectFile() leaves the name field alone while it has the focus, so the name is typed.
inline void answerFileDialog(QWidget* dialog, const QString& fileName) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (files == nullptr) return;
    files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fileName);
    static_cast<QDialog*>(files)->accept();
}

}  // namespace report::testing
