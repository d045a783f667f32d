// The main window: start state, tab order and section colours, wheel scrolling, the
// component list, the fields' code page filter and leaving the program.
#include "app/main_window.h"
#include "tests/support/main_window_components.h"

#include <gmock/gmock.h>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

#include "app/cipher_component.h"
#include "app/form_edit.h"
#include "controls/caption_bar.h"
#include "controls/num_edit.h"

namespace app {
namespace {

using controls::CaptionBar;

// Sends a press and its release through sendEvent, so both are handled before the call returns.
// The text argument carries the typed character.
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Each character goes out as its own event with key code 0, so the field reacts only to the event
// text, one character at a time.
void typeText(QWidget* target, const QString& text) {
    for (QChar c : text) sendKey(target, 0, Qt::NoModifier, QString(c));
}

// A purely vertical wheel event at (5,5) inside the target, so it lands over the named widget. By
// the usual Qt convention, ±120 is one notch.
void wheel(QWidget* target, int delta) {
    const QPointF at(5, 5);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Each test gets a fresh main window that is shown and active, because the focus and
// caption-colour checks depend on activation.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        window->show();
        window->activateWindow();
        // Activation can arrive asynchronously, so events are pumped up to 100 times. The
        // following ASSERT stops the test if the window never becomes active.
        for (int i = 0; i < 100 && QApplication::activeWindow() != window.get(); ++i)
            QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), window.get());
    }

    template <class T = QWidget>
    T* get(const char* name) const {
        // The lookup goes through the window's own findComponent. The expectation records the name
        // when nothing is found or the cast fails, and null is returned in that case.
        auto* object = qobject_cast<T*>(window->findComponent(QString::fromLatin1(name)));
        EXPECT_NE(object, nullptr) << name;
        return object;
    }

    // Whether the caption bar shows the active colours (or else the inactive ones).
    bool active(const char* bar) const {
        const CaptionBar* b = get<CaptionBar>(bar);
        if (b->gradientColor() == 0x94E6FB && b->gradientEndColor() == 0x1595EE &&
            b->captionColor() == 0x000000)
            return true;
        EXPECT_EQ(b->gradientColor(), 0xBECFD2u) << bar;
        EXPECT_EQ(b->gradientEndColor(), 0xBECFD2u) << bar;
        EXPECT_EQ(b->captionColor(), 0x45504Fu) << bar;
        return false;
    }

    QScrollBar* vertical() const { return window->scrollArea()->verticalScrollBar(); }

    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, StartsWithTheFirstFieldFocusedAndSectionOneActive) {
    EXPECT_EQ(QApplication::focusWidget(), get("Edit1"));
    EXPECT_TRUE(active("CaptionBar1"));
    EXPECT_FALSE(active("CaptionBar2"));

    // Edit1 and Edit2 start with "-", the two number fields with "0", and the other fields empty.
    for (const char* name : {"Edit1", "Edit2"}) EXPECT_EQ(get<QLineEdit>(name)->text(), "-") << name;
    for (const char* name : {"NumEdit1", "NumEdit2"}) EXPECT_EQ(get<QLineEdit>(name)->text(), "0") << name;
    for (const char* name : {"Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"})
        EXPECT_EQ(get<QLineEdit>(name)->text(), "") << name;

    EXPECT_EQ(window->windowTitle(), u"Elektronikus nyomtatvány - Zirtahalom Polgármesteri Hivatal");
    EXPECT_EQ(get<CaptionBar>("CaptionBar1")->caption(), "    I. A MUNKÁLTATÓ");
    EXPECT_EQ(get<CaptionBar>("CaptionBar2")->caption(), "     II. A MUNKAVÁLLALÓ");
    EXPECT_TRUE(window->lastDocumentId().isEmpty());
    // Shown, the window fills the work area of the desktop.
    EXPECT_EQ(window->frameGeometry(), window->screen()->availableGeometry());
}

