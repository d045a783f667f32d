// The print dialog driven through its controls, and printing to a file while the system
// has no printer (only the virtual one). The print service is pointed at a socket where
// nothing listens.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "report/draw/qt/qt_canvas.h"
#include "report/model/report_error.h"
#include "report/print/print_dialog.h"
#include "report/print/print_prepared.h"
#include "report/print/printers.h"
#include "tests/report/print/certificate_check.h"
#include "tests/report/print/file_dialog_answer.h"
#include "tests/report/print/prepared_report.h"
#include "tests/support/modal_script.h"

namespace report {
namespace {

using testing::PreparedReport;

// The fixture points the print service at a socket in a temporary directory where nothing listens,
// so the printer list holds only the virtual printer; the directory is static so it lives for the
// whole suite.
class NoPrintService : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static QTemporaryDir dir;
        const QByteArray socket = (dir.path() + QStringLiteral("/none.sock")).toUtf8();
        // Both the environment variable and cupsSetServer are set, the latter for later CUPS calls
        // made in this process.
        qputenv("CUPS_SERVER", socket);
        cupsSetServer(socket.constData());
        // The printer list is reset after the server is changed so that it is rebuilt against the
        // empty server.
        Printers::reset();
        installQtLayoutCanvas();
    }
    // Reset again so later suites do not keep this list.
    static void TearDownTestSuite() { Printers::reset(); }
    // Clears the virtual printer's file name so that one test's output file does not carry over
    // into the next.
    void SetUp() override { Printers::instance().at(0).fileName.clear(); }

