#include "record_widgets/check_box.h"

namespace record_widgets {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(parent) {
    setCaption(caption);
}

void CheckBox::setCaption(const QString& caption) {
    // The "&" of a keyboard shortcut is not part of what a screen reader says.
    const bool followCaption = accessibleName().isEmpty() || accessibleName() == QString(text()).remove('&');
    setText(caption);
    if (followCaption) setAccessibleName(QString(caption).remove('&'));
}

}  // namespace record_widgets
