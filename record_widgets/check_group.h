// A framed group of check boxes, one per item, each checked on its own.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QCheckBox;
class QVBoxLayout;

namespace record_widgets {

class CheckGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
  public:
    explicit CheckGroup(QWidget* parent = nullptr);
    explicit CheckGroup(const QString& caption, QWidget* parent = nullptr);

    // The caption, also the accessible name of the group.
    void setCaption(const QString& caption);

    QStringList items() const { return items_; }
    // Replaces the check boxes, all unchecked.
    void setItems(const QStringList& items);
    int count() const { return static_cast<int>(items_.size()); }

    // An index outside the items reads as unchecked and is not set.
    bool isChecked(int index) const;
    void setChecked(int index, bool checked);

    QCheckBox* box(int index) const;

  signals:
    void itemToggled(int index, bool checked);

  private:
    QStringList items_;
    std::vector<QCheckBox*> boxes_;
    QVBoxLayout* layout_;
};

}  // namespace record_widgets
