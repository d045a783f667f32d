/*
 * Radio buttons sit in an exclusive button group, where each button's id equals its item index, so
 * checkedId gives the selected index or -1. A selection change, whether from the user or from
 * setItemIndex, emits itemIndexChanged once with the new index. arrange places the buttons down
 * each of columns_ columns in turn.
 */
#include "record_widgets/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

namespace record_widgets {

RadioGroup::RadioGroup(QWidget* parent) : RadioGroup(QString(), parent) {}

RadioGroup::RadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), layout_(new QGridLayout(this)) {
    setCaption(caption);
    // idToggled fires both for the button turning off and for the one turning on. Only the one
    // turning on emits, so each switch is reported once.
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) emit itemIndexChanged(itemIndex());
    });
}

void RadioGroup::setCaption(const QString& caption) {
    setTitle(caption);
    setAccessibleName(QString(caption).remove('&'));
}

void RadioGroup::setItems(const QStringList& items) {
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    items_ = items;
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        b->setAccessibleName(QString(items_[i]).remove('&'));
        group_->addButton(b, i);
        buttons_.push_back(b);
    }
    arrange();
}

int RadioGroup::itemIndex() const {
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    // An index below -1 clamps to -1, and one past the last item clamps to the last item. With no
    // items, every index becomes -1.
    index = std::min(std::max(index, -1), count() - 1);
    if (index == itemIndex()) return;
    if (index < 0) {
        // An exclusive group cannot uncheck its checked button.
        group_->setExclusive(false);
        if (QAbstractButton* b = group_->checkedButton()) b->setChecked(false);
        group_->setExclusive(true);
        // Emitted by hand, because the group's toggle handler only reports buttons turning on.
        emit itemIndexChanged(-1);
    } else {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
    }
}

void RadioGroup::setColumns(int columns) {
    columns_ = std::max(columns, 1);
    arrange();
}

QRadioButton* RadioGroup::button(int index) const {
    return index >= 0 && index < count() ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

void RadioGroup::arrange() {
    // Items run down the first column, then down the next, as a printed list would.
    const int perColumn = (count() + columns_ - 1) / columns_;
    for (int i = 0; i < count(); ++i) {
        layout_->addWidget(buttons_[static_cast<std::size_t>(i)], i % std::max(perColumn, 1),
                           i / std::max(perColumn, 1));
    }
}

}  // namespace record_widgets
