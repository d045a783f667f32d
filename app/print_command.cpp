/*
 * Runs the certificate print from the menu. When the income field NumEdit1 has text, run computes
 * a document identifier from processor data and that text, stores it on the window and writes it
 * into the template's BarCode1. It then prepares the report and hands the pages to the show
 * function. The report's value callback answers each name it asks through certificateValue, from
 * the current field texts, today's short date and the last identifier, converted to Windows-1250.
 * Exceptions thrown while printing are caught and shown in a message box.
 */
#include "app/print_command.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <exception>

#include "app/certificate_values.h"
#include "app/document_id.h"
#include "app/main_window.h"
#include "app/report_component.h"
#include "report/model/bar_code_view.h"
#include "report/preview/show_prepared.h"
#include "text/cp1250.h"
#include "text/qt_text.h"

namespace app {

// show_ and today_ start as the real preview and the current date; the setters replace them.
PrintCommand::PrintCommand(MainWindow& window)
    : QObject(&window),
      window_(window),
      show_(report::showPrepared),
      today_([] { return QDate::currentDate(); }) {}

// The command is a child of the window, so the window deletes it; callers need not keep the
// pointer.
PrintCommand* PrintCommand::attach(MainWindow& window) {
    auto* command = new PrintCommand(window);
    command->connectVariables();
    connect(window.printAction(), &QAction::triggered, command, &PrintCommand::run);
    return command;
}

void PrintCommand::connectVariables() {
    window_.reportComponent()->report().onGetValue = [this](const std::string& name, report::Value& value) {
        // Reads the field each time a name is asked, so the report sees what is typed at that
        // moment; a missing or non-edit control gives an empty text.
        const FieldText fieldText = [this](const char* control) {
            auto* edit = qobject_cast<QLineEdit*>(window_.findComponent(QString::fromLatin1(control)));
            return edit != nullptr ? edit->text() : QString();
        };
        const auto answer =
            certificateValue(name, fieldText, shortDate(today_(), QLocale()), window_.lastDocumentId());
        // When certificateValue has no answer, value is left as the engine passed it.
        if (answer) value = text::toCp1250(*answer);
    };
}

bool PrintCommand::run() {
    // A failure ends the command with its message, as every command's does; the preview's
    // own errors are shown inside it.
    try {
        return print();
    } catch (const std::exception& e) {
        showReportErrorBox(text::cp1250("Hiba"), e.what());
        return false;
    }
}

bool PrintCommand::print() {
    ReportComponent& component = *window_.reportComponent();
    auto* income = qobject_cast<QLineEdit*>(window_.findComponent(u"NumEdit1"));
    const QString shown = income != nullptr ? income->text() : QString();
    // With an empty or missing income field, the identifier from the previous print stays on the
    // window and the barcode keeps its text.
    if (!shown.isEmpty()) {
        const std::string id = documentId(processorString(processorRegisters()), text::toCp1250(shown));
        window_.setLastDocumentId(text::fromCp1250(id));
        // The template always has its barcode; it carries the identifier, unseen.
        if (auto* barcode = dynamic_cast<report::BarCodeView*>(component.report().findByName("BarCode1")))
            barcode->text = id;
    }
    // A failed preparation returns before the preview, so nothing is shown.
    if (!component.runner().prepare(true)) return false;
    show_(component.report(), component.runner().pages(), &window_);
    return true;
}

}  // namespace app
