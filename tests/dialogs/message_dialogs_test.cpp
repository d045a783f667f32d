// The message and prompt dialogs: their text table, and the dialogs themselves driven by keys
// while they run modally.
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <set>
#include <stdexcept>

#include "dialogs/message_dialogs.h"

namespace dialogs {
namespace {

// Keeps the language setting of one test from leaking into the next.
class DialogsTest : public testing::Test {
  protected:
    // Every test in these suites runs with the Hungarian texts, and TearDown sets English back
    // afterwards.
    void SetUp() override { setDialogLanguage(dlHungarian); }
    void TearDown() override { setDialogLanguage(dlEnglish); }
};

using TextTable = DialogsTest;

// The rows are compared whole, in order: the prompt's cancel caption, four captions by message
// type, the empty custom caption, then the button captions from Yes to Help.
TEST_F(TextTable, EnglishAndHungarianRowsAreExact) {
    const std::array<std::string_view, kDialogTextCount> english = {
        "Cancel", "Warning", "Error", "Information", "Confirm", "",          "Yes",        "No",  "OK",
        "Cancel", "Abort",   "Retry", "Ignore",      "All",     "No to all", "Yes to all", "Help"};
    const std::array<std::string_view, kDialogTextCount> hungarian = {"Mégsem",      "Figyelmeztetés",
                                                                      "Hiba",        "Információ",
                                                                      "Megerősítés", "",
                                                                      "Igen",        "Nem",
                                                                      "OK",          "Mégsem",
                                                                      "Megszakít",   "Újra",
                                                                      "Kihagy",      "Mind",
                                                                      "Mindre nem",  "Mindre igen",
                                                                      "Súgó"};
    EXPECT_EQ(DialogTexts[dlEnglish].texts, english);
    EXPECT_EQ(DialogTexts[dlHungarian].texts, hungarian);
}

// In every language row only dtCustom is empty; the set drops duplicates, so a size equal to
// kMessageButtonCount shows the button captions are distinct.
TEST_F(TextTable, EveryRowCaptionsEveryButtonDistinctly) {
    for (int row = 0; row < kDialogLanguageCount; ++row) {
        const auto& texts = DialogTexts[static_cast<std::size_t>(row)].texts;
        EXPECT_TRUE(texts[dtCustom].empty()) << row;
        for (int i = 0; i < kDialogTextCount; ++i)
            if (i != dtCustom) {
                EXPECT_FALSE(texts[static_cast<std::size_t>(i)].empty()) << row << "/" << i;
            }
        std::set<std::string_view> buttons(texts.begin() + dtYes, texts.end());
        EXPECT_EQ(buttons.size(), std::size_t(kMessageButtonCount)) << "row " << row;
    }
}

TEST_F(TextTable, LanguageOutsideTableIsRefused) {
    // An index outside the table throws std::out_of_range and leaves the language at Hungarian.
    EXPECT_THROW(setDialogLanguage(12), std::out_of_range);
    EXPECT_THROW(setDialogLanguage(-1), std::out_of_range);
    EXPECT_EQ(dialogLanguage(), dlHungarian);
    EXPECT_EQ(dialogText(dtPromptCancel), "Mégsem");
}

// Per the table, OK or Yes is the default before Retry, and Cancel is the cancel button before No
// or OK; with Abort/Retry/Ignore there is no cancel button, and Help alone has neither.
TEST_F(TextTable, DefaultAndCancelButtons) {
    using B = MessageButton;
    struct Case {
        MessageButtons set;
        bool hasDefault;
        B def;
        bool hasCancel;
        B cancel;
    } cases[] = {
        {{B::OK}, true, B::OK, true, B::OK},
        {{B::Yes, B::No, B::Cancel}, true, B::Yes, true, B::Cancel},
        {{B::Yes, B::No}, true, B::Yes, true, B::No},
        {{B::OK, B::Cancel, B::Yes}, true, B::OK, true, B::Cancel},
        {{B::Abort, B::Retry, B::Ignore}, true, B::Retry, false, B::Yes},
        {{B::Help}, false, B::Yes, false, B::Yes},
    };
    for (const Case& c : cases) {
        // Both start initialised, and the B::Yes placeholders in the table are never compared,
        // because a false result skips the check.
        B def{}, cancel{};
        ASSERT_EQ(defaultButton(c.set, def), c.hasDefault);
        if (c.hasDefault) {
            EXPECT_EQ(def, c.def);
        }
        ASSERT_EQ(cancelButton(c.set, cancel), c.hasCancel);
        if (c.hasCancel) {
            EXPECT_EQ(cancel, c.cancel);
        }
    }
}

// ---------------------------------------------------------------------------------------------

// Runs action on the modal dialog as soon as it is shown. A dialog the action left open is
// closed by its window's close button, so that a key that fails to close it shows up as a
// wrong result instead of a hanging test; leftOpen tells whether that happened.
void whenModal(std::function<void(QWidget*)> action, bool* leftOpen = nullptr) {
    // showMessageWindow blocks in the dialog's modal loop, so the action is armed beforehand and a
    // timer with no parent polls every 5 ms until the dialog appears.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action, leftOpen] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopping the timer before the action makes it run only once, even if the action
            // spins the event loop.
            timer->stop();
            timer->deleteLater();
            action(w);
            // Visibility is recorded before the forced close below hides it.
            if (leftOpen) *leftOpen = w->isVisible();
            // Closing through the window lets the modal call return, so a key that failed to close
            // the dialog shows up as a wrong result.
            if (w->isVisible()) w->close();
        }
    });
    timer->start();
}

