// Modal message dialogs (a text, a system icon, a row of buttons) and a one-line text prompt,
// with captions in the language chosen by setDialogLanguage(). Each call builds its own
// window and frees it before returning. The create... functions build a dialog without
// showing it, for callers (and tests) that drive it themselves.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <memory>

#include "dialogs/message_dialogs_layout.h"
#include "dialogs/message_dialogs_texts.h"

class QPushButton;

namespace dialogs {

// The dialog window: fixed frame with a caption and a close button, the message font of the
// platform. Esc chooses the cancel button (if the dialog has one); the close button gives
// mrCancel.
class TMessageForm : public QDialog {
    Q_OBJECT
  public:
    explicit TMessageForm(QWidget* parent = nullptr);

    // Dialog units of this window's font.
    DialogUnits dialogUnits() const;

    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }
    void setCancelButton(QPushButton* button) { cancelButton_ = button; }
    QPushButton* cancelButton() const { return cancelButton_; }

    // Gives the window the given client size, centred on the primary screen.
    void placeCentred(int clientWidth, int clientHeight);

  public slots:
    void reject() override;

  signals:
    // The Help button was clicked; the dialog stays open.
    void helpRequested(int helpContext);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int helpContext_ = 0;
    QPushButton* cancelButton_ = nullptr;
};

// The platform's message font, the dialogs' own font.
QFont messageFont();
// The font message texts are drawn in: "Verdana", 10 pt, bold.
QFont messageTextFont();

// A message dialog ready to be shown; its children are the image "Image" (when the type has
// an icon), the label "Message" and one push button per button, named as the buttons are.
std::unique_ptr<TMessageForm> createMessageDialog(const QString& text, MessageType type,
                                                  MessageButtons buttons, int helpContext);

// Shows a message modally and returns the result of the button that closed it (mrCancel
// when closed by the window's close button).
int showMessageWindow(const QString& text, MessageType type, MessageButtons buttons, int helpContext);

// An information message with an OK button.
void showNotice(const QString& text);

// A text prompt ready to be shown: label "Prompt", edit field "Edit" (255 characters at
// most, holding value, all of it selected), buttons "OK" (default) and "Cancel".
std::unique_ptr<TMessageForm> createTextPrompt(const QString& caption, const QString& prompt,
                                               const QString& value);

// Sets value to defaultText, then asks for a text. Closed with OK: value receives the typed
// text and the result is true; otherwise value keeps defaultText and the result is false.
bool promptForText(const QString& caption, const QString& prompt, const QString& defaultText, QString& value);

}  // namespace dialogs
