// Dialog-unit arithmetic and the placement of message and prompt dialogs, worked out by hand
// for a dialog font whose 52 letters are 359 pixels wide (6 per character) and 13 high.
#include <gtest/gtest.h>

#include "dialogs/message_dialogs_layout.h"

namespace dialogs {
namespace {

const DialogUnits kUnits = dialogUnitsFrom(359, 13);

TEST(DialogUnits, MeasureAndRoundedArithmetic) {
    EXPECT_EQ(kUnits.charWidth, 6);  // 359 / 52 = 6.9, integer division
    EXPECT_EQ(kUnits.charHeight, 13);
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {8, 6, 4, 12},    {10, 13, 8, 16},  // 16.25
        {14, 13, 8, 23},                    // 22.75
        {63, 13, 8, 102},                   // 102.375
        {5, 3, 2, 8},                       // 7.5 rounds up
        {-5, 3, 2, -8},                     // and away from zero when negative
        {7, 1, 0, 0},                       // no divisor
    };
    for (const Case& c : cases)
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
    EXPECT_EQ(horizontalUnits(50, kUnits), 75);
    EXPECT_EQ(verticalUnits(14, kUnits), 23);
}

// Margins 12 x 13, spacing 15 x 16, buttons 75 x 23 six apart.
struct MessageCase {
    const char* name;
    int textWidth, textHeight, drawnHeight;
    bool icon;
    MessageButtons buttons;
    int clientWidth, clientHeight;
    DialogRect text;
    int firstButtonLeft, buttonTop;
};

// Test names show the case's text block rather than the bytes of the struct.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.textWidth << "x" << c.textHeight << (c.icon ? " with icon" : " without icon");
}

class MessageLayoutTable : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageLayoutTable, PlacesEverything) {
    const MessageCase& c = GetParam();
    MessageLayout l = layoutMessage(kUnits, c.textWidth, c.textHeight, c.icon, c.buttons, c.drawnHeight);
    EXPECT_EQ(l.clientWidth, c.clientWidth);
    EXPECT_EQ(l.clientHeight, c.clientHeight);
    EXPECT_EQ(l.text, c.text);
    EXPECT_EQ(l.hasIcon, c.icon);
    if (c.icon) {
        EXPECT_EQ(l.icon, (DialogRect{12, 13, 32, 32}));
    }
    ASSERT_EQ(static_cast<int>(l.buttons.size()), c.buttons.count());
    int x = c.firstButtonLeft;
    for (const MessageButtonPlace& b : l.buttons) {
        EXPECT_TRUE(c.buttons.contains(b.button));
        EXPECT_EQ(b.rect, (DialogRect{x, c.buttonTop, 75, 23})) << static_cast<int>(b.button);
        x += 81;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageLayoutTable,
    testing::Values(
        // One short line with an icon: the block is as high as the icon, the button below it.
        MessageCase{
            "ShortLineWithIcon", 100, 13, 0, true, {MessageButton::OK}, 171, 97, {59, 13, 100, 26}, 48, 61},
        MessageCase{"NoIconThreeButtons",
                    300,
                    26,
                    0,
                    false,
                    {MessageButton::Cancel, MessageButton::Yes, MessageButton::No},
                    324,
                    91,
                    {12, 13, 300, 52},
                    43,
                    55},
        MessageCase{"ButtonRowWiderThanText",
                    20,
                    13,
                    0,
                    false,
                    {MessageButton::Yes, MessageButton::No, MessageButton::OK, MessageButton::Cancel,
                     MessageButton::Abort, MessageButton::Retry, MessageButton::Ignore, MessageButton::All,
                     MessageButton::NoToAll, MessageButton::YesToAll, MessageButton::Help},
                    909,
                    78,
                    {12, 13, 20, 26},
                    12,
                    42},
        MessageCase{"NoButtons", 100, 13, 0, false, {}, 124, 78, {12, 13, 100, 26}, 0, 0},
        // Drawn in the larger text font the message takes 40 pixels: the buttons move below it.
        MessageCase{"DrawnTextTallerThanMeasured",
                    100,
                    13,
                    40,
                    true,
                    {MessageButton::OK},
                    171,
                    105,
                    {59, 13, 100, 40},
                    48,
                    69}),
    [](const testing::TestParamInfo<MessageCase>& p) { return std::string(p.param.name); });

TEST(PromptLayout, FollowsDialogUnits) {
    PromptLayout l = layoutPrompt(kUnits);
    EXPECT_EQ(l.clientWidth, 270);
    EXPECT_EQ(l.clientHeight, 102);
    EXPECT_EQ(l.promptLeft, 12);
    EXPECT_EQ(l.promptTop, 13);
    EXPECT_EQ(l.edit.left, 12);
    EXPECT_EQ(l.edit.top, 31);
    EXPECT_EQ(l.edit.width, 246);
    EXPECT_EQ(l.ok, (DialogRect{57, 67, 75, 23}));
    EXPECT_EQ(l.cancel, (DialogRect{138, 67, 75, 23}));
}

TEST(CentredOffset, HalvesRoundTowardsZero) {
    EXPECT_EQ(centredOffset(1024, 171), 427);
    EXPECT_EQ(centredOffset(1023, 170), 426);
    EXPECT_EQ(centredOffset(100, 300), -100);
}

}  // namespace
}  // namespace dialogs