void press(QWidget* dialog, int key, const QString& text = {}) {
    // The key goes to the focused child as a real keyboard would send it, or to the dialog if
    // nothing has focus.
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

// Every push button and line edit must take Tab focus and have an accessible name; other children
// are skipped.
void checkKeyboardReachable(QWidget* dialog) {
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!qobject_cast<QPushButton*>(w) && !qobject_cast<QLineEdit*>(w)) continue;
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
}

using MessageDialog = DialogsTest;

TEST_F(MessageDialog, NoticeHasCaptionIconAndOneOkButton) {
    const QString text = QString::fromUtf8("Hibás jelszó!           .");
    // Information type: the caption is the Hungarian "Információ", an image label with a pixmap,
    // and the message label with the text as given, in bold Verdana.
    auto form = createMessageDialog(text, MessageType::Information, {MessageButton::OK}, 0);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Információ"));
    auto* image = form->findChild<QLabel*>("Image");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
    auto* message = form->findChild<QLabel*>("Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), text);
    EXPECT_EQ(message->font().family(), "Verdana");
    EXPECT_TRUE(message->font().bold());

    auto buttons = form->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->objectName(), "OK");
    EXPECT_EQ(buttons[0]->text(), "OK");
    // The single OK button is both the default and the cancel button.
    EXPECT_TRUE(buttons[0]->isDefault());
    EXPECT_EQ(form->cancelButton(), buttons[0]);
    // A one-line message: the button row still starts below the icon.
    EXPECT_GT(buttons[0]->geometry().top(), image->geometry().bottom());
    EXPECT_LE(buttons[0]->geometry().bottom(), form->height());
    checkKeyboardReachable(form.get());
}

// Return and keypad Enter give the default button's result and Escape the cancel button's result;
// closing the window gives mrCancel even with no Cancel button.
TEST_F(MessageDialog, ButtonsKeysAndCloseGiveTheirResults) {
    using B = MessageButton;
    struct Case {
        MessageButtons buttons;
        int key;  // 0: the window's close button
        int expected;
    } cases[] = {
        {{B::OK}, Qt::Key_Return, mrOK},
        {{B::OK}, Qt::Key_Escape, mrOK},
        {{B::OK}, 0, mrCancel},
        {{B::Yes, B::No}, Qt::Key_Return, mrYes},
        {{B::Yes, B::No}, Qt::Key_Escape, mrNo},
        {{B::Yes, B::No}, 0, mrCancel},
        {{B::Abort, B::Retry, B::Ignore}, Qt::Key_Enter, mrRetry},
    };
    for (const Case& c : cases) {
        // The key is captured by value for the timer action, which runs later inside the modal
        // loop.
        whenModal([key = c.key](QWidget* w) {
            if (key)
                press(w, key);
            else
                w->close();
        });
        EXPECT_EQ(showMessageWindow("?", MessageType::Confirmation, c.buttons, 0), c.expected) << c.key;
    }
}

// Abort/Retry/Ignore has no cancel button, so Escape leaves the dialog open; the action then
// clicks Ignore, which closes it and gives mrIgnore.
TEST_F(MessageDialog, EscWithoutCancelButtonKeepsDialogOpen) {
    bool stillOpen = false;
    whenModal([&](QWidget* w) {
        press(w, Qt::Key_Escape);
        stillOpen = w->isVisible();
        w->findChild<QPushButton*>("Ignore")->click();
    });
    EXPECT_EQ(showMessageWindow("?", MessageType::Error,
                                {MessageButton::Abort, MessageButton::Retry, MessageButton::Ignore}, 0),
              mrIgnore);
    EXPECT_TRUE(stillOpen);
}

