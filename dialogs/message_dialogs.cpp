/*
 * Builds the modal message and prompt windows as Qt widgets from the pure geometry of the layout
 * functions. Each creator makes a TMessageForm, takes dialog units from its font and asks
 * layoutMessage or layoutPrompt for rectangles. It then adds the label, the optional icon, the
 * edit field and the push buttons as children of the form, placed at those rectangles. Each
 * button's clicked signal closes the form with that button's result, except Help, which emits
 * helpRequested. placeCentred comes last because it fixes the size the layout computed; the show
 * and prompt functions run exec on the form, which the unique_ptr destroys on return.
 */
#include "dialogs/message_dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace dialogs {
namespace {

// Passes pointer and length, so the view needs no terminating zero and may contain embedded zeros.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QRect toQRect(const DialogRect& r) {
    return {r.left, r.top, r.width, r.height};
}

// When Qt reports no primary screen, the fixed 800 x 600 size still gives the measuring width and
// the centring a value.
QSize screenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

// Returns false only for Custom, leaving out untouched; the caller then creates no image label and
// the layout reserves no icon column.
bool iconOf(MessageType type, QStyle::StandardPixmap& out) {
    switch (type) {
        case MessageType::Warning:
            out = QStyle::SP_MessageBoxWarning;
            return true;
        case MessageType::Error:
            out = QStyle::SP_MessageBoxCritical;
            return true;
        case MessageType::Information:
            out = QStyle::SP_MessageBoxInformation;
            return true;
        case MessageType::Confirmation:
            out = QStyle::SP_MessageBoxQuestion;
            return true;
        case MessageType::Custom:
            break;
    }
    return false;
}

// The form is the parent, so the button is deleted with it; the object name is what tests and
// findChild use to reach the button.
QPushButton* addButton(TMessageForm* form, const QString& name, const QString& caption,
                       const DialogRect& rect) {
    auto* button = new QPushButton(caption, form);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setGeometry(toQRect(rect));
    return button;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TMessageForm::TMessageForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    // The font must be set before dialogUnits() is read, because the units are taken from font().
    setFont(messageFont());
    setModal(true);
}

// The advance of the 52 letters divided by 52 gives the average character width; for example, 364
// px gives charWidth 7.
DialogUnits TMessageForm::dialogUnits() const {
    QFontMetrics fm(font());
    return dialogUnitsFrom(
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
        fm.height());
}

// The fixed size also keeps the user from resizing. The offsets are computed from the client size,
// so the frame is not counted in the centring.
void TMessageForm::placeCentred(int clientWidth, int clientHeight) {
    setFixedSize(clientWidth, clientHeight);
    QSize screen = screenSize();
    move(centredOffset(screen.width(), clientWidth), centredOffset(screen.height(), clientHeight));
}

// The close button and reject both end here, so exec returns mrCancel rather than QDialog's own
// rejected code.
void TMessageForm::reject() {
    done(mrCancel);
}

// Esc clicks the cancel button, so the dialog closes with that button's result. Without a cancel
// button the event is still accepted and not passed on, so Esc leaves the dialog open.
void TMessageForm::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        if (cancelButton_) cancelButton_->click();
        return event->accept();
    }
    QDialog::keyPressEvent(event);
}

// The font Qt holds for the QMessageBox class, so the dialogs follow the platform's message font.
QFont messageFont() {
    return QApplication::font("QMessageBox");
}

QFont messageTextFont() {
    QFont f(QStringLiteral("Verdana"), 10, QFont::Bold);
    return f;
}

// ---------------------------------------------------------------------------------------------
// Message dialog

