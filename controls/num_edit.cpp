/*
 * Turns every way of editing the field into a call on NumEditRules. Keys, input method text,
 * clipboard slots, the context menu and middle-click paste all capture text, caret and anchor with
 * state(). They pass that snapshot to a rule method, which returns the new state and a count of
 * refusals, and apply() writes the result back and beeps once per refusal. Keys the rules leave
 * alone are handed to QLineEdit or refused. Key release asks the rules to regroup thousands, and
 * leaving the field rewrites the text into canonical form and checks minValue .. maxValue.
 * Changing decimals, format or the length limit reformats the current text when it reads as a
 * number.
 */
#include "controls/num_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <algorithm>

#include "text/qt_text.h"

namespace controls {
namespace {

// One character that the saved form can hold; a blank-like separator the code page lacks
// becomes the no-break space, which it has.
char16_t separatorOf(const QString& s, char16_t fallback) {
    // A one-character separator accepted by text::representable is used as it is. A longer or
    // refused one that starts with a blank becomes U+00A0, and anything else gets the fallback.
    if (s.size() == 1 && text::representable(s[0])) return s[0].unicode();
    if (!s.isEmpty() && (s[0].isSpace() || s[0].category() == QChar::Separator_Space)) return u'\u00A0';
    return fallback;
}

// The line edit's own default limit, which it treats as none.
constexpr int kNoLengthLimit = 32767;

}  // namespace

NumEdit::NumEdit(QWidget* parent) : NumEdit(QLocale::system(), parent) {}

NumEdit::NumEdit(const QLocale& locale, QWidget* parent) : QLineEdit(parent) {
    setNumberLocale(locale);
    rules_.maxLength = QLineEdit::maxLength();
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAcceptDrops(false);  // dropped text would bypass the typing rules
    color_ = palette().color(QPalette::Active, QPalette::Base);
    disabledColor_ = palette().color(QPalette::Active, QPalette::Button);
    // Writes the Button colour into the Disabled Base role, so a disabled field looks like a
    // button face.
    setDisabledColor(disabledColor_);
    // Written directly, without formatting and without a textEdited signal.
    QLineEdit::setText(QStringLiteral("0"));
}

void NumEdit::setNumberLocale(const QLocale& locale) {
    rules_.decimalSeparator = separatorOf(locale.decimalPoint(), u'.');
    char16_t group = separatorOf(locale.groupSeparator(), rules_.decimalSeparator == u',' ? u'\u00A0' : u',');
    // The two separators are kept distinct because tryRead drops thousand separators before it
    // looks for the decimal one. Example: a decimal ',' with a group ',' turns the group into
    // U+00A0.
    if (group == rules_.decimalSeparator) group = rules_.decimalSeparator == u',' ? u'\u00A0' : u',';
    rules_.thousandSeparator = group;
}

void NumEdit::setDecimals(int decimals) {
    // -1 means free decimals, which format limits to 15 significant digits.
    decimals = std::clamp(decimals, -1, 14);
    // Leaves room for one integer digit and the separator: a limit of 5 allows at most 3 decimals,
    // and a limit of 1 drops to -1.
    if (maxLength() > 0) decimals = std::min(decimals, maxLength() - 2);
    rules_.decimals = std::max(decimals, -1);
    // Text that does not read as a number is kept as it is.
    if (auto v = rules_.tryRead(text().toStdU16String())) setValue(*v);
}

void NumEdit::setNumberFormat(NumberFormat format) {
    rules_.numberFormat = format;
    if (auto v = rules_.tryRead(text().toStdU16String())) setValue(*v);
}

void NumEdit::setMaxLength(int length) {
    // 0 means no limit, as for any edit field of the form; the line edit would take it
    // literally and leave the field empty for good.
    QLineEdit::setMaxLength(length > 0 ? length : kNoLengthLimit);
    rules_.maxLength = QLineEdit::maxLength();
    // Runs the same decimals through setDecimals again, so the new limit can lower them and the
    // text is reformatted.
    setDecimals(rules_.decimals);
}

long double NumEdit::value() const {
    return rules_.read(text().toStdU16String());
}

void NumEdit::setValue(long double v) {
    // format throws NumberConversionError for infinities and NaN. The text is set without
    // textEdited.
    QLineEdit::setText(QString::fromStdU16String(rules_.format(v)));
}

void NumEdit::setColor(const QColor& c) {
    color_ = c;
    // The Active and Inactive roles get the same colour, so the field keeps it while its window is
    // in the background.
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Base, c);
    p.setColor(QPalette::Inactive, QPalette::Base, c);
    setPalette(p);
}