TEST_F(MessageDialog, HelpReportsContextAndStaysOpen) {
    // Help context 77 is given at creation and comes back through helpRequested when Help is
    // clicked.
    auto form = createMessageDialog("?", MessageType::Warning, {MessageButton::OK, MessageButton::Help}, 77);
    int context = -1;
    QObject::connect(form.get(), &TMessageForm::helpRequested, [&](int c) { context = c; });
    // Shown without a modal loop, so the click below returns at once and the dialog can be checked
    // while still open.
    form->show();
    form->findChild<QPushButton*>("Help")->click();
    EXPECT_EQ(context, 77);
    // Help does not close the dialog, and its caption follows the Hungarian row.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->findChild<QPushButton*>("Help")->text(), QString::fromUtf8("Súgó"));
}

TEST_F(MessageDialog, CustomMessageHasApplicationTitleAndNoIcon) {
    const QString before = QApplication::applicationDisplayName();
    QApplication::setApplicationDisplayName("VA0602");
    auto form = createMessageDialog("?", MessageType::Custom, {MessageButton::OK}, 0);
    // The name is restored before the title is checked, so the title must be taken when the dialog
    // is created; Custom shows no image label.
    QApplication::setApplicationDisplayName(before);
    EXPECT_EQ(form->windowTitle(), "VA0602");
    EXPECT_EQ(form->findChild<QLabel*>("Image"), nullptr);
}

// ---------------------------------------------------------------------------------------------

using TextPrompt = DialogsTest;

TEST_F(TextPrompt, ShowsCaptionPromptAndSelectedDefault) {
    // The prompt label is the edit's buddy, the default text starts selected and is not masked, OK
    // is the default button and Cancel has the Hungarian caption.
    auto form = createTextPrompt("Mentés", "Jelszó:", "titok");
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Mentés"));
    EXPECT_EQ(form->findChild<QLabel*>("Prompt")->text(), QString::fromUtf8("Jelszó:"));
    auto* edit = form->findChild<QLineEdit*>("Edit");
    EXPECT_EQ(edit->selectedText(), "titok");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(form->findChild<QLabel*>("Prompt")->buddy(), edit);
    EXPECT_TRUE(form->findChild<QPushButton*>("OK")->isDefault());
    EXPECT_EQ(form->findChild<QPushButton*>("Cancel")->text(), QString::fromUtf8("Mégsem"));
    checkKeyboardReachable(form.get());
}

// value starts as "előző"; Enter and OK return true with the typed text, even an empty one, while
// Cancel, Escape and closing return false and leave the default "alap" in value.
TEST_F(TextPrompt, OkTakesTextOtherwiseDefaultStays) {
    enum class Close { Enter, OkButton, CancelButton, Esc, Window };
    struct Case {
        Close how;
        const char* typed;
        bool result;
        const char* value;
    } cases[] = {
        {Close::Enter, "jelszó1", true, "jelszó1"}, {Close::OkButton, "", true, ""},
        {Close::CancelButton, "x", false, "alap"},  {Close::Esc, "x", false, "alap"},
        {Close::Window, "x", false, "alap"},
    };
    for (const Case& c : cases) {
        bool leftOpen = true;
        whenModal(
            [&c](QWidget* w) {
                press(w, Qt::Key_Backspace);  // the default text is selected: this clears it
                QString typed = QString::fromUtf8(c.typed);
                // The whole string is sent as one key event; an empty string is not sent, so the
                // OK case submits an empty edit.
                if (!typed.isEmpty()) press(w, Qt::Key_unknown, typed);
                switch (c.how) {
                    case Close::Enter:
                        press(w, Qt::Key_Return);
                        break;
                    case Close::OkButton:
                        w->findChild<QPushButton*>("OK")->click();
                        break;
                    case Close::CancelButton:
                        w->findChild<QPushButton*>("Cancel")->click();
                        break;
                    case Close::Esc:
                        press(w, Qt::Key_Escape);
                        break;
                    case Close::Window:
                        w->close();
                        break;
                }
            },
            &leftOpen);
        QString value = "előző";
        EXPECT_EQ(promptForText("Mentés", "Jelszó:", "alap", value), c.result) << static_cast<int>(c.how);
        EXPECT_EQ(value, QString::fromUtf8(c.value)) << static_cast<int>(c.how);
        // Each way of closing must really close the dialog; the fallback close in whenModal would
        // otherwise set leftOpen.
        EXPECT_FALSE(leftOpen) << static_cast<int>(c.how);
    }
}

// 300 characters typed in one event: the edit keeps the first 255 and Return returns them.
TEST_F(TextPrompt, AcceptsAtMost255Characters) {
    whenModal([](QWidget* w) {
        press(w, Qt::Key_unknown, QString(300, QLatin1Char('a')));
        press(w, Qt::Key_Return);
    });
    QString value;
    EXPECT_TRUE(promptForText("Mentés", "Jelszó:", "", value));
    EXPECT_EQ(value, QString(255, QLatin1Char('a')));
}

}  // namespace
}  // namespace dialogs
