#include "app/form_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "app/cipher_component.h"
#include "app/main_window.h"
#include "app/record/record_format.h"
#include "app/record_binding.h"
#include "app/scratch_window.h"
#include "cipher/rijndael_cipher.h"
#include "dialogs/message_dialogs.h"
#include "text/file_write.h"
#include "text/qt_text.h"

namespace app {

namespace {

const char* const kSaveCaption = "Kérek egy jelszót!";
const char* const kSavePrompt = "A jelszó a későbbi visszatöltésnél kell majd:";
const char* const kLoadCaption = "Jelszóellenőrzés";
const char* const kLoadPrompt = "Kérem a jelszót";
// Thirteen characters, eleven blanks and a full stop, as the notices have always read.
const char* const kNoSave = "Nincs mentés!           .";
const char* const kWrongPassphrase = "Hibás jelszó!           .";
const char* const kForeignPassphrase =
    "A jelszóban olyan karakter van, amely nem közép-európai betű vagy jel, ezért nem "
    "használható. Az űrlapot nem mentettem; kérem, adjon meg másik jelszót.";

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString fileLine(const QString& path) {
    return u("Fájl: ") + QDir::toNativeSeparators(path);
}

}  // namespace

void CommandDialogs::setDialogLanguage(int language) {
    dialogs::setDialogLanguage(language);
}

QString CommandDialogs::promptForText(const QString& caption, const QString& prompt,
                                      const QString& defaultText) {
    QString value;
    dialogs::promptForText(caption, prompt, defaultText, value);
    return value;
}

void CommandDialogs::showNotice(const QString& text) {
    dialogs::showNotice(text);
}

void CommandDialogs::showError(const QString& text) {
    dialogs::showMessageWindow(text, dialogs::MessageType::Error, {dialogs::MessageButton::OK}, 0);
}

FormCommands::FormCommands(std::function<std::vector<QObject*>()> components, cipher::RijndaelCipher& cipher,
                           ScratchWindow& scratch, QObject* parent)
    : QObject(parent),
      components_(std::move(components)),
      cipher_(cipher),
      scratch_(scratch),
      dialogs_(std::make_unique<CommandDialogs>()),
      folder_(QCoreApplication::applicationDirPath()) {}

FormCommands::~FormCommands() = default;

FormCommands* FormCommands::attach(MainWindow& window, ScratchWindow& scratch) {
    auto* commands = new FormCommands([&window] { return window.components(); },
                                      window.cipherComponent()->cipher(), scratch, &window);
    commands->connectActions(window.saveAction(), window.loadAction());
    return commands;
}

void FormCommands::connectActions(QAction* saveAction, QAction* loadAction) {
    if (saveAction) connect(saveAction, &QAction::triggered, this, &FormCommands::save);
    if (loadAction) connect(loadAction, &QAction::triggered, this, &FormCommands::load);
}

QString FormCommands::filePath() const {
    return QDir(folder_).filePath(kFileName);
}

void FormCommands::setDialogs(std::unique_ptr<CommandDialogs> dialogs) {
    dialogs_ = dialogs ? std::move(dialogs) : std::make_unique<CommandDialogs>();
}

void FormCommands::save() {
    record::LineBuffer& raw = scratch_.rawRecord();
    record::LineBuffer& normalised = scratch_.normalisedRecord();
    raw.clear();
    normalised.clear();
    record::saveWalk(makeComponentDirectory(components_()), raw);
    record::normalise(raw, normalised);

    dialogs_->setDialogLanguage(dialogs::dlHungarian);
    const QString passphrase = dialogs_->promptForText(u(kSaveCaption), u(kSavePrompt), QString());
    if (passphrase.isEmpty()) return;
    // The key comes from the passphrase's Windows-1250 bytes, in which every character
    // outside the code page becomes one and the same substitute; such a passphrase would
    // also open the form for any other passphrase of the same length in a foreign script.
    if (!text::representable(passphrase)) {
        dialogs_->showError(u(kForeignPassphrase));
        return;
    }

    const QString path = filePath();
    try {
        cipher_.keyFromPassphrase(text::toCp1250(passphrase));
        normalised.setText(cipher_.encipherText(normalised.text()));
    } catch (const std::exception& e) {
        dialogs_->showError(u("Az űrlap mentése nem sikerült.\nOk: ") + text::errorText(e));
        return;
    }

    // The only saved form must never be left half written: the new text goes to a temporary
    // file beside it, reaches the disk, and only then takes the old file's place.
    QString reason;
    if (!text::writeFileAtomically(path, normalised.text(), reason)) {
        dialogs_->showError(u("Az űrlap mentése nem sikerült; a korábbi mentés változatlan maradt.\n") +
                            fileLine(path) + u("\nOk: ") + reason);
    }
}

void FormCommands::load() {
    dialogs_->setDialogLanguage(dialogs::dlHungarian);
    const QString passphrase = dialogs_->promptForText(u(kLoadCaption), u(kLoadPrompt), QString());

    const QString path = filePath();
    const QFileInfo info(path);
    // A folder of that name is no saved form either.
    if (!info.exists() || info.isDir()) {
        dialogs_->showNotice(u(kNoSave));
        return;
    }
    // A pipe or a device there could block the read or never end it.
    if (!info.isFile()) {
        dialogs_->showError(u("A mentett űrlap helyén nem közönséges fájl áll, ezért nem töltöm be. Az űrlap "
                              "adatai nem változtak.\n") +
                            fileLine(path));
        return;
    }
    if (info.size() > kMaxFileSize) {
        dialogs_->showError(u("A mentett űrlap fájlja túl nagy (%1 bájt; legfeljebb 1 MiB lehet), ezért nem "
                              "töltöm be. Az űrlap adatai nem változtak.\n")
                                .arg(info.size()) +
                            fileLine(path));
        return;
    }

    // Read one byte past the limit so that a file that grew since the check is refused too.
    QFile file(path);
    QByteArray content;
    QString readError;
    if (!file.open(QIODevice::ReadOnly)) {
        readError = file.errorString();
    } else {
        content = file.read(kMaxFileSize + 1);
        if (file.error() != QFileDevice::NoError) readError = file.errorString();
    }
    if (readError.isEmpty() && content.size() > kMaxFileSize) {
        readError = u("a fájl nagyobb 1 MiB-nál");
    }
    if (!readError.isEmpty()) {
        dialogs_->showError(u("A mentett űrlap nem olvasható be; az űrlap adatai nem változtak.\n") +
                            fileLine(path) + u("\nOk: ") + readError);
        return;
    }

    record::LineBuffer& buffer = scratch_.normalisedRecord();
    buffer.setText(std::string(content.constData(), static_cast<std::size_t>(content.size())));
    // No form is saved under such a passphrase (see save()), so it is a wrong one, even if
    // its substitute bytes happen to make the key of the saved form.
    if (!text::representable(passphrase)) {
        dialogs_->showNotice(u(kWrongPassphrase));
        return;
    }
    try {
        cipher_.keyFromPassphrase(text::toCp1250(passphrase));
        buffer.setText(cipher_.decipherText(buffer.text()));
    } catch (const std::exception& e) {
        dialogs_->showError(u("A mentett űrlap nem fejthető vissza, a fájl sérült; az űrlap adatai nem "
                              "változtak.\n") +
                            fileLine(path) + u("\nOk: ") + text::errorText(e));
        return;
    }

    // A right passphrase, but the end of the record is missing or garbled: nothing of it is
    // applied, so the form never holds a mix of saved and half-read values.
    if (record::isDamaged(buffer)) {
        dialogs_->showError(
            u("A mentett űrlap sérült, ezért nem töltöm be; az űrlap adatai nem változtak.\n") +
            fileLine(path));
        return;
    }
    try {
        if (!record::applyRecord(buffer, makeComponentDirectory(components_()))) {
            dialogs_->showNotice(u(kWrongPassphrase));
        }
    } catch (const record::RecordError& e) {
        dialogs_->showError(
            u("A mentett űrlap betöltése megszakadt; az előző sorok adatai már betöltődtek.\n") +
            text::errorText(e));
    }
}

}  // namespace app