std::unique_ptr<TMessageForm> createMessageDialog(const QString& text, MessageType type,
                                                  MessageButtons buttons, int helpContext) {
    // Created without a parent; the returned unique_ptr is the form's only owner.
    auto form = std::make_unique<TMessageForm>();
    form->setHelpContext(helpContext);
    const DialogUnits units = form->dialogUnits();

    // The text is measured in the dialog font, word-wrapped at half the screen width.
    const QRect measured =
        QFontMetrics(form->font())
            .boundingRect(QRect(0, 0, screenSize().width() / 2, 0), Qt::TextWordWrap | Qt::AlignLeft, text);

    // Custom messages have no caption text of their own and show the application's display name
    // instead.
    QString caption =
        type == MessageType::Custom ? QApplication::applicationDisplayName() : qs(captionText(type));
    form->setWindowTitle(caption);
    form->setAccessibleName(caption);

    QStyle::StandardPixmap iconKind{};
    const bool hasIcon = iconOf(type, iconKind);
    QLabel* image = nullptr;
    if (hasIcon) {
        image = new QLabel(form.get());
        image->setObjectName(QStringLiteral("Image"));
        // The 32 x 32 pixmap matches the icon rectangle that layoutMessage reserves.
        image->setPixmap(form->style()->standardIcon(iconKind, nullptr, form.get()).pixmap(32, 32));
        image->setAccessibleName(caption);
    }

    // Drawn in the text font, the text may need more lines than measured; the label sizes
    // itself to what it draws.
    auto* label = new QLabel(form.get());
    label->setObjectName(QStringLiteral("Message"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(messageTextFont());
    label->setText(text);
    label->setAccessibleName(text);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // heightForWidth reports the height the label needs in its bold text font at the measured
    // width. An empty text measures 0 wide and gives 0, which makes layoutMessage use the measured
    // height alone.
    const int drawnHeight = measured.width() > 0 ? label->heightForWidth(measured.width()) : 0;

    const MessageLayout layout =
        layoutMessage(units, measured.width(), measured.height(), hasIcon, buttons, drawnHeight);
    if (image) image->setGeometry(toQRect(layout.icon));
    label->setGeometry(toQRect(layout.text));
    label->raise();  // over the icon; the buttons, made later, stay over both

    // def and cancel hold a meaningful value only when hasDefault or hasCancel is true; both are
    // tested before use.
    MessageButton def{}, cancel{};
    const bool hasDefault = defaultButton(buttons, def);
    const bool hasCancel = cancelButton(buttons, cancel);
    TMessageForm* f = form.get();
    for (const MessageButtonPlace& place : layout.buttons) {
        QPushButton* button =
            addButton(f, qs(buttonName(place.button)), qs(dialogText(buttonText(place.button))), place.rect);
        // With autoDefault set, Enter presses whichever button has the focus.
        button->setAutoDefault(true);
        if (place.button == MessageButton::Help) {
            // Help only emits the signal, so the dialog stays open and exec keeps running.
            QObject::connect(button, &QPushButton::clicked, f,
                             [f] { emit f->helpRequested(f->helpContext()); });
        } else {
            const int result = buttonResult(place.button);
            // result is captured by value, so each lambda keeps its own button's code.
            QObject::connect(button, &QPushButton::clicked, f, [f, result] { f->done(result); });
        }
        if (hasDefault && place.button == def) {
            button->setDefault(true);
            button->setFocus();
        }
        // Only a pointer is stored; the form owns the button as its child.
        if (hasCancel && place.button == cancel) f->setCancelButton(button);
    }

    form->placeCentred(layout.clientWidth, layout.clientHeight);
    return form;
}

int showMessageWindow(const QString& text, MessageType type, MessageButtons buttons, int helpContext) {
    auto form = createMessageDialog(text, type, buttons, helpContext);
    // exec returns the value given to done by the button, or mrCancel through reject; the form is
    // destroyed when this function returns.
    return form->exec();
}

void showNotice(const QString& text) {
    showMessageWindow(text, MessageType::Information, {MessageButton::OK}, 0);
}

// ---------------------------------------------------------------------------------------------
// Text prompt

std::unique_ptr<TMessageForm> createTextPrompt(const QString& caption, const QString& prompt,
                                               const QString& value) {
    // The prompt sets no help context, so it keeps 0.
    auto form = std::make_unique<TMessageForm>();
    const PromptLayout layout = layoutPrompt(form->dialogUnits());
    form->setWindowTitle(caption);
    form->setAccessibleName(caption);

    auto* edit = new QLineEdit(form.get());
    edit->setObjectName(QStringLiteral("Edit"));
    edit->setMaxLength(255);
    // The value is set after the 255-character limit, so a longer value is cut to fit.
    edit->setText(value);
    edit->setAccessibleName(prompt);

    auto* label = new QLabel(form.get());
    label->setObjectName(QStringLiteral("Prompt"));
    label->setTextFormat(Qt::PlainText);
    // With a buddy the label reads '&' as a mnemonic mark; doubled, the prompt shows as given.
    label->setText(QString(prompt).replace(QLatin1Char('&'), QStringLiteral("&&")));
    label->setBuddy(edit);
    label->move(layout.promptLeft, layout.promptTop);
    // The label is moved first and then sized to its text, so it keeps its top-left corner and
    // grows to the right and downwards.
    label->adjustSize();

    // The layout gives the edit a height of 0; the height comes from the edit's own size hint.
    edit->setGeometry(layout.edit.left, layout.edit.top, layout.edit.width, edit->sizeHint().height());
    edit->selectAll();
    edit->setFocus();

    TMessageForm* f = form.get();
    QPushButton* ok = addButton(f, QStringLiteral("OK"), QStringLiteral("OK"), layout.ok);
    ok->setAutoDefault(true);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, f, [f] { f->done(mrOK); });
    QPushButton* cancel =
        addButton(f, QStringLiteral("Cancel"), qs(dialogText(dtPromptCancel)), layout.cancel);
    cancel->setAutoDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, f, [f] { f->done(mrCancel); });
    // Esc reaches this button through keyPressEvent.
    f->setCancelButton(cancel);

    form->placeCentred(layout.clientWidth, layout.clientHeight);
    return form;
}

bool promptForText(const QString& caption, const QString& prompt, const QString& defaultText,
                   QString& value) {
    value = defaultText;
    auto form = createTextPrompt(caption, prompt, value);
    if (form->exec() != mrOK) return false;
    // The lookup depends on the object name "Edit" set in createTextPrompt and runs before the
    // form is destroyed.
    value = form->findChild<QLineEdit*>(QStringLiteral("Edit"))->text();
    return true;
}

}  // namespace dialogs
