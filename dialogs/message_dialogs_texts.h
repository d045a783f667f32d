// Captions of the message and prompt dialogs in twelve languages, the language setting they
// are read in, and the kinds of message and button a dialog is built from. Plain C++ so the
// tables and choices can be checked without a window.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace dialogs {

// Rows of the text table.
enum DialogLanguageIndex : int {
    dlEnglish,
    dlRussian,
    dlPortuguese,
    dlTurkish,
    dlGerman,
    dlDutch,
    dlFrench,
    dlGreek,
    dlSpanish,
    dlItalian,
    dlHungarian,
    dlRomanian,
};
constexpr int kDialogLanguageCount = 12;

// Columns of the text table.
enum DialogText : int {
    dtPromptCancel,
    dtWarning,
    dtError,
    dtInformation,
    dtConfirm,
    dtCustom,  // unused: a custom message takes the application's title
    dtYes,
    dtNo,
    dtOK,
    dtCancel,
    dtAbort,
    dtRetry,
    dtIgnore,
    dtAll,
    dtNoToAll,
    dtYesToAll,
    dtHelp,
};
constexpr int kDialogTextCount = 17;

// One row: the seventeen texts of one language, in UTF-8.
struct TInternationalRec {
    std::array<std::string_view, kDialogTextCount> texts;
};

extern const std::array<TInternationalRec, kDialogLanguageCount> DialogTexts;

// The row all captions are read from; English at start. Values outside the table are refused
// with std::out_of_range (the setting stays as it was).
int dialogLanguage();
void setDialogLanguage(int language);

// A text of the current language row.
std::string_view dialogText(DialogText which);

enum class MessageType { Warning, Error, Information, Confirmation, Custom };

enum class MessageButton { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };
constexpr int kMessageButtonCount = 11;

// Results of a dialog, as the button that closed it reports them.
enum ModalResult : int {
    mrNone = 0,
    mrOK = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// A set of buttons.
class MessageButtons {
  public:
    constexpr MessageButtons() = default;
    constexpr MessageButtons(std::initializer_list<MessageButton> buttons) {
        for (MessageButton b : buttons) bits_ |= bit(b);
    }
    constexpr bool contains(MessageButton b) const { return (bits_ & bit(b)) != 0; }
    constexpr int count() const {
        int n = 0;
        for (std::uint16_t v = bits_; v != 0; v &= static_cast<std::uint16_t>(v - 1)) ++n;
        return n;
    }
    constexpr bool operator==(const MessageButtons&) const = default;

  private:
    static constexpr std::uint16_t bit(MessageButton b) {
        return static_cast<std::uint16_t>(1u << static_cast<int>(b));
    }
    std::uint16_t bits_ = 0;
};

// Control name and result of each button (Help returns 0: it leaves the dialog open).
std::string_view buttonName(MessageButton b);
int buttonResult(MessageButton b);
DialogText buttonText(MessageButton b);

// Enter chooses the default button: OK, else Yes, else Retry. Esc chooses the cancel button:
// Cancel, else No, else OK. Neither may exist.
bool defaultButton(MessageButtons set, MessageButton& out);
bool cancelButton(MessageButtons set, MessageButton& out);

// Caption of a message of the given type in the current language (empty for custom).
std::string_view captionText(MessageType type);

}  // namespace dialogs