TEST_F(MainWindowTest, EveryFieldHasAnAccessibleNameAndALabelAsBuddy) {
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        EXPECT_FALSE(field->accessibleName().isEmpty()) << field->objectName().toStdString();
        // Every line edit found anywhere under the window needs a label whose buddy is that field.
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return l->buddy() == field; }))
            << field->objectName().toStdString();
    }
    // What a screen reader reads for the menu items is their caption.
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(window->menuBar());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = window->menuBar()->actions();
    // The counts must match so that accessible child i can be compared with action i.
    ASSERT_EQ(menu->childCount(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_FALSE(items[i]->text().isEmpty());
        EXPECT_EQ(menu->child(i)->text(QAccessible::Name), items[i]->text());
    }
}

TEST_F(MainWindowTest, TabFollowsTheFormOrderAndRecoloursTheSections) {
    // The list ends with Edit1 again to test wrap-around. The loop starts at 1 because SetUp
    // leaves the focus on Edit1.
    const std::vector<const char*> order = {"Edit1", "Edit2",  "Edit3",    "Edit6",    "Edit7",
                                            "Edit4", "Edit5",  "NumEdit1", "NumEdit2", "Edit8",
                                            "Edit9", "Edit10", "Edit1"};
    for (std::size_t i = 1; i < order.size(); ++i) {
        sendKey(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), get(order[i])) << "after " << order[i - 1];
        // From Edit3 on section II is active, until the focus wraps round to Edit1.
        const bool sectionTwo = i >= 2 && i + 1 < order.size();
        // For example, at i = 2 (Edit3) section II is active, and at i = 12 (Edit1) it is not,
        // because 13 is not less than 13.
        EXPECT_EQ(active("CaptionBar2"), sectionTwo) << order[i];
        EXPECT_EQ(active("CaptionBar1"), !sectionTwo) << order[i];
    }
    // Shift+Tab from Edit1 wraps back to the last field, so section II becomes active again.
    sendKey(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), get("Edit10"));
    EXPECT_TRUE(active("CaptionBar2"));

    // A click back into section I makes it the active one again (the focus moves as a
    // click moves it; the window does not look at the mouse).
    get("Edit1")->setFocus(Qt::MouseFocusReason);
    // A focus change alone, with no mouse event, must be enough to switch the active section.
    EXPECT_EQ(QApplication::focusWidget(), get("Edit1"));
    EXPECT_TRUE(active("CaptionBar1"));
    EXPECT_FALSE(active("CaptionBar2"));
}

TEST_F(MainWindowTest, WheelScrollsTwentyPixelsPerEventWithinTheRange) {
    // A height of 300 makes the contents taller than the viewport. processEvents lets the layout
    // update the scroll range.
    window->resize(800, 300);
    QApplication::processEvents();
    const int maximum = vertical()->maximum();
    // More than three steps of room are needed so that the values 20, 40 and 60 below are reached
    // without clamping.
    ASSERT_GT(maximum, 3 * MainWindow::kWheelStep);

    struct Step {
        const char* over;
        int delta, expected;
    };
    // The trace is 0 → 20 → 40 → 60 (a delta of −240 is still one step) → 40 → 20 (a delta of 15
    // is still one step up) → 0 → 0. The events go over different widgets, and the scrolling is
    // the same whichever widget is under the pointer.
    const Step steps[] = {
        {"Edit3", -120, 20}, {"Edit1", -120, 40},     {"NumEdit1", -240, 60},  // one step, whatever the delta
        {"Label9", 120, 40}, {"CaptionBar2", 15, 20}, {"Panel1", 120, 0},
        {"Edit1", 120, 0},  // clamped at the top
    };
    for (const Step& step : steps) {
        wheel(get(step.over), step.delta);
        EXPECT_EQ(vertical()->value(), step.expected) << step.over << " " << step.delta;
    }
    // Enough events are sent to pass the maximum by at least one step. For a maximum of 253, i
    // runs while i·20 ≤ 273, so 14 events ask for 280 px and the value must stop at 253.
    for (int i = 0; i * MainWindow::kWheelStep <= maximum + MainWindow::kWheelStep; ++i)
        wheel(get("Edit10"), -120);
    EXPECT_EQ(vertical()->value(), maximum);  // clamped at the bottom
}

