// The "Nyomtatás" command: makes the document identifier, hands it to the template's
// barcode, prepares the certificate with the window's fields answering its bracketed names,
// and shows the prepared page in the preview, from which the clerk prints.
#pragma once

#include <QDate>
#include <QObject>
#include <functional>

class QWidget;

namespace report {
class PreviewPages;
class Report;
}  // namespace report

namespace app {

class MainWindow;

class PrintCommand : public QObject {
    Q_OBJECT
  public:
    // Shows the prepared pages and returns when the preview has closed.
    using ShowPrepared = std::function<void(report::Report&, report::PreviewPages&, QWidget* parent)>;

    explicit PrintCommand(MainWindow& window);

    // Creates the command for the window, owned by it, connects the "Nyomtatás" menu item
    // and makes the window answer the template's names.
    static PrintCommand* attach(MainWindow& window);

    // Tests show the preview their own way; the program opens the preview window.
    void setShowPrepared(ShowPrepared show) { show_ = std::move(show); }
    // The day "datum" prints; today unless a test says otherwise.
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }

    // Makes the report's variable callback answer from the window's fields.
    void connectVariables();

  public slots:
    // "Nyomtatás"; false when the preparation failed (the engine has said why).
    bool run();

  private:
    bool print();

    MainWindow& window_;
    ShowPrepared show_;
    std::function<QDate()> today_;
};

}  // namespace app
