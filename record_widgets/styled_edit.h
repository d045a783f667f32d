// One-line edit field that shows where the input focus is: its background takes the focus
// colour while it has the focus, and its frame can be flat.
#pragma once

#include <QColor>
#include <QLineEdit>

namespace record_widgets {

class StyledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QColor focusColor READ focusColor WRITE setFocusColor)
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)
  public:
    explicit StyledEdit(QWidget* parent = nullptr);

    QColor focusColor() const { return focusColor_; }
    void setFocusColor(const QColor& color);
    bool isFlat() const { return !hasFrame(); }
    void setFlat(bool flat) { setFrame(!flat); }

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void updateBackground();

    QColor focusColor_{0xFF, 0xFF, 0xE1};  // pale yellow, readable under every text colour
};

}  // namespace record_widgets