TEST_F(MainWindowTest, WheelChangesNothingWhenEverythingFits) {
    window->resize(900, 700);
    QApplication::processEvents();
    // At 900×700 everything fits, so there is no scroll range.
    EXPECT_EQ(vertical()->maximum(), 0);
    wheel(get("Edit3"), -120);
    // The wheel must do nothing whether it is over a field or over the bare viewport.
    wheel(window->scrollArea()->viewport(), -120);
    EXPECT_EQ(vertical()->value(), 0);
}

TEST_F(MainWindowTest, ScrollRangeEndsAtTheBottomOfTheOuterPanel) {
    // The contents reach down to the bottom edge of Panel1 (top 16, height 537).
    for (const int height : {300, 500, 575, 600}) {
        window->resize(800, height);
        QApplication::processEvents();
        const int client = window->scrollArea()->viewport()->height();
        EXPECT_EQ(vertical()->maximum(), std::max(0, 16 + 537 - client)) << "client height " << client;
    }
}

TEST_F(MainWindowTest, ContentsWiderThanTheWindowAreCutOffNotScrolled) {
    // A width of 400 is narrower than the contents. Focusing a field off to the right must not
    // scroll horizontally.
    window->resize(400, 700);
    QApplication::processEvents();
    get("Edit6")->setFocus();  // a field beyond the right edge
    QApplication::processEvents();
    EXPECT_EQ(window->scrollArea()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(window->scrollArea()->widget()->x(), 0);
    EXPECT_FALSE(window->scrollArea()->horizontalScrollBar()->isVisible());
}

TEST_F(MainWindowTest, ComponentsComeInComponentOrderWithTheirKinds) {
    std::vector<QString> expected;
    // The shared name list defines the exact expected order of the components.
    for (const char* name : kMainWindowComponentNames) expected.push_back(QString::fromLatin1(name));
    std::vector<QString> names;
    for (QObject* component : window->components()) names.push_back(component->objectName());
    EXPECT_EQ(names, expected);

    EXPECT_EQ(window->menuBar(), get<QMenuBar>("MainMenu1"));
    const QList<QAction*> items = window->menuBar()->actions();
    ASSERT_EQ(items.size(), 4);
    const char* texts[] = {"Nyomtatás", "Űrlap mentése", "Kitöltött űrlap betöltése", "Kilépés"};
    const QAction* commands[] = {window->printAction(), window->saveAction(), window->loadAction(),
                                 window->exitAction()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->text(), QString::fromUtf8(texts[i]));
        EXPECT_EQ(items[i], commands[i]);
        // The four menu items also sit at positions 34 to 37 of the component list.
        EXPECT_EQ(items[i], window->components()[34 + i]);
        // No item has a submenu, so each one is a command triggered directly from the bar.
        EXPECT_EQ(items[i]->menu(), nullptr);
    }

    EXPECT_NE(get<FormEdit>("Edit10"), nullptr);
    EXPECT_NE(get<controls::NumEdit>("NumEdit2"), nullptr);
    EXPECT_EQ(get<controls::NumEdit>("NumEdit1")->numberFormat(), controls::NumberFormat::Thousands);
    const auto* cipher = get<CipherComponent>("Rijndael1");
    ASSERT_NE(cipher, nullptr);
    // The cipher component is expected to be set to ECB mode with a 128-bit key.
    EXPECT_EQ(cipher->cipher().mode(), cipher::cmECB);
    EXPECT_EQ(cipher->cipher().keySize(), cipher::ks128);
    EXPECT_EQ(window->cipherComponent(), cipher);
}