    template <class W>
    static W* child(QWidget* dialog, const char* name) {
        // A missing child records a failure but still returns null; the text loop skips it, while
        // other callers dereference it.
        W* w = dialog->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

QString text(QWidget* w) {
    // QGroupBox is tried first, then any button, then a label, else the window title.
    if (auto* b = qobject_cast<QGroupBox*>(w)) return b->title();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return w->windowTitle();
}

TEST_F(NoPrintService, OnlyTheVirtualPrinter) {
    Printers& p = Printers::instance();
    EXPECT_FALSE(p.hasRealPrinters());
    ASSERT_EQ(p.names(), QStringList{QStringLiteral("Virtuális")});
    EXPECT_EQ(p.currentIndex(), 0);
    // Name lookup ignores case, the accented letter included; an unknown name gives -1.
    EXPECT_EQ(p.indexOfName(QStringLiteral("VIRTUÁLIS")), 0);
    EXPECT_EQ(p.indexOfName(QStringLiteral("Default")), -1);
    EXPECT_TRUE(p.current()->initialized);
}

TEST_F(NoPrintService, HungarianTextsAndPlaces) {
    PrintDialog dialog;
    dialog.show();
    const struct {
        const char* name;
        const char* text;
        QRect place;  // empty: not checked
    } cases[] = {
        {"PrintDialog", "Nyomtat", {}},
        {"Label12", "Nyomtató  ", {4, 4, 469, 97}},
        {"PropButton", "Tulajdonságok...", {336, 20, 95, 22}},
        {"TypeL", "Típus:", {}},
        {"TypeL1", "Virtuális", {}},
        {"WhereL", "Hol:", {}},
        {"FileCB", "Fájlba nyomtat", {}},
        {"ReverseCB", "Fordított sorrendben", {}},
        {"Label1", "Oldalak ", {4, 104, 261, 117}},
        {"AllRB", "Mind", {}},
        {"CurPageRB", "Jelenlegi oldal", {}},
        {"PageNumbersRB", "Oldalak:", {}},
        {"DescrL",
         "Adjon meg oldalszámokat vagy tartományokat, vesszővel elválasztva. Például 1,3,5-12",
         {8, 82, 249, 29}},
        {"Label2", "Másolatok", {272, 104, 201, 117}},
        {"CopiesL", "Másolatok száma", {}},
        {"CollateL", "Gyűjt", {136, 60, 61, 41}},
        {"PrintL", "Nyomtat", {}},
        {"OkB", "OK", {318, 232, 75, 25}},
        {"CancelB", "Mégsem", {398, 232, 75, 25}},
    };
    for (const auto& c : cases) {
        // The dialog itself is listed under its object name and checked by its window title.
        QWidget* w = std::string(c.name) == "PrintDialog" ? &dialog : child<QWidget>(&dialog, c.name);
        if (!w) continue;
        EXPECT_EQ(text(w), QString::fromUtf8(c.text)) << c.name;
        if (!c.place.isEmpty()) {
            EXPECT_EQ(w->geometry(), c.place) << c.name;
        }
    }
    EXPECT_EQ(dialog.size(), QSize(477, 263));
    auto* pagesCB = child<QComboBox>(&dialog, "PrintPagesCB");
    ASSERT_EQ(pagesCB->count(), 3);
    EXPECT_EQ(pagesCB->itemText(1), QStringLiteral("Páratlan oldalak"));
    EXPECT_EQ(pagesCB->currentIndex(), 0);
    // geometry().right() is the last pixel column, so right() + 1 is the edge, and the combo box
    // starts 11 pixels after PrintL.
    EXPECT_EQ(pagesCB->x(), child<QLabel>(&dialog, "PrintL")->geometry().right() + 1 + 11);
    EXPECT_EQ(child<QLabel>(&dialog, "TypeL")->geometry().right() + 1, 48);
    EXPECT_TRUE(child<QRadioButton>(&dialog, "AllRB")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&dialog, "FileCB")->isChecked());
    EXPECT_EQ(child<QComboBox>(&dialog, "PrintersCB")->currentText(), QStringLiteral("Virtuális"));
}

TEST_F(NoPrintService, ControlsWorkTogether) {
    PrintDialog dialog;
    dialog.setCopies(99);
    dialog.show();
    // Makes the dialog the active window so that focus moves inside it show up in hasFocus().
    QApplication::setActiveWindow(&dialog);
    auto* pageRB = child<QRadioButton>(&dialog, "PageNumbersRB");
    auto* pageE = child<QLineEdit>(&dialog, "PageNumbersE");
    QTest::mouseClick(pageRB, Qt::LeftButton);
    EXPECT_TRUE(pageE->hasFocus());
    // Checking AllRB and then moving focus back into the page field checks PageNumbersRB again.
    child<QRadioButton>(&dialog, "AllRB")->setChecked(true);
    child<QLineEdit>(&dialog, "CopiesE")->setFocus();
    pageE->setFocus();
    EXPECT_TRUE(pageRB->isChecked());

    auto* copiesE = child<QLineEdit>(&dialog, "CopiesE");
    auto* up = child<QToolButton>(&dialog, "UpDown1Up");
    // Copies start at 99, so the first click gives 100 and the second leaves it there.
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(copiesE->text(), QStringLiteral("100"));  // the arrows stop at 100
    copiesE->setText(QStringLiteral("1"));
    QTest::keyClick(copiesE, Qt::Key_Down);
    EXPECT_EQ(copiesE->text(), QStringLiteral("1"));  // and at 1
    copiesE->setText(QStringLiteral("250"));          // typing is not limited
    EXPECT_EQ(dialog.copiesText(), QStringLiteral("250"));

    auto* collate = child<QCheckBox>(&dialog, "CollateCB");
    const bool before = collate->isChecked();
    // Clicking the label toggles the check box beside it.
    QTest::mouseClick(child<QLabel>(&dialog, "CollateL"), Qt::LeftButton);
    EXPECT_NE(collate->isChecked(), before);
}

// Answers the print dialog through its controls, then the file dialog.
std::deque<std::function<void(QWidget*)>> answers(const QString& fileName, const QString& pages,
                                                  const QString& copies, bool collate, bool toFile) {
    // Each step gets one modal window in turn: first the print dialog, then, when printing to a
    // file, the file dialog.
    std::deque<std::function<void(QWidget*)>> steps;
    steps.push_back([=](QWidget* d) {
        d->findChild<QCheckBox*>(QStringLiteral("FileCB"))->setChecked(toFile);
        // An empty page text leaves the All choice as it is.
        if (!pages.isEmpty()) {
            d->findChild<QLineEdit*>(QStringLiteral("PageNumbersE"))->setText(pages);
            QTest::mouseClick(d->findChild<QRadioButton*>(QStringLiteral("PageNumbersRB")), Qt::LeftButton);
        }
        d->findChild<QLineEdit*>(QStringLiteral("CopiesE"))->setText(copies);
        d->findChild<QCheckBox*>(QStringLiteral("CollateCB"))->setChecked(collate);
        // Clicked once this step has returned: the file dialog it opens is the next step.
        QMetaObject::invokeMethod(d->findChild<QPushButton*>(QStringLiteral("OkB")), "click",
                                  Qt::QueuedConnection);
    });
    if (toFile) {
        steps.push_back([=](QWidget* d) {
            auto* files = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->windowTitle(), QStringLiteral("Print To File"));
            EXPECT_EQ(files->nameFilters(), QStringList{QStringLiteral("Printer files (*.prn)")});
            // An empty file name cancels the file dialog, which the caller expects to cancel the
            // print.
            if (fileName.isEmpty()) {
                files->reject();
            } else {
                testing::answerFileDialog(files, fileName);
            }
        });
    }
    return steps;
}

// Gives -1 when pdfinfo prints no Pages line, e.g. when the file is missing.
int pdfPages(const QString& file) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished();
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    }
    return -1;
}

