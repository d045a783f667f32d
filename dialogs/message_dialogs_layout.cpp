/*
 * Computes the dialog geometry in integer pixels from dialog units. dialogUnitsFrom turns font
 * metrics into an average character size, and mulDiv converts quarter-character widths and
 * eighth-character heights into pixels with rounding. layoutMessage stacks the icon and the text
 * above a centred row of buttons, and layoutPrompt places fixed fields.
 */
#include "dialogs/message_dialogs_layout.h"

#include <algorithm>
#include <cstdint>

namespace dialogs {

namespace {
constexpr int kIconSize = 32;
}

// Integer division drops the remainder; for example, 370 gives 7.
DialogUnits dialogUnitsFrom(int widthOf52Letters, int height) {
    return {widthOf52Letters / 52, height};
}

// The 64-bit product cannot overflow for int inputs. The signs are removed, and d/2 is added
// before dividing, so halves round away from zero: mulDiv(10, 7, 4) = (70 + 2) / 4 = 18, and
// mulDiv(-10, 7, 4) = -18.
int mulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    std::int64_t p = static_cast<std::int64_t>(a) * b;
    std::int64_t d = c;
    bool negative = (p < 0) != (d < 0);
    if (p < 0) p = -p;
    if (d < 0) d = -d;
    std::int64_t q = (p + d / 2) / d;
    return static_cast<int>(negative ? -q : q);
}

int horizontalUnits(int n, DialogUnits u) {
    return mulDiv(n, u.charWidth, 4);
}
int verticalUnits(int n, DialogUnits u) {
    return mulDiv(n, u.charHeight, 8);
}

MessageLayout layoutMessage(DialogUnits u, int textWidth, int textHeight, bool hasIcon,
                            MessageButtons buttons, int drawnTextHeight) {
    // With charWidth 7 and charHeight 16: hMargin 14, vMargin 16, buttonWidth 88 (87.5 rounded),
    // buttonHeight 28.
    const int hMargin = horizontalUnits(8, u), vMargin = verticalUnits(8, u);
    const int hSpacing = horizontalUnits(10, u), vSpacing = verticalUnits(10, u);
    const int buttonWidth = horizontalUnits(50, u), buttonHeight = verticalUnits(14, u);
    const int buttonSpacing = horizontalUnits(4, u);

    MessageLayout l;
    l.hasIcon = hasIcon;
    int blockWidth = textWidth;
    int blockHeight = std::max(textHeight, drawnTextHeight);
    if (hasIcon) {
        blockWidth += kIconSize + hSpacing;
        blockHeight = std::max(blockHeight, kIconSize);
        l.icon = {hMargin, vMargin, kIconSize, kIconSize};
    }
    const int count = buttons.count();
    const int rowWidth = count > 0 ? count * buttonWidth + (count - 1) * buttonSpacing : 0;

    l.clientWidth = std::max(blockWidth, rowWidth) + 2 * hMargin;
    l.clientHeight = blockHeight + buttonHeight + vSpacing + 2 * vMargin;
    // The text starts after the icon column (blockWidth - textWidth is the icon width plus
    // spacing). Its height is twice the measured height, so extra lines in the drawing font still
    // fit.
    l.text = {blockWidth - textWidth + hMargin, vMargin, textWidth, 2 * textHeight};
    if (drawnTextHeight > l.text.height) l.text.height = drawnTextHeight;

    // Centres the row; an odd leftover pixel goes to the right side.
    int x = (l.clientWidth - rowWidth) / 2;
    const int y = blockHeight + vMargin + vSpacing;
    // Buttons are placed in MessageButton enumeration order, whatever order the set was built in.
    for (int b = 0; b < kMessageButtonCount; ++b) {
        auto button = static_cast<MessageButton>(b);
        if (!buttons.contains(button)) continue;
        l.buttons.push_back({button, {x, y, buttonWidth, buttonHeight}});
        x += buttonWidth + buttonSpacing;
    }
    return l;
}

PromptLayout layoutPrompt(DialogUnits u) {
    PromptLayout l;
    l.clientWidth = horizontalUnits(180, u);
    l.clientHeight = verticalUnits(63, u);
    l.promptLeft = horizontalUnits(8, u);
    l.promptTop = verticalUnits(8, u);
    l.edit = {l.promptLeft, verticalUnits(19, u), horizontalUnits(164, u), 0};
    const int top = verticalUnits(41, u), width = horizontalUnits(50, u), height = verticalUnits(14, u);
    l.ok = {horizontalUnits(38, u), top, width, height};
    l.cancel = {horizontalUnits(92, u), top, width, height};
    return l;
}

// For example, screen 1920 and window 481 give 960 - 240 = 720.
int centredOffset(int screenSize, int windowSize) {
    return screenSize / 2 - windowSize / 2;
}

}  // namespace dialogs