TEST_F(MainWindowTest, FindComponentIgnoresTheCaseOfAToZOnly) {
    struct Case {
        QString name;
        const char* found;  // nullptr: nothing
    };
    // The expected name is given with its stored case. Near misses, such as a trailing blank, a
    // prefix or a longer number, must find nothing.
    const Case cases[] = {
        {"Edit1", "Edit1"},
        {"edit1", "Edit1"},
        {"EDIT10", "Edit10"},
        {"kILPS1", "Kilps1"},
        {"rijndael1", "Rijndael1"},
        {"", nullptr},
        {"Edit", nullptr},
        {"Edit1 ", nullptr},
        {"Edit11", nullptr},
        // Letters whose Unicode case folding gives an ASCII letter are still other letters.
        {QStringLiteral(u"\u212Ailps1"), nullptr},         // Kelvin sign
        {QStringLiteral(u"Kitlt\u017Fmentse1"), nullptr},  // long s
    };
    for (const Case& c : cases) {
        // If nothing is found where a match is expected, the result is compared as an empty name,
        // so the failure message still shows the expected name.
        const QObject* found = window->findComponent(c.name);
        if (c.found)
            EXPECT_EQ(found ? found->objectName() : QString(), c.found) << c.name.toStdString();
        else
            EXPECT_EQ(found, nullptr) << c.name.toStdString();
    }
}

// findComponentByName can be used without a window. The first match in vector order wins even when
// a later object matches the case exactly, so "Same" returns "SAME". An empty list gives null.
TEST(FindComponentByName, ReturnsTheFirstMatchInOrder) {
    QObject first, second, third;
    first.setObjectName("Other");
    second.setObjectName("SAME");
    third.setObjectName("Same");
    const std::vector<QObject*> components = {&first, &second, &third};
    EXPECT_EQ(findComponentByName(components, u"same"), &second);
    EXPECT_EQ(findComponentByName(components, u"Same"), &second);
    EXPECT_EQ(findComponentByName({}, u"Same"), nullptr);
}

TEST_F(MainWindowTest, FieldsRefuseCharactersOutsideTheCodePage) {
    auto* edit = get<QLineEdit>("Edit3");
    edit->setFocus();
    // Ж is dropped while ő, ű and € stay, and the caret ends after the last accepted character.
    typeText(edit, QStringLiteral(u"Fő Жutca ű€"));
    EXPECT_EQ(edit->text(), QStringLiteral(u"Fő utca ű€"));
    EXPECT_EQ(edit->cursorPosition(), edit->text().size());

    // A paste keeps the characters the code page has, at the caret.
    edit->setText("ab");
    edit->setCursorPosition(1);
    // Of x, Ж, the emoji, ñ and y, only x and y are inserted at caret 1, giving "axyb" with the
    // caret at 3.
    QApplication::clipboard()->setText(QStringLiteral(u"xЖ\U0001F600ñy"));
    sendKey(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "axyb");
    EXPECT_EQ(edit->cursorPosition(), 3);

    edit->setCursorPosition(0);
    // paste() called directly goes through the same filter as Ctrl+V.
    edit->paste();  // the context menu's way
    EXPECT_EQ(edit->text(), "xyaxyb");
    // insert is filtered as well, so a refused character leaves the text unchanged.
    edit->insert(QStringLiteral(u"Ж"));
    EXPECT_EQ(edit->text(), "xyaxyb");
}

