// A check box whose state the filled-form record keeps as "i" (checked) or "n".
#pragma once

#include <QCheckBox>

namespace record_widgets {

class CheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);

    // The caption, also the accessible name unless one was set.
    void setCaption(const QString& caption);
};

}  // namespace record_widgets