void NumEdit::setDisabledColor(const QColor& c) {
    disabledColor_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Disabled, QPalette::Base, c);
    setPalette(p);
}

void NumEdit::beep() {
    QApplication::beep();
}

NumEditState NumEdit::state() const {
    NumEditState s;
    s.text = text().toStdU16String();
    s.caret = cursorPosition();
    s.anchor = s.caret;
    // The anchor is the selection end away from the caret: after a right-to-left drag the caret is
    // at selectionStart, so the anchor is selectionEnd.
    if (hasSelectedText()) s.anchor = s.caret == selectionStart() ? selectionEnd() : selectionStart();
    return s;
}

void NumEdit::apply(const NumEditResult& r) {
    QString t = QString::fromStdU16String(r.state.text);
    bool changed = t != text();
    if (changed) QLineEdit::setText(t);
    // A negative length selects backwards, which leaves the cursor at the caret.
    if (r.state.hasSelection())
        setSelection(r.state.anchor, r.state.caret - r.state.anchor);
    else
        setCursorPosition(r.state.caret);
    // textEdited comes only after the selection is in place, and only when the text changed.
    if (changed) emit textEdited(t);
    for (int k = 0; k < r.beeps; ++k) beep();
}

// ---------------------------------------------------------------------------------------------
// Keys

void NumEdit::keyPressEvent(QKeyEvent* e) {
    // Clipboard shortcuts reach the overriding slots before the read-only test, since those slots
    // do their own read-only checks.
    if (e->matches(QKeySequence::Copy)) return copy();
    if (e->matches(QKeySequence::Cut)) return cut();
    if (e->matches(QKeySequence::Paste)) return paste();
    if (isReadOnly()) return QLineEdit::keyPressEvent(e);

    const int key = e->key();
    // The rules skip separators and "E" when deleting and keep at least one digit.
    if (key == Qt::Key_Backspace) return apply(rules_.backspace(state()));
    if (key == Qt::Key_Delete) return apply(rules_.deleteForward(state()));
    // Confirming, cancelling, moving focus and selecting all stay with the line edit, because they
    // do not change the text.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab ||
        key == Qt::Key_Backtab || e->matches(QKeySequence::SelectAll))
        return QLineEdit::keyPressEvent(e);

    const QString typed = e->text();
    // Ctrl (with or without Shift) makes a shortcut, not a character; Ctrl+Alt is AltGr on
    // some keyboards and types.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // Example: Ctrl+Alt+E still types, while Ctrl+E or Ctrl+Shift+E is treated as a shortcut and
    // not as text.
    const bool shortcut = mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
    if (!typed.isEmpty() && !shortcut) {
        if (typed[0].isPrint()) {
            // Several characters from one key are fed through type() one by one, each step
            // starting from the last state, and are applied once, which gives one textEdited
            // signal.
            NumEditResult r = {state(), 0};
            for (QChar c : typed) {
                NumEditResult step = rules_.type(r.state, c.unicode());
                r.state = step.state;
                r.beeps += step.beeps;
            }
            return apply(r);
        }
    }
    // Other editing keys of the line edit (undo, word and line deletion) would change the
    // text past the rules; other control characters are refused like any foreign character.
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) ||
        e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteStartOfWord) ||
        e->matches(QKeySequence::DeleteEndOfWord) || e->matches(QKeySequence::DeleteCompleteLine) ||
        (!typed.isEmpty() && !typed[0].isPrint())) {
        beep();
        return e->accept();
    }
    // Navigation keys such as the arrows, Home and End end up here.
    QLineEdit::keyPressEvent(e);
}

void NumEdit::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
    if (isReadOnly()) return;
    const int key = e->key();
    // Enter and Space force regrouping; for any other key the rules regroup only when the grouping
    // would change. Space itself was refused with a beep on key press.
    bool force = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    apply(rules_.regroup(state(), force));
}

void NumEdit::inputMethodEvent(QInputMethodEvent* e) {
    // Composed text goes through the rules like typed text; pre-edit text is not shown.
    if (!isReadOnly() && !e->commitString().isEmpty()) {
        // The committed text goes through the same typing rules as a paste, one character at a
        // time.
        apply(rules_.paste(state(), e->commitString().toStdU16String()));
    }
    // The event is accepted even when read-only, so the line edit never inserts the text itself.
    e->accept();
}

