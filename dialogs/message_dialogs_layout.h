// Geometry of the message and prompt dialogs in dialog units: sizes follow the dialog font,
// so the dialogs grow with the user's message font. Plain arithmetic, kept apart from the
// widgets so that every placement can be checked by hand.
#pragma once

#include <vector>

#include "dialogs/message_dialogs_texts.h"

namespace dialogs {

struct DialogRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const DialogRect&) const = default;
};

// The average character size of the dialog font.
struct DialogUnits {
    int charWidth = 0;   // width of "A".."Z" + "a".."z" divided by 52, integer division
    int charHeight = 0;  // height of those letters
};
DialogUnits dialogUnitsFrom(int widthOf52Letters, int height);

// a * b / c rounded to the nearest integer, halves away from zero; 0 when c is 0.
int mulDiv(int a, int b, int c);
int horizontalUnits(int n, DialogUnits u);  // n * charWidth / 4
int verticalUnits(int n, DialogUnits u);    // n * charHeight / 8

struct MessageButtonPlace {
    MessageButton button;
    DialogRect rect;
    bool operator==(const MessageButtonPlace&) const = default;
};

struct MessageLayout {
    int clientWidth = 0, clientHeight = 0;
    bool hasIcon = false;
    DialogRect icon;                          // 32 x 32 when hasIcon
    DialogRect text;                          // the message label
    std::vector<MessageButtonPlace> buttons;  // in button order
};

// Places a message whose text, word-wrapped at half the screen width in the dialog font,
// measures textWidth x textHeight. drawnTextHeight is the height the text really takes in the
// font it is drawn in, at textWidth; when that is more than the measured block, the block
// grows so the last lines do not end up under the buttons (0: as measured).
MessageLayout layoutMessage(DialogUnits u, int textWidth, int textHeight, bool hasIcon,
                            MessageButtons buttons, int drawnTextHeight = 0);

struct PromptLayout {
    int clientWidth = 0, clientHeight = 0;
    int promptLeft = 0, promptTop = 0;
    DialogRect edit, ok, cancel;
};
PromptLayout layoutPrompt(DialogUnits u);

// Top-left corner that centres a window on the screen (integer halves towards zero).
int centredOffset(int screenSize, int windowSize);

}  // namespace dialogs
