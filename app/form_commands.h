// The save and load commands of the form: the window's values go through the filled-form
// record and the passphrase cipher into the saved form file beside the program, and back.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;

namespace cipher {
class RijndaelCipher;
}

namespace app {

class MainWindow;
class ScratchWindow;

// The dialogs the commands talk through. The default calls the program's message dialogs;
// tests put their own answers in.
class CommandDialogs {
  public:
    virtual ~CommandDialogs() = default;
    virtual void setDialogLanguage(int language);
    // The typed text, or the empty text when the prompt was cancelled or closed.
    virtual QString promptForText(const QString& caption, const QString& prompt, const QString& defaultText);
    // Modal information message with an OK button.
    virtual void showNotice(const QString& text);
    // Modal error message with an OK button.
    virtual void showError(const QString& text);
};

class FormCommands : public QObject {
    Q_OBJECT
  public:
    // The saved form file's name, in the program's folder.
    static constexpr const char* kFileName = "VA0602.txt";
    // A saved form is a few kilobytes; anything past this is not one and is not read.
    static constexpr qint64 kMaxFileSize = 1024 * 1024;
    // 'components' lists the window's components in component order each time a command
    // runs. The folder starts as the program's own folder.
    FormCommands(std::function<std::vector<QObject*>()> components, cipher::RijndaelCipher& cipher,
                 ScratchWindow& scratch, QObject* parent = nullptr);
    ~FormCommands() override;

    // Creates the commands for the main window, owned by it, and connects its save and load
    // menu items to them.
    static FormCommands* attach(MainWindow& window, ScratchWindow& scratch);

    void connectActions(QAction* saveAction, QAction* loadAction);

    QString folder() const { return folder_; }
    void setFolder(const QString& folder) { folder_ = folder; }
    QString filePath() const;

    void setDialogs(std::unique_ptr<CommandDialogs> dialogs);

  public slots:
    // "Űrlap mentése"
    void save();
    // "Kitöltött űrlap betöltése"
    void load();

  private:
    std::function<std::vector<QObject*>()> components_;
    cipher::RijndaelCipher& cipher_;
    ScratchWindow& scratch_;
    std::unique_ptr<CommandDialogs> dialogs_;
    QString folder_;
};

}  // namespace app
