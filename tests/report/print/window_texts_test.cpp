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

TEST(WindowTexts, UnknownKeysYieldTheKey) {
    EXPECT_EQ(textOf(QStringLiteral("zmNoSuchKey")), QStringLiteral("zmNoSuchKey"));
    registerText(QStringLiteral("zmPageWidth"), QStringLiteral("Oldal széles"));
    EXPECT_EQ(textOf(QStringLiteral("zmPageWidth")), QStringLiteral("Oldal széles"));
}

TEST(WindowTexts, EntryLinesSetTheNamedControls) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Preview"));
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
    EXPECT_EQ(box->title(), QStringLiteral("Oldalak "));
    EXPECT_EQ(button->text(), QStringLiteral("Nyomtat"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Nyomtat=most"));
    EXPECT_EQ(label->text(), QStringLiteral("Másolatok"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Oldalszám"));
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
    EXPECT_EQ(action->text(), QStringLiteral("Keres"));
}

}  // namespace
}  // namespace report
