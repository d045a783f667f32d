// The save and load commands with the program's real dialogs, answered as a clerk would.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

#include "app/form_commands.h"
#include "app/form_edit.h"
#include "app/scratch_window.h"
#include "cipher/rijndael_cipher.h"
#include "dialogs/message_dialogs_texts.h"
#include "tests/support/modal_script.h"

namespace app {
namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Finds a button by object name; returns null when the dialog has none of that name.
QPushButton* button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(name);
}

class FormCommandsDialogsTest : public ::testing::Test {
  protected:
    FormCommandsDialogsTest() {
        // The edit gets the object name that record lines are keyed by, and "-" as its start text.
        edit->setObjectName("Edit1");
        edit->setText("-");
        commands.setFolder(folder.path());
    }
    QTemporaryDir folder;
    QWidget window;
    // Owned by window through the Qt parent and deleted with it; declared after window so the
    // parent already exists.
    FormEdit* edit = new FormEdit(&window);
    cipher::RijndaelCipher cipher;
    ScratchWindow scratch;
    // The lambda returns the component list on each call, here only the one edit. commands is
    // declared last because it refers to cipher and scratch.
    FormCommands commands{[this] { return std::vector<QObject*>{edit}; }, cipher, scratch};
};

TEST_F(FormCommandsDialogsTest, LoadWithoutSavedFormPromptsInHungarianThenSaysThereIsNone) {
    // The language is set to English first. The Hungarian caption, button and notice texts and the
    // last check show that load switches it.
    dialogs::setDialogLanguage(dialogs::dlEnglish);
    QString promptCaption, cancelText, noticeCaption, noticeText;
    // One step per dialog, in the order they open: the passphrase prompt, then the notice;
    // finished() reports that both ran.
    ModalScript script({
        [&](QWidget* prompt) {
            promptCaption = prompt->windowTitle();
            cancelText = button(prompt, "Cancel") ? button(prompt, "Cancel")->text() : QString();
            prompt->findChild<QLineEdit*>("Edit")->setText("titok");
            button(prompt, "OK")->click();
        },
        [&](QWidget* notice) {
            noticeCaption = notice->windowTitle();
            noticeText = notice->findChild<QLabel*>("Message")->text();
            button(notice, "OK")->click();
        },
    });
    commands.load();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(promptCaption, u("Jelszóellenőrzés"));
    EXPECT_EQ(cancelText, u("Mégsem"));
    EXPECT_EQ(noticeCaption, u("Információ"));
    EXPECT_EQ(noticeText, u("Nincs mentés!           ."));
    EXPECT_EQ(dialogs::dialogLanguage(), dialogs::dlHungarian);
}

TEST_F(FormCommandsDialogsTest, CancelledSavePromptWritesNothingAndShowsNothing) {
    QString caption;
    ModalScript script({
        [&](QWidget* prompt) {
            caption = prompt->windowTitle();
            prompt->findChild<QLineEdit*>("Edit")->setText("titok");
            // Cancel is pressed after text was typed, and that text must still be discarded.
            button(prompt, "Cancel")->click();
        },
    });
    commands.save();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(caption, u("Kérek egy jelszót!"));
    EXPECT_FALSE(QFile::exists(commands.filePath()));
}

TEST_F(FormCommandsDialogsTest, SavedFormLoadsBackThroughTheRealPrompts) {
    auto answer = [](const char* passphrase) {
        return [passphrase](QWidget* prompt) {
            prompt->findChild<QLineEdit*>("Edit")->setText(passphrase);
            button(prompt, "OK")->click();
        };
    };
    edit->setText(u("Minta Kft."));
    {
        // Each script sits in its own block, so it is done and destroyed before the next command
        // opens its dialog.
        ModalScript script({answer("jelszó")});
        commands.save();
        EXPECT_TRUE(script.finished());
    }
    // Resetting to "-" shows that the value comes back from the file and not from the edit.
    edit->setText("-");
    {
        ModalScript script({answer("jelszó")});
        commands.load();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(edit->text(), u("Minta Kft."));
}

}  // namespace
}  // namespace app
