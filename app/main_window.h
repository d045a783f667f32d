// The form's main window: the labelled fields of form VA0602 in two sections, the menu bar
// of the four commands, vertical scrolling by the mouse wheel and the heading colours that
// follow the keyboard focus from one section to the other.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringView>
#include <vector>

class QAction;
class QFrame;
class QMenuBar;
class QScrollArea;

namespace controls {
class CaptionBar;
}

namespace app {

class CipherComponent;
class ReportComponent;

// The first of 'components' whose object name equals 'name' when the letters A to Z are
// compared without regard to case (other letters must match exactly); nullptr when none
// does or when 'name' is empty.
QObject* findComponentByName(const std::vector<QObject*>& components, QStringView name);

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Size of the window as designed; it is resized to the desktop's work area when shown.
    static constexpr QSize kDesignSize{811, 627};
    // Size of the scrolled contents: up to the right and bottom edges of the outer panel,
    // so the window scrolls only when a control would be hidden.
    static constexpr QSize kContentsSize{777, 553};
    // Pixels scrolled per wheel event, whatever the desktop's wheel setting.
    static constexpr int kWheelStep = 20;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Every component in component order: the controls, the menu bar and its items, and the
    // non-visual Report1, BarCodeObject1 and Rijndael1. The saved form is written in this order.
    const std::vector<QObject*>& components() const { return components_; }
    // See findComponentByName.
    QObject* findComponent(QStringView name) const;

    // The commands of the menu; print, save and load do nothing until a command is connected.
    QAction* printAction() const { return printAction_; }
    QAction* saveAction() const { return saveAction_; }
    QAction* loadAction() const { return loadAction_; }
    // Ends the program at once, without a question.
    QAction* exitAction() const { return exitAction_; }

    CipherComponent* cipherComponent() const { return cipher_; }
    // Report1 holds the certificate template; BarCodeObject1 only makes the barcode kind
    // known to the report engine and has no role of its own.
    ReportComponent* reportComponent() const { return report_; }
    QObject* barCodeComponent() const { return barCode_; }

    QScrollArea* scrollArea() const { return scrollArea_; }

    // The document identifier of the last print; empty until the first one.
    const QString& lastDocumentId() const { return lastDocumentId_; }
    void setLastDocumentId(const QString& id) { lastDocumentId_ = id; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void createControls(QWidget* contents);
    void createMenu();
    void enterMenuByKeyboard(QWidget* from);
    void setUpScrolling();
    void onFocusChanged(QWidget* old, QWidget* now);
    void returnFocusFromMenu();
    void setActiveSection(int section);

    std::vector<QObject*> components_;
    QScrollArea* scrollArea_ = nullptr;
    QFrame* employerPanel_ = nullptr;
    QFrame* employeePanel_ = nullptr;
    controls::CaptionBar* employerCaption_ = nullptr;
    controls::CaptionBar* employeeCaption_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    // The field that had the focus when the menu bar took it for the keyboard.
    QPointer<QWidget> fieldBeforeMenu_;
    QAction* printAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* loadAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    ReportComponent* report_ = nullptr;
    QObject* barCode_ = nullptr;
    CipherComponent* cipher_ = nullptr;
    QString lastDocumentId_;
    bool shownOnce_ = false;
};

}  // namespace app
