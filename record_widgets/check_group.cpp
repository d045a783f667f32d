/*
 * A group box that builds one independent check box per item in a vertical layout and reports each
 * box's toggles by item index. setItems rebuilds items_ and boxes_ together, so both always have
 * the same length.
 */
#include "record_widgets/check_group.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace record_widgets {

CheckGroup::CheckGroup(QWidget* parent) : CheckGroup(QString(), parent) {}

CheckGroup::CheckGroup(const QString& caption, QWidget* parent)
    : QGroupBox(parent), layout_(new QVBoxLayout(this)) {
    setCaption(caption);
}

void CheckGroup::setCaption(const QString& caption) {
    setTitle(caption);
    setAccessibleName(QString(caption).remove('&'));
}

void CheckGroup::setItems(const QStringList& items) {
    // The old boxes are deleted before rebuilding, so any pointer returned by box() is no longer
    // valid after setItems.
    for (QCheckBox* b : boxes_) delete b;
    boxes_.clear();
    items_ = items;
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new QCheckBox(items_[i], this);
        b->setAccessibleName(QString(items_[i]).remove('&'));
        // The index is captured when the box is created. It stays correct because a new item list
        // recreates every box.
        connect(b, &QCheckBox::toggled, this, [this, i](bool on) { emit itemToggled(i, on); });
        layout_->addWidget(b);
        boxes_.push_back(b);
    }
}

bool CheckGroup::isChecked(int index) const {
    const QCheckBox* b = box(index);
    return b != nullptr && b->isChecked();
}

void CheckGroup::setChecked(int index, bool checked) {
    if (QCheckBox* b = box(index)) b->setChecked(checked);
}

QCheckBox* CheckGroup::box(int index) const {
    // The range is checked against items_, which works because boxes_ always has the same size.
    return index >= 0 && index < count() ? boxes_[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace record_widgets
