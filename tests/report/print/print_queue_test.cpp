// Printing on a real print queue: a private print server (see print_server.h) with a PDF
// queue. These tests need the scheduler and the queue driver installed and run as root;
// without them they are skipped with the reason.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "report/draw/qt/qt_canvas.h"
#include "report/print/print_prepared.h"
#include "report/print/printer.h"
#include "report/print/printers.h"
#include "tests/report/print/certificate_check.h"
#include "tests/report/print/file_dialog_answer.h"
#include "tests/report/print/prepared_report.h"
#include "tests/support/modal_script.h"
#include "tests/support/print_server.h"

namespace report {
namespace {

using testing::PreparedReport;
using testing::PrintServer;

// Runs the real print path against a private print server and a PDF queue, started once for the
// suite. The tests cover the printer list and paper setup, submitted and queue-made PDFs,
// refusals, a deleted queue, raw bytes, and dialog-driven certificate prints. PrivatePrintServer
// keeps the reason start() gives; each test skips when that reason is non-empty and clears the
// shared queue printer's file name first. pdfinfo and field read page counts and sizes from the
// pdfinfo tool's output. answers scripts the print dialog through its controls, and ModalScript
// hands each modal box or dialog to the next given step.
QString pdfinfo(const QString& file) {
    // waitForFinished uses QProcess's default 30-second limit. If pdfinfo is missing or fails, the
    // output is empty and every field lookup then returns an empty string.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns the text after the first "name:" line, trimmed, so "Pages:          2" gives "2". A name
// found on no line gives an empty string.
QString field(const QString& info, const QString& name) {
    for (const QString& line : info.split('\n')) {
        if (line.startsWith(name + ':')) return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

class PrivatePrintServer : public ::testing::Test {
  protected:
    // The server starts once for the whole suite. start() returns an empty string on success, or
    // the reason it cannot run, which SetUp reports when it skips.
    static void SetUpTestSuite() {
        installQtLayoutCanvas();
        // Both objects live on the heap behind statics, so they outlive each test;
        // TearDownTestSuite deletes them.
        server_ = new PrintServer;
        whyNot_ = new QString(server_->start());
        Printers::reset();
    }
    static void TearDownTestSuite() {
        Printers::reset();
        delete server_;
        delete whyNot_;
    }
    void SetUp() override {
        if (!whyNot_->isEmpty()) GTEST_SKIP() << whyNot_->toStdString();
        // CertificateToAFile and RawBytesReachTheQueueUnchanged leave a file name on this shared
        // Printer. Clearing it sends each test's job to the queue again.
        printer().fileName.clear();
    }
    static Printer& printer() {
        Printers& list = Printers::instance();
        // The entry is found by the queue's name and must be a Printer; a dynamic_cast to a
        // reference throws std::bad_cast otherwise.
        return dynamic_cast<Printer&>(list.at(list.indexOfName(QLatin1String(PrintServer::queue))));
    }
    static PrintServer* server_;
    static QString* whyNot_;
};

PrintServer* PrivatePrintServer::server_ = nullptr;
QString* PrivatePrintServer::whyNot_ = nullptr;

TEST_F(PrivatePrintServer, TheQueueIsTheCurrentPrinter) {
    Printers& list = Printers::instance();
    EXPECT_TRUE(list.hasRealPrinters());
    ASSERT_EQ(list.indexOfName(QStringLiteral("va_pdf")), 0);
    EXPECT_EQ(list.currentIndex(), 0);
    Printer& p = printer();
    EXPECT_TRUE(p.initialized);
    EXPECT_EQ(p.port, QStringLiteral("Földszint, 12-es szoba"));
    EXPECT_GT(p.dpiX, 0);
    // The custom paper 256 heads the paper list and bin 7 the bin list, and A4 (code 9) must be
    // among the queue's papers.
    EXPECT_EQ(p.papers.front().code, 256);
    EXPECT_EQ(p.bins.front().code, 7);
    EXPECT_NE(std::find_if(p.papers.begin(), p.papers.end(), [](const PaperItem& i) { return i.code == 9; }),
              p.papers.end());
    const struct {
        int code;
        bool landscape;
        double width, height;
    } cases[] = {{9, false, 210, 297}, {9, true, 297, 210}, {11, false, 148, 210}, {256, false, 100, 150}};
    for (const auto& c : cases) {
        // Each request is checked within half a millimetre, since the size comes back from the
        // queue's own papers. Code 256 takes the asked 100 × 150 mm.
        p.setViewPaper(c.code, c.landscape, c.width, c.height);
        EXPECT_NEAR(p.paperWidth, c.width, 0.5) << c.code;
        EXPECT_NEAR(p.paperHeight, c.height, 0.5) << c.code;
        EXPECT_EQ(p.paper, c.code);
        // The queue prints to the edge.
        EXPECT_NEAR(p.leftMargin + p.topMargin + p.rightMargin + p.bottomMargin, 0, 0.5);
    }
}

TEST_F(PrivatePrintServer, SheetsGoThroughTheQueue) {
    PreparedReport r(3);
    // With the dialog off, printOptions.pageNumbers is used as given: "2-3" of three pages must
    // yield a two-page job.
    r.report.printOptions.showDialog = false;
    r.report.printOptions.pageNumbers = "2-3";
    ASSERT_EQ(printPrepared(r.report, r.pages()), JobResult::Printed);
    const int job = printer().lastJobId();
    ASSERT_GT(job, 0);
    // Both the file the program submitted and the PDF the queue wrote are checked: two pages, in a
    // size pdfinfo names A4.
    ASSERT_TRUE(server_->waitForJob(job));
    const QString submitted = pdfinfo(server_->submittedFile(job));
    EXPECT_EQ(field(submitted, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(field(submitted, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
    ASSERT_FALSE(server_->outputFiles().isEmpty());
    const QString printed = pdfinfo(server_->outputFiles().back());
    EXPECT_EQ(field(printed, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(field(printed, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
}

TEST_F(PrivatePrintServer, RefusedJobsAreReportedNotPrinted) {
    PreparedReport r(1);
    r.report.printOptions.showDialog = false;
    // Each case puts the queue into a refusing state with one command and restores it with the
    // other.
    const struct {
        const char* refuse;
        const char* allow;
        const char* reason;
    } cases[] = {
        {"cupsreject", "cupsaccept", "a nyomtató nem fogad nyomtatási feladatot"},
        {"cupsdisable", "cupsenable", nullptr},  // a stopped queue still takes jobs: not a failure
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server_->run(QLatin1String(c.refuse), {QLatin1String(PrintServer::queue)}));
        QString shown;
        // The step gets the next modal widget and reads the label QMessageBox names
        // qt_msgbox_label. Closing the box lets printPrepared return.
        ModalScript script({[&](QWidget* box) {
            shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            box->close();
        }});
        const JobResult result = printPrepared(r.report, r.pages());
        // The queue is restored before any check, so a failed expectation does not leave it
        // refusing for the next case or test.
        server_->run(QLatin1String(c.allow), {QLatin1String(PrintServer::queue)});
        // With a reason, the queue refuses the job: nothing is printed, and the box shows the
        // queue name and that reason. Without one, the queue is only disabled, still accepts the
        // job, and no box appears.
        if (c.reason) {
            EXPECT_EQ(result, JobResult::NothingPrinted);
            EXPECT_EQ(shown, QStringLiteral("A(z) „VA_PDF” nyomtatón a nyomtatás nem sikerült: ") +
                                 QString::fromUtf8(c.reason));
        } else {
            EXPECT_EQ(result, JobResult::Printed);
            EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
        }
    }
}

TEST_F(PrivatePrintServer, AQueueThatStopsTakingJobsDuringTheJobIsReported) {
    PreparedReport r(2);
    r.report.printOptions.showDialog = false;
    QString shown;
    ModalScript script({[&](QWidget* box) {
        shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        box->close();
    }});
    PrintPreparedHooks hooks;
    // The painter runs while sheets are being painted, so the queue starts refusing after the job
    // has begun on the program's side.
    hooks.painter = [&](PreviewPages&, int, CustomPrinter&, const SheetPlacement&) {
        server_->run(QStringLiteral("cupsreject"), {QLatin1String(PrintServer::queue)});
    };
    const int before = printer().lastJobId();
    const JobResult result = printPrepared(r.report, r.pages(), hooks);
    server_->run(QStringLiteral("cupsaccept"), {QLatin1String(PrintServer::queue)});
    EXPECT_EQ(result, JobResult::NothingPrinted);
    // No new job id may appear, printing must be reset, and the box must say the job did not
    // start, with further text in parentheses.
    EXPECT_EQ(printer().lastJobId(), before);
    EXPECT_FALSE(printer().printing);
    EXPECT_TRUE(
        shown.startsWith(QStringLiteral("A(z) „VA_PDF” nyomtatón a nyomtatás nem sikerült: a nyomtatási "
                                        "feladat nem indult el (")))
        << shown.toStdString();
}

TEST_F(PrivatePrintServer, AQueueThatIsGoneIsReported) {
    // A second queue is created and enabled (-E), so that a Printer can read its settings while
    // the queue exists.
    ASSERT_TRUE(
        server_->run(QStringLiteral("lpadmin"),
                     {QStringLiteral("-p"), QStringLiteral("VA_GONE"), QStringLiteral("-v"),
                      QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                      QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-E")}));
    Printer gone(QStringLiteral("VA_GONE"), QString());
    // Settings are read before the queue is deleted, so initialized is true and the failure under
    // test can only come from beginJob.
    gone.readSettings();
    ASSERT_TRUE(gone.initialized);
    ASSERT_TRUE(server_->run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("VA_GONE")}));
    try {
        gone.beginJob();
        ADD_FAILURE() << "a job started on a deleted queue";
    } catch (const PrinterError& e) {
        EXPECT_TRUE(e.text().startsWith(
            QStringLiteral("A(z) „VA_GONE” nyomtatón a nyomtatás nem sikerült: a nyomtató "
                           "nem érhető el")))
            << e.text().toStdString();
    }
    EXPECT_FALSE(gone.printing);
}

TEST_F(PrivatePrintServer, RawBytesReachTheQueueUnchanged) {
    // The length, 26, is given explicitly, so the embedded zero byte and everything after it stay
    // in the array.
    const QByteArray bytes("%!PS\n% \xF5\xFB raw\n\x1B\x00 showpage\n", 26);
    Printer& p = printer();
    p.title = QStringLiteral("nyers");
    p.beginRawJob();
    // Two writes, split at byte 10, must arrive as one unbroken stream.
    p.writeRaw(bytes.left(10));
    p.writeRaw(bytes.mid(10));
    p.endRawJob();
    EXPECT_FALSE(p.printing);
    const int job = p.lastJobId();
    ASSERT_GT(job, 0);
    // Only the submitted copy is compared, so the wait's result is not asserted.
    server_->waitForJob(job);  // the queue driver may fail on such bytes; what it got is kept
    QFile kept(server_->submittedFile(job));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytes);

    QTemporaryDir dir;  // and to a file: the same bytes
    // Setting fileName sends the same raw calls to a file; SetUp clears it again before the next
    // test.
    p.fileName = dir.filePath(QStringLiteral("nyers.prn"));
    p.beginRawJob();
    p.writeRaw(bytes);
    p.endRawJob();
    QFile file(p.fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

// The dialog answered through its controls: the queue chosen, the given page text and
// copies, and print to file with a file name when one is given.
std::deque<std::function<void(QWidget*)>> answers(const QString& fileName) {
    // The first step fills the print dialog, finding each control by its object name.
    std::deque<std::function<void(QWidget*)>> steps;
    steps.push_back([=](QWidget* d) {
        auto* printers = d->findChild<QComboBox*>(QStringLiteral("PrintersCB"));
        // The queue is chosen by its visible text in the printer combo box.
        printers->setCurrentIndex(printers->findText(QLatin1String(PrintServer::queue)));
        d->findChild<QCheckBox*>(QStringLiteral("FileCB"))->setChecked(!fileName.isEmpty());
        d->findChild<QLineEdit*>(QStringLiteral("PageNumbersE"))->setText(QStringLiteral("1-"));
        d->findChild<QRadioButton*>(QStringLiteral("PageNumbersRB"))->setChecked(true);
        d->findChild<QLineEdit*>(QStringLiteral("CopiesE"))->setText(QStringLiteral("1"));
        // The click is queued, so it runs from the dialog's event loop after this step returns. A
        // file dialog it opens is then the next modal widget, handled by the second step.
        QMetaObject::invokeMethod(d->findChild<QPushButton*>(QStringLiteral("OkB")), "click",
                                  Qt::QueuedConnection);
    });
    // Only printing to a file opens the file dialog, so the second step exists only then.
    if (!fileName.isEmpty()) {
        steps.push_back([=](QWidget* d) {
            auto* files = qobject_cast<QFileDialog*>(d);
            // ASSERT_NE returns from this void lambda, leaving the file dialog unanswered when the
            // widget is not a QFileDialog.
            ASSERT_NE(files, nullptr);
            testing::answerFileDialog(files, fileName);
        });
    }
    return steps;
}

TEST_F(PrivatePrintServer, CertificateThroughTheQueue) {
    Report report;
    ReportRunner runner(report);
    testing::prepareCertificate(runner);
    ASSERT_EQ(runner.pages().pageCount(), 1);
    // An empty file name picks the queue with file output off.
    ModalScript script(answers({}));
    ASSERT_EQ(printPrepared(report, runner.pages()), JobResult::Printed);
    const int job = printer().lastJobId();
    ASSERT_TRUE(server_->waitForJob(job));
    // What the program submitted keeps its text layer; the queue's own PDF keeps the page.
    EXPECT_EQ(testing::checkCertificatePdf(server_->submittedFile(job), report, printer().dpiY).toStdString(),
              "");
    ASSERT_FALSE(server_->outputFiles().isEmpty());
    const QString printed = server_->outputFiles().back();
    EXPECT_EQ(testing::pdfInfoField(printed, QStringLiteral("Pages")), QStringLiteral("1"));
    // 595 is the width in points of an A4 page, which pdfinfo lists first in the page size.
    EXPECT_TRUE(
        testing::pdfInfoField(printed, QStringLiteral("Page size")).startsWith(QStringLiteral("595")));
}

TEST_F(PrivatePrintServer, CertificateToAFile) {
    Report report;
    ReportRunner runner(report);
    testing::prepareCertificate(runner);
    QTemporaryDir dir;
    // The name is given without an extension. The expected file has ".prn" added, and the printer
    // must keep that full path in fileName.
    ModalScript script(answers(dir.filePath(QStringLiteral("igazolás"))));
    ASSERT_EQ(printPrepared(report, runner.pages()), JobResult::Printed);
    const QString file = dir.filePath(QStringLiteral("igazolás.prn"));
    EXPECT_EQ(printer().fileName, file);
    EXPECT_EQ(testing::checkCertificatePdf(file, report, printer().dpiY).toStdString(), "");
}

}  // namespace
}  // namespace report