// ---------------------------------------------------------------------------------------------
// Clipboard

void NumEdit::copy() const {
    if (!hasSelectedText()) return;
    // Thousand separators are left out of the copy, so "1 234,5" is copied as "1234,5".
    QApplication::clipboard()->setText(QString::fromStdU16String(rules_.copyText(state())));
}

void NumEdit::cut() {
    if (!hasSelectedText()) return;
    copy();
    // In a read-only field the selection is copied but not removed.
    if (!isReadOnly()) apply(rules_.cut(state()));
}

void NumEdit::paste() {
    if (isReadOnly()) return;
    apply(rules_.paste(state(), QApplication::clipboard()->text().toStdU16String()));
}

void NumEdit::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    QAction* cutAction = menu.addAction(QStringLiteral("&Kivágás"), this, &NumEdit::cut);
    QAction* copyAction = menu.addAction(QStringLiteral("&Másolás"), this, &NumEdit::copy);
    QAction* pasteAction = menu.addAction(QStringLiteral("&Beillesztés"), this, &NumEdit::paste);
    QAction* deleteAction =
        menu.addAction(QStringLiteral("&Törlés"), this, [this] { apply(rules_.deleteSelection(state())); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Az összes ki&jelölése"), this, &QLineEdit::selectAll);
    cutAction->setEnabled(hasSelectedText() && !isReadOnly());
    copyAction->setEnabled(hasSelectedText());
    // Paste is offered only when the clipboard holds text.
    pasteAction->setEnabled(!isReadOnly() && !QApplication::clipboard()->text().isEmpty());
    deleteAction->setEnabled(hasSelectedText() && !isReadOnly());
    menu.exec(e->globalPos());
}

// ---------------------------------------------------------------------------------------------
// Focus

void NumEdit::focusInEvent(QFocusEvent* e) {
    const bool hadSelection = hasSelectedText();
    QLineEdit::focusInEvent(e);
    switch (e->reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            break;  // coming back from another window or a menu is not entering the field
        case Qt::MouseFocusReason:
            // A selection made on press would be lost when the click places the caret, so it waits
            // for the release.
            selectOnMouseRelease_ = autoSelect_;
            break;
        default:
            // Without autoSelect, a selection the line edit made on entry is removed, while one
            // that existed before the focus change is kept.
            if (autoSelect_)
                selectAll();
            else if (!hadSelection)
                deselect();
    }
}

void NumEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
}

void NumEdit::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button pastes the selection clipboard; it goes through the rules like Ctrl+V.
    if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            // The caret first moves to the clicked position, so the paste lands there.
            setCursorPosition(cursorPositionAt(e->position().toPoint()));
            apply(rules_.paste(state(),
                               QApplication::clipboard()->text(QClipboard::Selection).toStdU16String()));
        }
        return e->accept();
    }
    QLineEdit::mouseReleaseEvent(e);
    // A one-time flag: it is also cleared on focus out, so later clicks do not select all.
    if (selectOnMouseRelease_) {
        selectOnMouseRelease_ = false;
        selectAll();
    }
}

void NumEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    selectOnMouseRelease_ = false;
    // Switching windows or opening a menu does not count as leaving the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    leaveField();
}

void NumEdit::leaveField() {
    // The canonical text is written directly, without textEdited.
    QString canonical = QString::fromStdU16String(rules_.canonical(text().toStdU16String()));
    if (canonical != text()) QLineEdit::setText(canonical);
    // Both bounds 0 means no range.
    if (minValue_ == 0 && maxValue_ == 0) return;
    auto v = rules_.tryRead(text().toStdU16String());
    // Text that does not read as a number escapes the range check.
    if (!v || (*v >= minValue_ && *v <= maxValue_)) return;
    // A connected slot replaces the correction completely: no clamping, no beep and no refocus.
    if (isSignalConnected(QMetaMethod::fromSignal(&NumEdit::invalidEntry))) {
        emit invalidEntry();
        return;
    }
    // Example: with the range 1 .. 10 the text "25" becomes 10, followed by a beep and the focus
    // returning.
    setValue(*v < minValue_ ? minValue_ : maxValue_);
    beep();
    // Taking the focus back while it is still moving away would fight the focus chain.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

}  // namespace controls
