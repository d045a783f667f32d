// One-line edit field for a decimal number: it takes only the characters of a number, keeps
// the integer part grouped in threes while the user types, and rewrites its text into the
// canonical form when it loses the focus. The text itself (with its separators) is what the
// form saves and prints, so setText() stores characters unchanged.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QLocale>

#include "controls/num_edit_rules.h"

namespace controls {

class NumEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit NumEdit(QWidget* parent = nullptr);
    // Same field with the separators of the given locale instead of the system's.
    NumEdit(const QLocale& locale, QWidget* parent = nullptr);

    int decimals() const { return rules_.decimals; }
    void setDecimals(int decimals);  // below 0 -> -1, above 14 -> 14, at most maxLength - 2
    NumberFormat numberFormat() const { return rules_.numberFormat; }
    void setNumberFormat(NumberFormat format);
    long double minValue() const { return minValue_; }
    void setMinValue(long double v) { minValue_ = v; }
    long double maxValue() const { return maxValue_; }
    void setMaxValue(long double v) { maxValue_ = v; }
    // The number the text denotes; throws NumberConversionError when it denotes none.
    long double value() const;
    void setValue(long double v);
    bool autoSelect() const { return autoSelect_; }
    void setAutoSelect(bool on) { autoSelect_ = on; }
    QColor color() const { return color_; }
    void setColor(const QColor& c);
    QColor disabledColor() const { return disabledColor_; }
    void setDisabledColor(const QColor& c);
    // Hides QLineEdit::setMaxLength so that the decimals follow the limit; 0 means no limit.
    void setMaxLength(int length);

    // Separators of another locale (the field keeps its text).
    void setNumberLocale(const QLocale& locale);
    QChar thousandSeparator() const { return QChar(rules_.thousandSeparator); }
    QChar decimalSeparator() const { return QChar(rules_.decimalSeparator); }
    const NumEditRules& rules() const { return rules_; }

  public slots:
    // Hide QLineEdit's own clipboard slots, which would bypass the typing rules.
    void copy() const;
    void cut();
    void paste();

  signals:
    // Emitted instead of the range correction when the number left in the field lies outside
    // minValue .. maxValue; when nothing is connected the field corrects itself.
    void invalidEntry();

  protected:
    // The refusal sound; a separate hook so that tests can count refusals.
    virtual void beep();

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    NumEditState state() const;
    void apply(const NumEditResult& result);
    void leaveField();

    NumEditRules rules_;
    long double minValue_ = 0;
    long double maxValue_ = 0;
    bool autoSelect_ = true;
    bool selectOnMouseRelease_ = false;
    QColor color_;
    QColor disabledColor_;
};

}  // namespace controls
