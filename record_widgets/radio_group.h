// A framed group of radio buttons, one per item, of which at most one is selected. The
// selection is an item index, -1 when no item is selected.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace record_widgets {

class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
  public:
    explicit RadioGroup(QWidget* parent = nullptr);
    explicit RadioGroup(const QString& caption, QWidget* parent = nullptr);

    // The caption, also the accessible name of the group.
    void setCaption(const QString& caption);

    QStringList items() const { return items_; }
    // Replaces the buttons; the selection is cleared.
    void setItems(const QStringList& items);
    int count() const { return static_cast<int>(items_.size()); }

    int itemIndex() const;
    // Below -1 selects nothing, past the last item selects the last one.
    void setItemIndex(int index);

    int columns() const { return columns_; }
    void setColumns(int columns);

    QRadioButton* button(int index) const;

  signals:
    void itemIndexChanged(int index);

  private:
    void arrange();

    QStringList items_;
    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_;
    QGridLayout* layout_;
    int columns_ = 1;
};

}  // namespace record_widgets