TEST_F(MainWindowTest, PastedLineBreaksBecomeBlanksInsideAndVanishAtTheEnds) {
    // The saved record holds one line per value: a break kept in a field would bring back
    // only its last piece on loading.
    struct Case {
        const char* before;
        int at;  // caret before the paste
        const char* pasted;
        const char* text;
        int caret;  // after the paste
    };
    // Breaks inside the resulting text become one blank, while breaks at either end of the whole
    // text vanish. For example, pasting "x\n" into "ab" at 1 gives "ax b", because the break ends
    // up inside. A run such as "\r\n\r\n" becomes a single blank.
    const Case cases[] = {
        {"", 0, "Kert utca 5.\r\n6720 Szeged", "Kert utca 5. 6720 Szeged", 24},
        {"", 0, "a\nb\rc", "a b c", 5},
        {"", 0, "a\r\n\r\nb", "a b", 3},
        {"", 0, "Kiss Anna\r\n", "Kiss Anna", 9},
        {"", 0, "\r\nx", "x", 1},
        {"ab", 1, "\r\n", "a b", 2},
        {"ab", 1, "x\n", "ax b", 3},
        {"ab", 2, "\ny", "ab y", 4},
    };
    auto* edit = get<QLineEdit>("Edit7");
    for (const Case& c : cases) {
        edit->setText(c.before);
        edit->setCursorPosition(c.at);
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        edit->paste();
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text)) << c.pasted;
        EXPECT_EQ(edit->cursorPosition(), c.caret) << c.pasted;
    }
    // setText applies the same rule as paste.
    edit->setText("a\nb");
    EXPECT_EQ(edit->text(), "a b");
    edit->setText("\r\nb\r\n");
    EXPECT_EQ(edit->text(), "b");
}

TEST_F(MainWindowTest, MenuIsReachableByKeyboard) {
    // Only the window's connections are removed, so the test's own handlers added below still see
    // the exit item fire.
    window->exitAction()->disconnect(window.get());  // this test must not end the program
    QStringList triggered;
    // Connections tied to this context are dropped when it is destroyed, before the triggered list
    // declared above it goes out of scope.
    QObject context;
    for (QAction* item : window->menuBar()->actions())
        QObject::connect(item, &QAction::triggered, &context, [&, item] { triggered << item->objectName(); });

    struct Case {
        int openKey;  // Alt or F10
        int rights;   // Right presses in the menu
        const char* item;
    };
    // Each case selects the item reached by that many Right presses from the first one.
    const Case cases[] = {{Qt::Key_Alt, 1, "Kitltsmentse1"},
                          {Qt::Key_F10, 0, "Nyomtats1"},
                          {Qt::Key_F10, 2, "Kitltttrlapbetltse1"},
                          {Qt::Key_Alt, 3, "Kilps1"}};
    for (const Case& c : cases) {
        triggered.clear();
        get("Edit3")->setFocus();
        // A real Alt press carries the Alt modifier, so it is sent with it. F10 is sent without a
        // modifier.
        sendKey(get("Edit3"), c.openKey, c.openKey == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
        // Opening the menu must move the keyboard focus to the menu bar.
        ASSERT_EQ(QApplication::focusWidget(), window->menuBar()) << c.item;
        for (int i = 0; i < c.rights; ++i) sendKey(window->menuBar(), Qt::Key_Right);
        sendKey(window->menuBar(), Qt::Key_Return);
        EXPECT_EQ(triggered, QStringList{c.item});
        // After the item fires, the focus must return to the field that had it.
        EXPECT_EQ(QApplication::focusWidget(), get("Edit3")) << "the focus goes back to the field";
    }
}

TEST_F(MainWindowTest, ExitAndCloseEndTheProgramWithoutAQuestion) {
    // The same check runs through the menu and through close. The second pass builds a new window
    // with SetUp because the first pass reset the window.
    for (const bool viaMenu : {true, false}) {
        if (!window) SetUp();
        get<QLineEdit>("Edit3")->setText("Kiss Anna");
        bool ended = false;
        // The zero-delay timer runs the exit inside exec's event loop, so exec returns only if the
        // program actually quits.
        QTimer::singleShot(0, window.get(), [&] {
            if (viaMenu)
                window->exitAction()->trigger();
            else
                window->close();
        });
        // Fails the test instead of hanging when the program does not end.
        QTimer guard;
        // If the guard fires, exec returns 1 instead of the expected 0.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
        guard.start(10000);
        ended = QApplication::exec() == 0;
        EXPECT_TRUE(ended) << (viaMenu ? "menu" : "close button");
        EXPECT_FALSE(window->isVisible());
        // No modal question may be left open, even though a field holds unsaved text.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Resetting makes the next pass see a null window and call SetUp.
        window.reset();
    }
}

}  // namespace
}  // namespace app
