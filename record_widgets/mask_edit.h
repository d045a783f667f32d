// One-line edit field with an edit mask: each position takes only the kind of character the
// mask allows there, and the mask's literal characters are part of the text.
#pragma once

#include <QLineEdit>

namespace record_widgets {

class MaskEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString editMask READ editMask WRITE setEditMask)
  public:
    explicit MaskEdit(QWidget* parent = nullptr);

    // The mask in the platform's input-mask notation ("9999.99.99;_" for a date); empty
    // for none.
    QString editMask() const { return inputMask(); }
    void setEditMask(const QString& mask) { setInputMask(mask); }
    // Whether every required position of the mask is filled.
    bool isComplete() const { return hasAcceptableInput(); }
};

}  // namespace record_widgets
