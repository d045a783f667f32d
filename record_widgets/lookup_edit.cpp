/*
 * Backs the completer with a string list model that the edit owns, so setLookupItems changes the
 * offered values in place.
 */
#include "record_widgets/lookup_edit.h"

#include <QCompleter>
#include <QStringListModel>

namespace record_widgets {

LookupEdit::LookupEdit(QWidget* parent)
    : StyledEdit(parent), model_(new QStringListModel(this)), completer_(new QCompleter(model_, this)) {
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    // Typed text matches the values by prefix, ignoring letter case; isLookupValue also ignores
    // case, but compares the whole value.
    completer_->setFilterMode(Qt::MatchStartsWith);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    setCompleter(completer_);
}

QStringList LookupEdit::lookupItems() const {
    return model_->stringList();
}

void LookupEdit::setLookupItems(const QStringList& items) {
    model_->setStringList(items);
}

bool LookupEdit::isLookupValue() const {
    return lookupItems().contains(text(), Qt::CaseInsensitive);
}

}  // namespace record_widgets
