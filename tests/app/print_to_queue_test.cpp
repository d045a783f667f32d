// The whole way from the main window to a real print queue: the clerk fills the form,
// chooses "Nyomtatás", prints from the preview through the print dialog to the private
// print server's PDF queue (see print_server.h), and closes the preview. The document the
// program handed to the queue must hold every value, accented letters included. Without
// the print server (not root, scheduler or queue driver missing) the test is skipped.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "app/main_window.h"
#include "app/print_command.h"
#include "report/draw/qt/qt_canvas.h"
#include "report/preview/preview_form.h"
#include "report/print/print_dialog.h"
#include "report/print/printer.h"
#include "report/print/printers.h"
#include "tests/report/print/certificate_check.h"
#include "tests/support/modal_script.h"
#include "tests/support/print_server.h"

namespace app {
namespace {

using report::testing::PrintServer;

// Shared fixture for the suite: one PrintServer is started before the first test and deleted after
// the last. start() returns an empty string on success, or the reason the server cannot run, and
// that reason is kept in whyNot_ for every test. The printer list is reset after the server starts
// and again before it is deleted, so each list built by Printers::instance() between those points
// is built while the server runs.
class PrintToQueue : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        report::installQtLayoutCanvas();
        server_ = new PrintServer;
        whyNot_ = new QString(server_->start());
        report::Printers::reset();
    }
    static void TearDownTestSuite() {
        report::Printers::reset();
        delete server_;
        delete whyNot_;
    }
    void SetUp() override {
        // Every test is skipped with the server's own reason whenever start() reported one, so no
        // test ever talks to a server that is not running.
        if (!whyNot_->isEmpty()) GTEST_SKIP() << whyNot_->toStdString();
    }
    // Looks up the server's queue by name in the global printer list. Because dynamic_cast is
    // applied to a reference, it throws std::bad_cast rather than returning null if that entry is
    // not a report::Printer.
    static report::Printer& queue() {
        report::Printers& list = report::Printers::instance();
        return dynamic_cast<report::Printer&>(list.at(list.indexOfName(QLatin1String(PrintServer::queue))));
    }
    static PrintServer* server_;
    static QString* whyNot_;
};

PrintServer* PrintToQueue::server_ = nullptr;
QString* PrintToQueue::whyNot_ = nullptr;

TEST_F(PrintToQueue, FilledFormReachesTheQueue) {
    MainWindow window;
    PrintCommand* command = PrintCommand::attach(window);
    // Pins "today" to a fixed day, so the date the program prints is known in advance; the check
    // near the end formats the same day in the locale's short format.
    command->setToday([] { return QDate(2026, 3, 7); });
    // Each control name is paired with the UTF-8 text typed into it, and every value is later
    // searched for in the text of the PDF that reached the queue.
    const struct {
        const char* control;
        const char* value;
    } fields[] = {
        {"Edit1", "Hűvösvölgyi Fűtőmű Kft."},
        {"Edit2", "1021 Budapest, Hűvösvölgyi út 5."},
        {"Edit3", "Szőke Ödön"},
        {"Edit4", "fűtésszerelő"},
        {"Edit5", "2012. 09. 01."},
        {"NumEdit1", "312 500"},
        {"NumEdit2", "15 000"},
        {"Edit6", "Kőrösi Réka"},
        {"Edit7", "1021 Budapest, Bűvös utca 3."},
        {"Edit8", "Fűzfa Erzsébet"},
        {"Edit9", "Győr"},
        {"Edit10", "1979. 11. 23."},
    };
    for (const auto& f : fields) {
        auto* edit = qobject_cast<QLineEdit*>(window.findComponent(QString::fromLatin1(f.control)));
        // A missing control stops the test here, before a null pointer could be used.
        ASSERT_NE(edit, nullptr) << f.control;
        edit->setText(QString::fromUtf8(f.value));
    }
    queue().fileName.clear();
    // The queue's last job id before printing; the new job must have a larger id.
    const int before = queue().lastJobId();

    // Each handler receives the next modal dialog in the order it opens: first the preview, then
    // the print dialog that the preview's print button opens. finished() reports whether every
    // handler ran.
    ModalScript script({
        [](QWidget* dialog) {
            auto* preview = qobject_cast<report::PreviewForm*>(dialog);
            ASSERT_NE(preview, nullptr);
            // The print button prints before it returns; then the clerk closes the preview.
            QTimer::singleShot(0, preview, [preview] {
                preview->button(QStringLiteral("PrintB"))->click();
                preview->close();
            });
        },
        [](QWidget* dialog) {
            // If the wrong dialog appears, the test records a failure and closes the dialog, so
            // its modal loop ends and the test cannot hang.
            if (qobject_cast<report::PrintDialog*>(dialog) == nullptr) {
                ADD_FAILURE() << "expected the print dialog, got " << dialog->windowTitle().toStdString();
                dialog->close();
                return;
            }
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("PrintersCB"));
            // findText returns -1 when the queue is not among the listed printers, and that index
            // clears the selection.
            printers->setCurrentIndex(printers->findText(QLatin1String(PrintServer::queue)));
            // The OK click is queued, so it runs after this handler returns, inside the print
            // dialog's own loop.
            QMetaObject::invokeMethod(dialog->findChild<QPushButton*>(QStringLiteral("OkB")), "click",
                                      Qt::QueuedConnection);
        },
    });
    // trigger() returns only after the whole chain has finished and the preview is closed, so the
    // checks below see the finished job.
    window.printAction()->trigger();
    EXPECT_TRUE(script.finished());

    const int job = queue().lastJobId();
    ASSERT_GT(job, before) << "nothing reached the queue";
    // Waits until the server has finished with the job before reading the file that was submitted
    // to it.
    ASSERT_TRUE(server_->waitForJob(job));
    const QString submitted = server_->submittedFile(job);
    // The whole form must fit on exactly one page.
    EXPECT_EQ(report::testing::pdfInfoField(submitted, QStringLiteral("Pages")), QStringLiteral("1"));
    const QString text = report::testing::pdfText(submitted);
    for (const auto& f : fields)
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.value))) << f.control << " " << f.value;
    // Checks that one value appears together with the fixed text printed in front of it.
    EXPECT_TRUE(text.contains(QStringLiteral("leánykori neve: Kőrösi Réka")));
    EXPECT_TRUE(text.contains(QLocale().toString(QDate(2026, 3, 7), QLocale::ShortFormat)));
    ASSERT_FALSE(window.lastDocumentId().isEmpty());
    // The id of the last document the window produced must appear in parentheses in the printed
    // text.
    EXPECT_TRUE(text.contains('(' + window.lastDocumentId() + ')'));
}

}  // namespace
}  // namespace app
