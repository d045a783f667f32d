// The engine's text table and the localisation of a window from an entry of
// "Component.Property=Value" lines.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "report/print/window_texts.h"

namespace report {
namespace {

// Checks the text table and window localisation. textOf gives back an unknown key unchanged and
// registered text once it is set. applyTextEntry reads "Component.Property=Value" lines: a bare
// property applies to the window itself, and a component name is looked up among all the window's
// descendants. Caption, Hint and Text set a control's caption, tooltip or edit text. The last test
// shows captions, or hints when no caption exists, also becoming accessible names.
TEST(WindowTexts, UnknownKeysYieldTheKey) {
    EXPECT_EQ(textOf(QStringLiteral("zmNoSuchKey")), QStringLiteral("zmNoSuchKey"));
    // From here on, textOf returns the registered text for this key.
    registerText(QStringLiteral("zmPageWidth"), QStringLiteral("Oldal széles"));
    EXPECT_EQ(textOf(QStringLiteral("zmPageWidth")), QStringLiteral("Oldal széles"));
}

TEST(WindowTexts, EntryLinesSetTheNamedControls) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Preview"));
    // Controls are found by object name anywhere under the window. The button sits inside the
    // group box, and the QAction is a child object, not a widget.
    auto* box = new QGroupBox(QStringLiteral("Pages"), &window);
    box->setObjectName(QStringLiteral("Label1"));
    auto* button = new QPushButton(QStringLiteral("Print"), box);  // a grandchild
    button->setObjectName(QStringLiteral("PrintB"));
    auto* label = new QLabel(QStringLiteral("Copies"), &window);
    label->setObjectName(QStringLiteral("CopiesL"));
    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("PageE"));
    auto* action = new QAction(QStringLiteral("Find"), &window);
    action->setObjectName(QStringLiteral("FindB"));

    // Both "\r\n" and "\n" end a line, and only the first "=" splits a line, so later ones stay in
    // the value. The lines for an absent control, an unhandled property, a line without "=", and
    // the empty line must leave the other lines' effects in place.
    applyTextEntry(window, QStringLiteral("Caption=Előkép\r\n"
                                          "Label1.Caption=Oldalak \r\n"
                                          "PrintB.Caption=Nyomtat\n"
                                          "PrintB.Hint=Nyomtat=most\n"  // "=" belongs to the value
                                          "CopiesL.Caption=Másolatok\n"
                                          "PageE.Hint=Oldalszám\n"
                                          "PageE.Text=3\n"
                                          "FindB.Caption=Keres\n"
                                          "Missing.Caption=x\n"
                                          "PrintB.Color=red\n"
                                          "no equals sign\n"
                                          "\n"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Előkép"));
    // The trailing space of "Oldalak " is kept, while the "\r" before its line end is not.
    EXPECT_EQ(box->title(), QStringLiteral("Oldalak "));
    EXPECT_EQ(button->text(), QStringLiteral("Nyomtat"));
    // Hint sets the tooltip. Caption sets a group box title, a button or label text, or an
    // action's text. Text sets the line edit's content.
    EXPECT_EQ(button->toolTip(), QStringLiteral("Nyomtat=most"));
    EXPECT_EQ(label->text(), QStringLiteral("Másolatok"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Oldalszám"));
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
    EXPECT_EQ(action->text(), QStringLiteral("Keres"));
}

TEST(WindowTexts, CaptionsAndHintsNameTheControlsForScreenReaders) {
    QWidget window;
    auto* box = new QGroupBox(&window);
    box->setObjectName(QStringLiteral("Label1"));
    auto* button = new QPushButton(&window);
    button->setObjectName(QStringLiteral("PrintB"));
    auto* early = new QPushButton(&window);  // its hint comes before its caption
    early->setObjectName(QStringLiteral("FirstB"));
    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("PageE"));
    auto* named = new QLineEdit(&window);
    named->setObjectName(QStringLiteral("CopiesE"));
    named->setAccessibleName(QStringLiteral("Másolatok száma"));

    applyTextEntry(window, QStringLiteral("Caption=Előkép\n"
                                          "Label1.Caption=Oldalak \n"
                                          "PrintB.Caption=Nyomtat\n"
                                          "PrintB.Hint=Nyomtatás most\n"
                                          "FirstB.Hint=Első oldal\n"
                                          "FirstB.Caption=Első\n"
                                          "PageE.Hint=Oldalszám\n"
                                          "CopiesE.Hint=Hány példány\n"));
    // The expected accessible names follow these rules. The caption is used, without its trailing
    // space. The hint is used where a control has no caption. The caption wins even when the hint
    // came first. An accessible name already set is kept.
    const struct {
        QWidget* widget;
        const char* name;
    } cases[] = {
        {&window, "Előkép"}, {box, "Oldalak"},    {button, "Nyomtat"},
        {early, "Első"},     {edit, "Oldalszám"}, {named, "Másolatok száma"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.widget->accessibleName(), QString::fromUtf8(c.name)) << c.name;
}

}  // namespace
}  // namespace report