TEST_F(NoPrintService, PrintToFileWithoutAPrinter) {
    QTemporaryDir dir;
    const struct {
        const char* pages;
        const char* copies;
        bool collate;
        int sheets;
    } cases[] = {
        {"", "1", true, 3},
        {"2-3", "2", false, 4},  // no device makes copies: each sheet twice
        {"2-3", "2", true, 4},
        {"3", "0", true, 1},
    };
    // Sheets are pages times copies: 3 pages once give 3, pages 2-3 twice give 4 whether collated
    // or not, and 0 copies still give one sheet of page 3.
    for (const auto& c : cases) {
        PreparedReport r(3);
        const QString chosen = dir.filePath(QStringLiteral("bizonyitvany.pdf"));
        // The chosen name ends in .pdf, but the job writes to the same name with .prn, while the
        // content is still a PDF that pdfinfo reads.
        const QString written = dir.filePath(QStringLiteral("bizonyitvany.prn"));
        // Removed first so that pdfPages reads only this case's output.
        QFile::remove(written);
        ModalScript script(answers(chosen, c.pages, c.copies, c.collate, true));
        int started = 0;
        PrintPreparedHooks hooks;
        hooks.onPrintStarting = [&] { ++started; };
        EXPECT_EQ(printPrepared(r.report, r.pages(), hooks), JobResult::Printed) << c.pages;
        EXPECT_TRUE(script.finished());
        // The start hook runs once per job, however many copies are asked for.
        EXPECT_EQ(started, 1);
        EXPECT_EQ(Printers::instance().current()->fileName, written);
        EXPECT_EQ(pdfPages(written), c.sheets) << c.pages << " x" << c.copies;
    }
}

TEST_F(NoPrintService, CurrentPageAndOddOrEvenPagesReverse) {
    const struct {
        const char* button;
        int printPages;  // index in "Nyomtat"
        bool reverse;
        std::vector<int> printed;
    } cases[] = {
        {"CurPageRB", 0, false, {3}},  // the preview shows page 3
        {"AllRB", 2, true, {4, 2}},    // even pages, last first
        {"AllRB", 1, false, {1, 3}},   // odd pages
    };
    // With the preview on page 3, the current page prints only 3; even pages reversed give 4 then
    // 2; odd pages give 1 and 3.
    for (const auto& c : cases) {
        PreparedReport r(4);
        QTemporaryDir dir;
        ModalScript script(
            {[&](QWidget* d) {
                 d->findChild<QCheckBox*>(QStringLiteral("FileCB"))->setChecked(true);
                 d->findChild<QRadioButton*>(QLatin1String(c.button))->setChecked(true);
                 d->findChild<QComboBox*>(QStringLiteral("PrintPagesCB"))->setCurrentIndex(c.printPages);
                 d->findChild<QCheckBox*>(QStringLiteral("ReverseCB"))->setChecked(c.reverse);
                 QMetaObject::invokeMethod(d->findChild<QPushButton*>(QStringLiteral("OkB")), "click",
                                           Qt::QueuedConnection);
             },
             [&](QWidget* d) { testing::answerFileDialog(d, dir.filePath(QStringLiteral("o"))); }});
        std::vector<int> printed;
        PrintPreparedHooks hooks;
        hooks.currentPage = 3;
        // Records each page number in the order the pages are printed.
        hooks.onPagePrint = [&](int n) { printed.push_back(n); };
        EXPECT_EQ(printPrepared(r.report, r.pages(), hooks), JobResult::Printed) << c.button;
        EXPECT_EQ(printed, c.printed) << c.button << " " << c.printPages;
    }
}

TEST_F(NoPrintService, CertificateToAFileWithoutAPrinter) {
    // The virtual printer keeps 5 mm on every side: the page must still land where the
    // template puts it on the sheet.
    Report report;
    ReportRunner runner(report);
    testing::prepareCertificate(runner);
    QTemporaryDir dir;
    ModalScript script(
        answers(dir.filePath(QStringLiteral("igazolás.pdf")), {}, QStringLiteral("1"), true, true));
    ASSERT_EQ(printPrepared(report, runner.pages()), JobResult::Printed);
    // The .prn file that the chosen .pdf name became is checked, with device pixels of 600 dpi.
    EXPECT_EQ(
        testing::checkCertificatePdf(dir.filePath(QStringLiteral("igazolás.prn")), report, 600).toStdString(),
        "");
}

TEST_F(NoPrintService, NothingPrintedWhenCancelledOrWithoutPrinter) {
    PreparedReport r(2);
    {  // the file dialog cancelled: the print is cancelled
        ModalScript script(answers(QString(), {}, QStringLiteral("1"), true, true));
        EXPECT_EQ(printPrepared(r.report, r.pages()), JobResult::NothingPrinted);
        EXPECT_TRUE(script.finished());
    }
    {  // to the device: there is none, and the user is told so
        QString shown;
        // Not to a file, so no file dialog follows the print dialog; the next modal window is the
        // message box, whose label is read before it is closed.
        std::deque<std::function<void(QWidget*)>> steps = answers({}, {}, QStringLiteral("1"), true, false);
        steps.push_back([&](QWidget* box) {
            shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            box->close();
        });
        ModalScript script(steps);
        EXPECT_EQ(printPrepared(r.report, r.pages()), JobResult::NothingPrinted);
        EXPECT_EQ(shown, QStringLiteral("Nincs nyomtató telepítve"));
    }
    {  // copies that are no integer
        ModalScript script(answers({}, {}, QStringLiteral("két"), true, false));
        try {
            printPrepared(r.report, r.pages());
            ADD_FAILURE() << "accepted";
        } catch (const ReportError& e) {
            // The message quotes the copies text in code page 1250, where é is the single byte
            // shown.
            EXPECT_STREQ(e.what(), "'k\xe9t' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace report
