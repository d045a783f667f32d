// Styled edit field that offers the values of a lookup list while the user types: the
// matching values pop up below the field, and one chosen from them fills the field.
#pragma once

#include <QStringList>

#include "record_widgets/styled_edit.h"

class QCompleter;
class QStringListModel;

namespace record_widgets {

class LookupEdit : public StyledEdit {
    Q_OBJECT
    Q_PROPERTY(QStringList lookupItems READ lookupItems WRITE setLookupItems)
  public:
    explicit LookupEdit(QWidget* parent = nullptr);

    QStringList lookupItems() const;
    void setLookupItems(const QStringList& items);
    // Whether the text is one of the lookup values (letter case ignored).
    bool isLookupValue() const;

  private:
    QStringListModel* model_;
    QCompleter* completer_;
};

}  // namespace record_widgets
