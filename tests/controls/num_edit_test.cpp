// The numeric field as a widget: keys, focus, clipboard and leaving the field, in a window on
// the offscreen platform with a fixed Hungarian locale (no-break space between thousands,
// decimal comma).
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/num_edit.h"

namespace controls {
namespace {

// The no-break space that the Hungarian locale puts between thousands; hu() writes it in place of
// blanks so that expected texts stay readable.
const QString kNbsp = QString(QChar(0x00A0));

// Replaces the field's beep with a counter, so a test can check that a key or paste was refused by
// counting instead of listening.
class CountingNumEdit : public NumEdit {
  public:
    using NumEdit::NumEdit;
    int beeps = 0;

  protected:
    void beep() override { ++beeps; }
};

// Hungarian text with a blank for the no-break space.
QString hu(const char* s) {
    // Every ASCII space becomes a no-break space, so an expected text built with hu() cannot
    // contain a real space.
    return QString::fromUtf8(s).replace(QLatin1Char(' '), kNbsp);
}

class NumEditWidget : public testing::Test {
  protected:
    // Puts a plain line edit ahead of the field in one window, so that leave() has somewhere to
    // move focus and enterByTab() is a real focus change each time.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        // The field and the other edit are children of window and are deleted with it; the
        // fixture's pointers do not own them.
        field = new CountingNumEdit(QLocale(QLocale::Hungarian, QLocale::Hungary), &window);
        layout->addWidget(other);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        // Qt delivers focus only inside the active window, so the window is made active before any
        // setFocus call.
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        // Each test starts with focus on the other edit, so its first enterByTab() gives the field
        // a genuine focus-in.
        other->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    void enterByTab() {
        // The reason matters: with autoSelect on, entering by Tab selects the whole text, as the
        // "0" selected in the typing test shows.
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void leave() {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Sends press and release straight to the field with sendEvent, without going through focus;
    // the field reads the typed character from text.
    void key(int k, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(field, &release);
    }
    void type(const QString& chars) {
        // Digits get their own key code so that code and text agree, for example '5' gives
        // Qt::Key_0 + 5, which is Qt::Key_5; any other character is sent as Qt::Key_unknown and is
        // judged by its text alone.
        for (QChar c : chars) key(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown, QString(c));
    }

    QWidget window;
    QLineEdit* other = nullptr;
    CountingNumEdit* field = nullptr;
};

// A field made without a locale shows "0", value 0, right alignment, decimals -1, the standard
// format and autoSelect on; the fixture's Hungarian field shows the no-break space and decimal
// comma.
TEST_F(NumEditWidget, NewFieldShowsZeroRightAligned) {
    NumEdit plain;
    EXPECT_EQ(plain.text(), "0");
    EXPECT_EQ(plain.value(), 0);
    EXPECT_TRUE(plain.alignment() & Qt::AlignRight);
    EXPECT_EQ(plain.decimals(), -1);
    EXPECT_EQ(plain.numberFormat(), NumberFormat::Standard);
    EXPECT_TRUE(plain.autoSelect());
    EXPECT_EQ(field->thousandSeparator(), QChar(0x00A0));
    EXPECT_EQ(field->decimalSeparator(), QChar(','));
    // The saved form keeps the field's text in Windows-1250: a locale that groups with a
    // narrow no-break space (which the code page lacks) gets the plain no-break space.
    NumEdit french(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(french.thousandSeparator(), QChar(0x00A0));
    EXPECT_EQ(french.decimalSeparator(), QChar(','));
    NumEdit english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(english.thousandSeparator(), QChar(','));
    EXPECT_EQ(english.decimalSeparator(), QChar('.'));
}

// The tabbed-in field has its "0" selected, so the first digit replaces it; grouping is redone
// after each digit and the cursor stays at the end behind the inserted separator.
TEST_F(NumEditWidget, TabbingInAndTypingRegroupsAsDigitsArrive) {
    field->setNumberFormat(NumberFormat::Thousands);
    enterByTab();
    EXPECT_EQ(field->selectedText(), "0");
    type("1234");
    EXPECT_EQ(field->text(), hu("1 234"));
    type("5");
    EXPECT_EQ(field->text(), hu("12 345"));
    EXPECT_EQ(field->cursorPosition(), field->text().size());
    EXPECT_EQ(field->beeps, 0);
}

// The letter, Ctrl+K and Ctrl+Z each give one beep, three in all, and leave the text as it was, so
// the line edit's own editing shortcuts do not get through.
TEST_F(NumEditWidget, RefusedCharactersBeepAndChangeNothing) {
    field->setNumberFormat(NumberFormat::Thousands);
    field->setText(hu("1 234"));
    enterByTab();
    type("a");
    key(Qt::Key_K, QString(QChar(0x0B)), Qt::ControlModifier);  // a line edit would delete to the end
    key(Qt::Key_Z, QString(QChar(0x1A)), Qt::ControlModifier);  // undo
    EXPECT_EQ(field->text(), hu("1 234"));
    EXPECT_EQ(field->beeps, 3);
}

// Position 1 lies just before the separator: Delete passes over it and removes the '2', leaving
// three digits that need no grouping, with the cursor still at 1.
TEST_F(NumEditWidget, DeleteSkipsSeparatorAndRegroups) {
    field->setNumberFormat(NumberFormat::Thousands);
    field->setText(hu("1 234"));
    enterByTab();
    field->setCursorPosition(1);
    key(Qt::Key_Delete);
    EXPECT_EQ(field->text(), "134");
    EXPECT_EQ(field->cursorPosition(), 1);
    // Backspace removes the '1' and the two Deletes remove "34"; the emptied field shows "0", not
    // an empty text.
    key(Qt::Key_Backspace);
    key(Qt::Key_Delete);
    key(Qt::Key_Delete);
    EXPECT_EQ(field->text(), "0");
}

// Tab entry selected the whole text, so Ctrl+C copies it as bare digits; Ctrl+X also leaves "0"
// behind.
TEST_F(NumEditWidget, ClipboardCopiesWithoutSeparatorsAndPastesThroughRules) {
    field->setNumberFormat(NumberFormat::Thousands);
    field->setText(hu("12 345"));
    enterByTab();
    key(Qt::Key_C, {}, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "12345");

    key(Qt::Key_X, {}, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "12345");
    EXPECT_EQ(field->text(), "0");

    // The 'a' in the pasted text is dropped with one beep and the other digits are kept; selectAll
    // makes the paste replace the "0".
    QApplication::clipboard()->setText("12a3");
    field->selectAll();
    key(Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(field->beeps, 1);
}

// Leaving the field drops leading zeros and the fraction's trailing zeros, so "0012,500" becomes
// "12,5".
TEST_F(NumEditWidget, LeavingWritesCanonicalForm) {
    field->setNumberFormat(NumberFormat::Thousands);
    field->setText("0012,500");
    EXPECT_EQ(field->text(), "0012,500");  // set directly: not formatted yet
    enterByTab();
    leave();
    EXPECT_EQ(field->text(), "12,5");

    field->setText("1234567890123,4567");
    enterByTab();
    leave();
    // The 13 integer digits are grouped in threes and the fraction is rounded to two places,
    // ",4567" becoming ",46".
    EXPECT_EQ(field->text(), hu("1 234 567 890 123,46"));
}

// Return at the end of the text regroups without leaving the field, "1234,50" becoming "1 234,5",
// and does not beep.
TEST_F(NumEditWidget, EnterRegroupsAtOnce) {
    field->setNumberFormat(NumberFormat::Thousands);
    field->setText("1234,50");
    enterByTab();
    // QString::size() returns qsizetype while setCursorPosition takes int, hence the cast.
    field->setCursorPosition(static_cast<int>(field->text().size()));
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(field->text(), hu("1 234,5"));
    EXPECT_EQ(field->beeps, 0);
}

// Between 10 and 100, "5" is corrected to the nearer limit 10 with one beep, and focus goes back
// to the field.
TEST_F(NumEditWidget, OutOfRangeCorrectsToNearerLimitAndTakesFocusBack) {
    field->setMinValue(10);
    field->setMaxValue(100);
    field->setText("5");
    enterByTab();
    leave();
    EXPECT_EQ(field->text(), "10");
    EXPECT_EQ(field->beeps, 1);
    EXPECT_TRUE(field->hasFocus());

    // No enterByTab() is needed here, because the correction above left focus in the field; 250
    // becomes 100 with a second beep.
    field->setText("250");
    leave();
    EXPECT_EQ(field->text(), "100");
    EXPECT_EQ(field->beeps, 2);
}

// With a slot connected to invalidEntry the field only emits it once: no correction, no beep, and
// focus moves on.
TEST_F(NumEditWidget, InvalidEntryHandlerReplacesCorrection) {
    field->setMinValue(10);
    field->setMaxValue(100);
    int emitted = 0;
    QObject::connect(field, &NumEdit::invalidEntry, field, [&] { ++emitted; });
    field->setText("5");
    enterByTab();
    leave();
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(field->text(), "5");
    EXPECT_EQ(field->beeps, 0);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(NumEditWidget, FirstMouseClickSelectsAll) {
    field->setText(hu("1 234"));
    field->setFocus(Qt::MouseFocusReason);
    // A point 3 pixels in from the left, halfway down, so the click lands inside the field.
    QPointF at(3, field->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, field->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, field->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(field, &release);
    // Focus alone selected nothing; the first click after it selects the whole grouped text.
    EXPECT_EQ(field->selectedText(), hu("1 234"));

    // With autoSelect off, a later Tab entry selects nothing.
    field->setAutoSelect(false);
    leave();
    enterByTab();
    EXPECT_FALSE(field->hasSelectedText());
}

TEST_F(NumEditWidget, LengthLimitNeverChangesTheNumber) {
    field->setNumberFormat(NumberFormat::Thousands);
    // 0 is no limit: the field keeps its "0" and takes digits.
    field->setMaxLength(0);
    EXPECT_EQ(field->text(), "0");
    enterByTab();
    type("12345");
    EXPECT_EQ(field->text(), hu("12 345"));
    // Four digits fill a field of four characters; grouping them would cut off the last.
    field->setMaxLength(4);
    field->setText("0");
    field->selectAll();
    type("1234");
    // Four digits are kept ungrouped, and leaving leaves them so, with no beep.
    EXPECT_EQ(field->text(), "1234");
    leave();
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(field->beeps, 0);
}

// Each row is maxLength, requested decimals and stored decimals: a negative request is stored as
// -1, 20 is capped at 14, a length of 5 caps 10 at 3 and a length of 1 gives -1.
TEST_F(NumEditWidget, DecimalsAreClampedAndValueFollowsThem) {
    struct Case {
        int maxLength, set, stored;
    } cases[] = {{0, -5, -1}, {0, 3, 3}, {0, 20, 14}, {5, 10, 3}, {1, 4, -1}};
    for (const Case& c : cases) {
        NumEdit f(QLocale(QLocale::Hungarian, QLocale::Hungary));
        // A row with 0 skips setMaxLength, so the field keeps its default length.
        if (c.maxLength > 0) f.setMaxLength(c.maxLength);
        f.setDecimals(c.set);
        EXPECT_EQ(f.decimals(), c.stored) << c.maxLength << " " << c.set;
    }
    field->setNumberFormat(NumberFormat::Thousands);
    field->setDecimals(2);
    // setValue formats at once with grouping and the two set decimals, 1234.5 becoming "1 234,50",
    // and value() reads back exactly 1234.5.
    field->setValue(1234.5L);
    EXPECT_EQ(field->text(), hu("1 234,50"));
    EXPECT_EQ(field->value(), 1234.5L);
    // Text that is not a number makes value() throw instead of returning a number.
    field->setText("12x");
    EXPECT_THROW(field->value(), NumberConversionError);
}

}  // namespace
}  // namespace controls
