// A clerk's session with the whole program, wired as main() wires it: the fields are typed
// key by key, the form is saved and loaded through the menu and the real passphrase prompts,
// and the saved form file lives in a temporary folder.
#include <gmock/gmock.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>

#include "app/form_commands.h"
#include "app/guide_window.h"
#include "app/main_window.h"
#include "app/scratch_window.h"
#include "tests/support/modal_script.h"

namespace app {
namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QWidget* focus() {
    return QApplication::focusWidget();
}

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = {}) {
    if (target == nullptr) {
        ADD_FAILURE() << "no widget has the focus for key " << key;
        return;
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Types into the focused widget one key at a time, as a keyboard would.
void type(const QString& text) {
    for (QChar c : text) {
        const char16_t code = c.toUpper().unicode();
        sendKey(focus(), code < 0x80 ? int(code) : 0, Qt::NoModifier, QString(c));
    }
}

void replaceFocusedText(const QString& text) {
    sendKey(focus(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        sendKey(focus(), Qt::Key_Delete);
    else
        type(text);
}

// A dialog is active a moment after it shows; the keys go to it only from then on.
void waitForFocusIn(QWidget* dialog) {
    for (int i = 0; i < 100 && !(focus() && focus()->window() == dialog); ++i) QApplication::processEvents();
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The passphrase prompt as the clerk meets it: the caption, the field already focused, OK
// and Cancel reachable with Tab; the passphrase is typed and Enter confirms it.
std::function<void(QWidget*)> answerPrompt(const char* caption, const char* passphrase) {
    return [caption, passphrase](QWidget* prompt) {
        EXPECT_EQ(prompt->windowTitle(), u(caption));
        auto* edit = prompt->findChild<QLineEdit*>("Edit");
        ASSERT_NE(edit, nullptr);
        waitForFocusIn(prompt);
        ASSERT_EQ(focus(), edit) << (focus() ? focus()->metaObject()->className() : "none") << " "
                                 << (focus() ? focus()->objectName().toStdString() : "");
        QStringList reached;
        do {
            reached << accessibleName(focus());
            sendKey(focus(), Qt::Key_Tab);
        } while (focus() != edit && reached.size() < 10);
        EXPECT_EQ(reached.size(), 3) << reached.join(" | ").toStdString();
        EXPECT_FALSE(reached.contains(QString())) << reached.join(" | ").toStdString();
        EXPECT_TRUE(reached.contains(u("Mégsem"))) << reached.join(" | ").toStdString();

        type(u(passphrase));
        sendKey(edit, Qt::Key_Return);
    };
}

// A notice: its caption and text are read, and Enter closes it.
std::function<void(QWidget*)> readNotice(QString* caption, QString* text) {
    return [caption, text](QWidget* notice) {
        *caption = notice->windowTitle();
        auto* message = notice->findChild<QLabel*>("Message");
        *text = message ? message->text() : QString();
        waitForFocusIn(notice);
        ASSERT_NE(qobject_cast<QPushButton*>(focus()), nullptr);
        EXPECT_FALSE(accessibleName(focus()).isEmpty());
        sendKey(focus(), Qt::Key_Return);
    };
}

class ClerkSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        commands = FormCommands::attach(window, scratch);
        commands->setFolder(folder.path());
        window.show();
        window.activateWindow();
        for (int i = 0; i < 100 && QApplication::activeWindow() != &window; ++i)
            QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &window);
        ASSERT_FALSE(guide.isVisible());
        ASSERT_FALSE(scratch.isVisible());
    }

    QLineEdit* field(const char* name) const {
        return qobject_cast<QLineEdit*>(window.findComponent(QString::fromLatin1(name)));
    }

    // Opens the menu bar with F10, walks right to the item and presses Enter; whatever the
    // command opens is answered by the script.
    void chooseFromMenu(int rightPresses, std::deque<std::function<void(QWidget*)>> steps) {
        QWidget* before = focus();
        ModalScript script(std::move(steps));
        sendKey(focus(), Qt::Key_F10);
        ASSERT_EQ(focus(), window.menuBar());
        for (int i = 0; i < rightPresses; ++i) sendKey(window.menuBar(), Qt::Key_Right);
        sendKey(window.menuBar(), Qt::Key_Return);
        EXPECT_TRUE(script.finished());
        // Once the dialog has gone, the desktop gives the window back its activation.
        if (QApplication::activeWindow() == nullptr) window.activateWindow();
        for (int i = 0; i < 100 && focus() == nullptr; ++i) QApplication::processEvents();
        ASSERT_EQ(focus(), before) << "the focus goes back to the field, not "
                                   << (focus() ? focus()->metaObject()->className() : "none") << " "
                                   << (focus() ? focus()->objectName().toStdString() : "");
    }
    void save(const char* passphrase) { chooseFromMenu(1, {answerPrompt("Kérek egy jelszót!", passphrase)}); }

    QTemporaryDir folder;
    MainWindow window;
    GuideWindow guide;
    ScratchWindow scratch;
    FormCommands* commands = nullptr;
};

TEST_F(ClerkSessionTest, SavedFormComesBackAfterTheFieldsWereChanged) {
    // The clerk fills the form in tab order; the maiden name and the allowance stay as they
    // are, and the address comes from the clipboard in two lines, as it stood in a letter.
    struct Entry {
        const char* field;
        const char* typed;  // nullptr: left alone
    };
    const Entry entries[] = {
        {"Edit1", "Minta Kft."}, {"Edit2", "Fő utca 1."}, {"Edit3", "Kiss Anna"},  {"Edit6", nullptr},
        {"Edit7", nullptr},      {"Edit4", "könyvelő"},   {"Edit5", "1998.03.01"}, {"NumEdit1", "185000"},
        {"NumEdit2", nullptr},   {"Edit8", "Tóth Mária"}, {"Edit9", "Pécs"},       {"Edit10", "1970.05.12"},
    };
    for (const Entry& entry : entries) {
        ASSERT_EQ(focus(), field(entry.field)) << entry.field;
        if (entry.typed) replaceFocusedText(u(entry.typed));
        if (std::string(entry.field) == "Edit7") {
            QApplication::clipboard()->setText(u("Kert utca 5.\r\n6720 Szeged\r\n"));
            sendKey(focus(), Qt::Key_V, Qt::ControlModifier);
        }
        sendKey(focus(), Qt::Key_Tab);
    }
    ASSERT_EQ(focus(), field("Edit1"));
    const QString income = field("NumEdit1")->text();
    EXPECT_NE(income, "185000") << "the amount is shown grouped once the field is left";

    save("Titok 2024");
    QFile file(commands->filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_FALSE(saved.contains('\n'));

    // Later the clerk changes a few fields, among them the maiden name, empty at the save.
    const std::pair<const char*, const char*> changes[] = {
        {"Edit1", "Más Kft."}, {"Edit6", "Nagy"}, {"NumEdit1", "1"}, {"Edit7", ""}, {"Edit10", ""}};
    for (auto [name, value] : changes) {
        field(name)->setFocus(Qt::MouseFocusReason);
        replaceFocusedText(u(value));
    }
    field("Edit3")->setFocus(Qt::MouseFocusReason);
    const QString incomeChanged = field("NumEdit1")->text();

    // A passphrase in the wrong case opens nothing and changes nothing.
    QString caption, text;
    chooseFromMenu(2, {answerPrompt("Jelszóellenőrzés", "titok 2024"), readNotice(&caption, &text)});
    EXPECT_EQ(caption, u("Információ"));
    EXPECT_EQ(text, u("Hibás jelszó!           ."));
    EXPECT_EQ(field("Edit1")->text(), u("Más Kft."));
    EXPECT_EQ(field("NumEdit1")->text(), incomeChanged);

    chooseFromMenu(2, {answerPrompt("Jelszóellenőrzés", "Titok 2024")});
    const std::pair<const char*, QString> expected[] = {
        {"Edit1", u("Minta Kft.")},  {"Edit2", u("Fő utca 1.")},
        {"Edit3", u("Kiss Anna")},   {"Edit4", u("könyvelő")},
        {"Edit5", u("1998.03.01")},  {"NumEdit1", income},
        {"Edit6", u("Nagy")},  // empty at the save, so the record does not touch it
        {"NumEdit2", u("0")},        {"Edit7", u("Kert utca 5. 6720 Szeged")},
        {"Edit8", u("Tóth Mária")},  {"Edit9", u("Pécs")},
        {"Edit10", u("1970.05.12")},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(field(name)->text().toStdString(), value.toStdString()) << name;
    EXPECT_TRUE(QFile::exists(commands->filePath()));
}

TEST_F(ClerkSessionTest, FormFilledToEveryFieldsLimitStillLoads) {
    // The fields' length limit keeps the saved file of even the fullest form under the size
    // that the load accepts; a form that saves must load again.
    const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4",  "Edit5",    "Edit6",
                           "Edit7", "Edit8", "Edit9", "Edit10", "NumEdit1", "NumEdit2"};
    for (const char* name : names) {
        field(name)->setText(QString(100000, name[0] == 'N' ? QChar(u'9') : QChar(u'ő')));
        ASSERT_LE(field(name)->text().size(), 32767) << name;
    }
    const QString full = field("Edit1")->text();
    save("hosszú");
    EXPECT_LE(QFileInfo(commands->filePath()).size(), FormCommands::kMaxFileSize);

    field("Edit1")->setText("-");
    chooseFromMenu(2, {answerPrompt("Jelszóellenőrzés", "hosszú")});
    EXPECT_EQ(field("Edit1")->text(), full);
}

TEST_F(ClerkSessionTest, SavedFormLoadsIntoTheNextRunsFreshWindow) {
    field("Edit1")->setText(u("Minta Kft."));
    field("Edit3")->setText(u("Kiss Anna"));
    field("NumEdit2")->setText(u("12 500"));
    save("másnap");

    // The next run of the program: a new window with its start values and its own buffers.
    MainWindow next;
    ScratchWindow nextScratch;
    FormCommands* nextCommands = FormCommands::attach(next, nextScratch);
    nextCommands->setFolder(folder.path());
    ModalScript script({answerPrompt("Jelszóellenőrzés", "másnap")});
    nextCommands->load();
    EXPECT_TRUE(script.finished());
    auto nextField = [&](const char* name) {
        return qobject_cast<QLineEdit*>(next.findComponent(QString::fromLatin1(name)))->text();
    };
    EXPECT_EQ(nextField("Edit1"), u("Minta Kft."));
    EXPECT_EQ(nextField("Edit2"), u("-"));  // saved as "-", the start value
    EXPECT_EQ(nextField("Edit3"), u("Kiss Anna"));
    EXPECT_EQ(nextField("Edit6"), QString());
    EXPECT_EQ(nextField("NumEdit2"), u("12 500"));
}

}  // namespace
}  // namespace app
