// The "Nyomtatás" command on the real main window: the identifier, the barcode's text, the
// prepared certificate's values, and the preview it opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "app/document_id.h"
#include "app/main_window.h"
#include "app/print_command.h"
#include "app/report_component.h"
#include "report/draw/qt/qt_canvas.h"
#include "report/model/bar_code_view.h"
#include "report/model/memo_view.h"
#include "report/prepared/preview_pages.h"
#include "report/preview/preview.h"
#include "report/preview/preview_form.h"
#include "report/preview/show_prepared.h"
#include "tests/support/modal_script.h"
#include "text/cp1250.h"

namespace app {
namespace {

using ::testing::HasSubstr;

// Builds a real main window and attaches the print command, with a fixed date and the preview
// replaced by a recorder. The recorder counts each showing and keeps the first page's memo texts.
class PrintCommandTest : public ::testing::Test {
  protected:
    // The Qt layout canvas is installed once for the suite, before any test prepares a report.
    static void SetUpTestSuite() { report::installQtLayoutCanvas(); }
    PrintCommandTest() {
        command = PrintCommand::attach(window);
        // A fixed date makes the printed date in Memo8 predictable.
        command->setToday([] { return QDate(2026, 3, 7); });
        // The prepared page's memo texts, as the preview would show them.
        command->setShowPrepared([this](report::Report&, report::PreviewPages& pages, QWidget*) {
            ++shown;
            memos.clear();
            // Only page 0 is built. Each memo's lines are joined with a newline after each one,
            // converted with text::utf8, and stored under the memo's name. The map is cleared on
            // every showing.
            if (report::ReportPage* page = pages.buildPage(0)) {
                for (report::Component* object : page->allObjects())
                    if (auto* memo = dynamic_cast<report::MemoView*>(object)) {
                        std::string text;
                        for (const std::string& line : memo->memo) text += line + "\n";
                        memos[memo->name()] = text::utf8(text);
                    }
            }
        });
    }
    void set(const char* control, const char* utf8) {
        qobject_cast<QLineEdit*>(window.findComponent(QString::fromLatin1(control)))
            ->setText(QString::fromUtf8(utf8));
    }
    std::string barcodeText() {
        auto* barcode =
            dynamic_cast<report::BarCodeView*>(window.reportComponent()->report().findByName("BarCode1"));
        // "?" is returned when BarCode1 is missing or has another type, so the comparison fails
        // visibly.
        return barcode != nullptr ? barcode->text : std::string("?");
    }

    MainWindow window;
    PrintCommand* command = nullptr;
    int shown = 0;
    std::map<std::string, std::string> memos;
};

TEST_F(PrintCommandTest, FreshFormPrintsAnIdentifierEndingIn60) {
    window.printAction()->trigger();
    ASSERT_EQ(shown, 1);
    const std::string id = window.lastDocumentId().toStdString();
    const std::string processor = processorString(processorRegisters());
    // A fresh form's identifier is the last six characters of the processor string followed by
    // "60".
    EXPECT_EQ(id, processor.substr(processor.size() - 6) + "60");
    EXPECT_EQ(barcodeText(), id);
    // Memo177 shows the identifier in parentheses.
    EXPECT_EQ(memos["Memo177"], "(" + id + ")\n");
}

TEST_F(PrintCommandTest, FieldsReachTheCertificate) {
    set("Edit1", "Zirtahalmi Vízmű Kft.");
    set("Edit3", "Kovács János");
    set("Edit8", "Szabó Mária");
    set("Edit9", "Győr");
    set("Edit10", "1980. 05. 06.");
    set("Edit7", "Zirtahalom, Fő utca 1.");
    set("Edit5", "2001. 02. 03.");
    set("Edit4", "könyvelő");
    set("NumEdit1", "185 000");
    window.printAction()->trigger();
    ASSERT_EQ(shown, 1);
    const std::string& body = memos["Memo3"];
    EXPECT_THAT(body, HasSubstr("<u><b>Zirtahalmi Vízmű Kft.</b></u>"));
    // No maiden name: nothing between the name and the comma.
    EXPECT_THAT(
        body, HasSubstr("<b>Kovács János</b>, anyja neve: <b>Szabó Mária</b>; születési hely: <b>Győr</b>"));
    EXPECT_THAT(body, HasSubstr("<b>185 000</b> Ft."));
    EXPECT_EQ(memos["Memo8"],
              QString(QLocale().toString(QDate(2026, 3, 7), QLocale::ShortFormat)).toStdString() + "\n");
    // The identifier's last three characters depend on the values entered.
    EXPECT_EQ(window.lastDocumentId().right(3), "17F");

    set("Edit6", "Kiss Éva");
    // With Edit6 filled in, the body adds its clause between the name and the mother's name.
    window.printAction()->trigger();
    EXPECT_THAT(memos["Memo3"],
                HasSubstr("<b>Kovács János</b>, leánykori neve: <b>Kiss Éva</b>, anyja neve:"));
}

TEST_F(PrintCommandTest, SameIncomeSameIdentifierAndAnEmptyIncomeKeepsTheLastOne) {
    set("NumEdit1", "815 000");
    // Printing twice with the same income gives the same identifier.
    window.printAction()->trigger();
    const QString first = window.lastDocumentId();
    window.printAction()->trigger();
    EXPECT_EQ(window.lastDocumentId(), first);
    EXPECT_EQ(first.right(3), "186");
    set("NumEdit1", "");
    // An empty income keeps the previous identifier, but the preview is still shown, so the count
    // reaches 3.
    window.printAction()->trigger();
    EXPECT_EQ(window.lastDocumentId(), first);
    EXPECT_EQ(shown, 3);
}

TEST_F(PrintCommandTest, TheRealPreviewOpensMaximizedAtFullSize) {
    // The real showPrepared is used here. The modal script handles the preview dialog it opens.
    command->setShowPrepared(report::showPrepared);
    QString status, zoom;
    bool maximized = false;
    // The script reads the page status, the zoom text and the maximized state, then closes the
    // form so that trigger can return.
    ModalScript script({[&](QWidget* dialog) {
        auto* form = qobject_cast<report::PreviewForm*>(dialog);
        ASSERT_NE(form, nullptr);
        status = form->pageStatus()->text();
        zoom = form->zoomBox()->currentText();
        maximized = form->windowState() & Qt::WindowMaximized;
        form->close();
    }});
    window.printAction()->trigger();
    // Checks that the script's callback actually ran.
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(status, QString::fromUtf8("1. oldal 1 oldalból"));
    EXPECT_EQ(zoom, "100%");
    EXPECT_TRUE(maximized);
}

}  // namespace
}  // namespace app
