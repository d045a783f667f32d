// The preview window on prepared pages of small reports: opening, the toolbar the report's
// buttons leave, zooming, the zoom box, keys and wheel, printing, saving and searching.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWheelEvent>
#include <csignal>
#include <cstring>
#include <memory>

#include <sys/resource.h>

#include "report/draw/canvas.h"
#include "report/engine/report_runner.h"
#include "report/model/memo_view.h"
#include "report/prepared/preview_pages.h"
#include "report/preview/preview.h"
#include "report/preview/preview_form.h"
#include "report/preview/preview_workspace.h"
#include "report/preview/search_dialog.h"
#include "report/preview/show_prepared.h"
#include "report/preview/text_search.h"
#include "tests/support/modal_script.h"
#include "text/cp1250.h"

namespace report {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A report of 'count' A4 pages, one memo on each, prepared.
struct PreparedReport {
    // Builds one page per count, each holding one memo, with 1-based names so page i+1 holds memo
    // i+1. The button mask is set on the report before prepare(true) runs. The memo text is the
    // same "Oldal n" that drawTexts later paints.
    explicit PreparedReport(int count, unsigned buttons = pbPrint | pbZoom) {
        report.previewOptions.buttons = buttons;
        for (int i = 0; i < count; ++i) {
            auto* page = report.create<ReportPage>();
            page->setName("Page" + std::to_string(i + 1));
            auto* memo = page->create<MemoView>();
            memo->setName("Memo" + std::to_string(i + 1));
            memo->memo = {"Oldal " + std::to_string(i + 1)};
        }
        // Any error the engine reports becomes a test failure carrying its text, so a preparation
        // that goes wrong cannot pass unnoticed.
        runner.engine().errorBox = [](const std::string&, const std::string& text) { ADD_FAILURE() << text; };
        EXPECT_TRUE(runner.prepare(true));
    }
    // Members are initialised in declaration order, so report must stay above runner;
    // runner{report} binds to an already constructed report.
    Report report;
    ReportRunner runner{report};
};

// Draws what a page's search finds: "Oldal n" near the top and a name lower down.
void drawTexts(PreviewPages&, int index, Canvas& canvas, double sx, double sy, int x, int y) {
    const auto put = [&](int left, int top, const std::string& text) {
        // Takes one advance per byte of text, each 7 pixels times sx. The cp1250 helper yields one
        // byte per character, so the count matches the characters even for the accented name.
        std::vector<int> advances(text.size(), static_cast<int>(7 * sx));
        canvas.textOut(x + static_cast<int>(left * sx), y + static_cast<int>(top * sy), text, advances,
                       std::nullopt);
    };
    put(100, 50, "Oldal " + std::to_string(index + 1));
    // The find test's expected scroll assumes this line sits 900 units below the page top.
    put(100, 900, index == 1 ? text::cp1250("Kovács Éva") : std::string("Nagy Ödön"));
}

// Each test opens a fresh preview window on a freshly prepared report. Keyboard tests need the
// window active, and the fixture's helpers bring it to that state.
class PreviewWindow : public ::testing::Test {
  protected:
    // Calling open again replaces the report and the form. The painter and error box are installed
    // before show(), so the first paint already uses drawTexts and every error is collected. The
    // text search is reset last, so a hit left by an earlier test cannot leak in; textSearch()
    // hands back shared state that is overwritten here.
    void open(int pages, unsigned buttons = pbPrint | pbZoom, bool maximized = true) {
        prepared = std::make_unique<PreparedReport>(pages, buttons);
        prepared->report.previewOptions.maximized = maximized;
        form = std::make_unique<PreviewForm>();
        form->resize(1000, 800);
        form->configure(prepared->report, prepared->runner.pages());
        form->preview()->setPagePainter(drawTexts);
        form->preview()->setErrorBox([this](QWidget*, const QString& text) { errors.push_back(text); });
        form->show();
        activate();
        textSearch() = TextSearch();
    }
    // Shortcuts reach the window once it is active again (after a modal box, too).
    void activate() {
        // Activation arrives through the event loop. The loop below therefore polls up to 100
        // times until the form is the active window, and only then asserts it.
        form->activateWindow();
        for (int i = 0; i < 100 && QApplication::activeWindow() != form.get(); ++i)
            QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), form.get());
    }
    Preview& preview() { return *form->preview(); }
    QScrollBar& vertical() { return *preview().workspace()->verticalScrollBar(); }
    QWidget* keyTarget() { return preview().workspace(); }
    // Makes the workspace's client area this high.
    void setWorkspaceHeight(int height) {
        for (int i = 0; i < 3; ++i) {
            const int delta = height - preview().workspace()->clientSize().height();
            if (delta == 0) break;
            form->resize(form->width(), form->height() + delta);
            QApplication::processEvents();
        }
        ASSERT_EQ(preview().workspace()->clientSize().height(), height);
    }

    std::unique_ptr<PreparedReport> prepared;
    std::unique_ptr<PreviewForm> form;
    // Holds, in order, every text passed to the preview's error box; the tests expect it to be
    // empty or to hold exactly one entry.
    std::vector<QString> errors;
};

// With the default maximized flag, the window opens maximized on page 1 at 100% zoom, with the
// outline hidden and focus on the workspace.
TEST_F(PreviewWindow, OpensMaximizedAtFullSizeOnPageOne) {
    open(1);
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Előkép"));
    EXPECT_EQ(form->pageStatus()->text(), QString::fromUtf8("1. oldal 1 oldalból"));
    EXPECT_EQ(form->zoomBox()->currentText(), "100%");
    EXPECT_DOUBLE_EQ(preview().zoom(), 1.0);
    EXPECT_FALSE(preview().outline()->isVisible());
    EXPECT_TRUE(preview().workspace()->hasFocus());
    EXPECT_EQ(form->button("Zoom50B")->toolTip(), QString::fromUtf8("Két oldal"));
    EXPECT_EQ(form->button("CancelB")->text(), QString::fromUtf8("Bezár"));
    // shownItems also lists separators and the spacer; button() gives null for those, so only real
    // buttons are checked for an accessible name and tab focus.
    for (const QString& name : form->shownItems()) {
        if (QToolButton* b = form->button(name)) {
            EXPECT_FALSE(b->accessibleName().isEmpty()) << name.toStdString();
            EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus) << name.toStdString();
        }
    }
    EXPECT_EQ(form->zoomBox()->accessibleName(), QString::fromUtf8("Nagyít"));
}

TEST_F(PreviewWindow, ToolbarShowsTheReportsButtonsAndTheirSeparators) {
    struct Case {
        unsigned buttons;
        std::vector<QString> shown;
    };
    // In every case separators appear only next to their own group, and Spacer followed by CancelB
    // always closes the list.
    const std::vector<Case> cases = {
        {pbPrint | pbZoom,
         {"PrintB", "Sep1", "ZoomWholePageB", "ZoomPageWidthB", "Zoom100B", "Zoom50B", "ZoomCB", "Spacer",
          "CancelB"}},
        {pbPrint, {"PrintB", "Spacer", "CancelB"}},
        {pbOutline | pbNavigator,
         {"Sep2", "OutlineB", "Sep5", "FirstB", "PriorB", "PageE", "NextB", "LastB", "Spacer", "CancelB"}},
        {pbTools | pbEdit,
         {"Sep3", "HandToolB", "ZoomToolB", "Sep4", "NewPageB", "DelPageB", "DesignerB", "Spacer",
          "CancelB"}},
    };
    // Each case reopens the window, so the shown items reflect only that case's mask.
    for (const Case& c : cases) {
        open(1, c.buttons);
        const QStringList shown = form->shownItems();
        EXPECT_EQ(std::vector<QString>(shown.begin(), shown.end()), c.shown) << c.buttons;
    }
}

// With a 900-pixel client height, whole-page zoom is (900 - 2*10) / 1123 = 0.7836, which the box
// shows as 78%.
TEST_F(PreviewWindow, WholePageOnA900PixelWorkspace) {
    open(1, pbPrint | pbZoom, false);
    setWorkspaceHeight(900);
    form->button("ZoomWholePageB")->click();
    EXPECT_DOUBLE_EQ(preview().zoom(), 880.0 / 1123);
    EXPECT_EQ(form->zoomBox()->currentText(), "78%");
    form->button("Zoom100B")->click();
    EXPECT_EQ(form->zoomBox()->currentText(), "100%");
}

// The two-page zoom is (client width - 32) / (2 * 794) even with a single page. The lone page is
// centred, so left + right equals the width within one pixel of rounding.
TEST_F(PreviewWindow, TwoPagesWithOnePageStillShowsOneSizedForTwo) {
    open(1, pbPrint | pbZoom, false);
    form->button("Zoom50B")->click();
    const int width = preview().workspace()->clientSize().width();
    EXPECT_DOUBLE_EQ(preview().zoom(), (width - 32.0) / (2 * 794));
    EXPECT_EQ(preview().arrangement().pageCount(), 1);
    const PageRect r = preview().pageRect(0);
    EXPECT_NEAR(r.left + r.right, width, 1) << "the one page is centred";
}

TEST_F(PreviewWindow, ZoomBoxEntries) {
    open(1, pbPrint | pbZoom, false);
    struct Case {
        const char* typed;
        const char* shown;
        double zoom;
    };
    // "1,5%" reads as 0.015 and "10%" as 0.1. Both lie below the 0.25 floor, so they are clamped
    // and shown as 25%.
    const Case cases[] = {
        {"150", "150%", 1.5}, {"150 %", "150%", 1.5}, {"1,5%", "25%", 0.25},
        {"10%", "25%", 0.25}, {"75", "75%", 0.75},
    };
    for (const Case& c : cases) {
        form->zoomBox()->lineEdit()->clear();
        QTest::keyClicks(form->zoomBox()->lineEdit(), QString::fromUtf8(c.typed));
        QTest::keyClick(form->zoomBox()->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(form->zoomBox()->currentText(), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(preview().zoom(), c.zoom) << c.typed;
    }
    // setCurrentIndex does not emit activated, because Qt emits it only for user choices. The
    // signal is therefore emitted by hand; entry 7 selects whole-page mode.
    form->zoomBox()->setCurrentIndex(7);
    emit form->zoomBox()->activated(7);
    EXPECT_EQ(preview().zoomMode(), ZoomMode::zmWholePage);
}

// The modal script closes the error box when it appears, and the QTRY checks wait for that. The
// message quotes the text with its spaces and % removed ("12x"). The typed text stays in the box,
// and the zoom stays at 1.5.
TEST_F(PreviewWindow, ZoomTextThatIsNoNumberIsRefusedAndKept) {
    open(1, pbPrint | pbZoom, false);
    preview().applyZoom(1.5);
    QString shownText;
    ModalScript script({[&](QWidget* box) {
        shownText = static_cast<QMessageBox*>(box)->text();
        box->close();
    }});
    form->zoomBox()->lineEdit()->clear();
    QTest::keyClicks(form->zoomBox()->lineEdit(), "12 x%");
    QTest::keyClick(form->zoomBox()->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(script.finished());
    QTRY_COMPARE(form->zoomBox()->currentText(), QString("12 x%"));
    EXPECT_EQ(shownText, "'12x' is not a valid floating point value");
    EXPECT_DOUBLE_EQ(preview().zoom(), 1.5);
}

// Scroll and page expectations follow from a 600-pixel client area. PageDown and PageUp move half
// of it (300), and Up and Down move 8 pixels. Each wheel event moves 20 pixels whatever its delta,
// downward for negative deltas. End goes to the last page's top less 10 (2276 - 10 = 2266). The
// scroll range stops at 3409 - 600 = 2809, so the last PageDown is clamped there. The page number
// switches a fifth of a page height (224) before a page's top, so scroll 928 is already page 2
// (1143 - 224 = 919).
TEST_F(PreviewWindow, KeysAndWheelNavigateWithOnlyPrintAndZoomButtons) {
    open(3, pbPrint | pbZoom, false);
    setWorkspaceHeight(600);
    struct Step {
        std::function<void()> act;
        int scroll;
        int page;
    };
    const auto key = [this](Qt::Key k) { return [this, k] { QTest::keyClick(keyTarget(), k); }; };
    const auto wheel = [this](int delta) {
        return [this, delta] {
            QWidget* over = form->toolBar();  // anywhere over the window
            QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(over, &event);
        };
    };
    // Page tops 10, 1143, 2276; the range ends at 3409 - 600.
    const std::vector<Step> steps = {
        {key(Qt::Key_End), 2266, 3},
        {key(Qt::Key_Home), 0, 1},
        {key(Qt::Key_PageDown), 300, 1},
        {key(Qt::Key_PageDown), 600, 1},
        {key(Qt::Key_PageDown), 900, 1},
        {key(Qt::Key_PageDown), 1200, 2},
        {key(Qt::Key_PageUp), 900, 1},
        {key(Qt::Key_Down), 908, 1},
        {key(Qt::Key_Down), 916, 1},
        {key(Qt::Key_Up), 908, 1},
        {wheel(-1), 928, 2},
        {wheel(-480), 948, 2},
        {wheel(120), 928, 2},
        {key(Qt::Key_End), 2266, 3},
        {key(Qt::Key_PageDown), 2566, 3},
        {key(Qt::Key_PageDown), 2809, 3},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        EXPECT_EQ(vertical().value(), steps[i].scroll) << "step " << i;
        EXPECT_EQ(preview().pageNumber(), steps[i].page) << "step " << i;
    }
    EXPECT_EQ(form->pageStatus()->text(), QString::fromUtf8("3. oldal 3 oldalból"));
    const int before = preview().workspace()->horizontalScrollBar()->value();
    // At zoom 3 the page is wider than the workspace, so the horizontal bar has room and the arrow
    // keys move it 8 pixels each way.
    preview().applyZoom(3);
    QTest::keyClick(keyTarget(), Qt::Key_Right);
    EXPECT_EQ(preview().workspace()->horizontalScrollBar()->value(), before + 8);
    QTest::keyClick(keyTarget(), Qt::Key_Left);
    EXPECT_EQ(preview().workspace()->horizontalScrollBar()->value(), before);
}

// Dragging moves the content with the pointer. Pressing at y 300 and moving to 200 scrolls down by
// 100, and the cursor shows an open hand before and after.
TEST_F(PreviewWindow, DragScrollsWithThePointer) {
    open(2, pbPrint | pbZoom, false);
    QWidget* viewport = preview().workspace()->viewport();
    EXPECT_EQ(viewport->cursor().shape(), Qt::OpenHandCursor);
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(200, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 200), QPointF(200, 200), QPointF(), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(vertical().value(), 100);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(viewport->cursor().shape(), Qt::OpenHandCursor);
}

// The pointer test records each query. It asks for a pointing hand below y 500 and answers a click
// with a jump to page 2. Each move queries once. A left click with Shift held arrives as button 0
// with shift 1, and with the page's left and top (10 at scroll 0) as the origin.
TEST_F(PreviewWindow, PointerOverObjectsAsksThePages) {
    open(2, pbPrint | pbZoom, false);
    struct Asked {
        int page, x, y;
        bool click;
        int button;
        unsigned shift;
        int ox, oy;
    };
    std::vector<Asked> asked;
    preview().setPointerTest([&](PreviewPages&, int page, int x, int y, bool click, int button,
                                 unsigned shift, double, int ox, int oy) {
        asked.push_back({page, x, y, click, button, shift, ox, oy});
        Preview::PointerAnswer answer;
        if (y > 500) answer.cursor = Qt::PointingHandCursor;
        if (click) answer.goToPage = 2;
        return answer;
    });
    QWidget* viewport = preview().workspace()->viewport();
    const auto move = [viewport](QPoint to) {
        QMouseEvent event(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    move(QPoint(300, 600));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(viewport->cursor().shape(), Qt::PointingHandCursor);
    move(QPoint(300, 200));
    EXPECT_EQ(viewport->cursor().shape(), Qt::OpenHandCursor);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 200));
    ASSERT_FALSE(asked.empty());
    const Asked& click = asked.back();
    EXPECT_TRUE(click.click);
    EXPECT_EQ(click.page, 0);
    EXPECT_EQ(click.button, 0);
    EXPECT_EQ(click.shift, 1u);
    EXPECT_EQ(click.x, 300);
    EXPECT_EQ(click.ox, preview().pageRect(0).left);
    EXPECT_EQ(click.oy, 10);
    EXPECT_EQ(preview().pageNumber(), 2) << "the click led to page 2";
}

TEST_F(PreviewWindow, PaintsGreyAroundWhiteSheetsWithAShadow) {
    open(1, pbPrint | pbZoom, false);
    // An empty painter leaves the sheet white, so the pixel checks below see only the frame, the
    // shadow and the grey workspace.
    preview().setPagePainter({});
    const QImage image = preview().workspace()->viewport()->grab().toImage();
    const PageRect r = preview().pageRect(0);
    EXPECT_EQ(image.pixelColor(r.left - 3, 40), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixelColor(r.left, 40), QColor(Qt::black)) << "left edge";
    EXPECT_EQ(image.pixelColor(r.left + 1, 40), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(r.right - 1, 40), QColor(Qt::black)) << "right edge";
    EXPECT_EQ(image.pixelColor(r.right, 40), QColor(Qt::black)) << "shadow";
    EXPECT_EQ(image.pixelColor(r.right + 1, 40), QColor(0x80, 0x80, 0x80));
    // The shadow column at the right edge is still grey just below the top, so it must start lower
    // than the page.
    EXPECT_EQ(image.pixelColor(r.right, r.top + 1), QColor(0x80, 0x80, 0x80)) << "the shadow starts lower";
    EXPECT_EQ(image.pixelColor(r.left, 5), QColor(0x80, 0x80, 0x80)) << "above the page";
    EXPECT_THAT(preview().workspace()->paintedPages(), ElementsAre(0));
}

// Rendering into a 1x and a 2x image must each call the content painter once. The scale is zoom
// times ratio (1.5 * 2 = 3 at 2x). The visible rectangle and the origin are in device pixels, the
// origin being the page corner less the scroll, times the ratio.
TEST_F(PreviewWindow, PageContentIsDrawnAtTheScreensPixelRatio) {
    open(1, pbPrint | pbZoom, false);
    preview().applyZoom(1.5);
    struct Call {
        int index;
        double scale;
        QPoint origin;
        QRect visible;
    };
    std::vector<Call> calls;
    preview().workspace()->setContentPainter(
        [&](QPainter&, PreviewPages&, int index, double scale, QPoint origin, const QRect& visible) {
            calls.push_back({index, scale, origin, visible});
        });
    const QSize client = preview().workspace()->clientSize();
    for (const qreal ratio : {1.0, 2.0}) {
        calls.clear();
        QImage image(client * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        preview().workspace()->paintArea(painter, QRect(QPoint(0, 0), client), ratio);
        ASSERT_EQ(calls.size(), 1u);
        const PageRect r = preview().pageRect(0);
        EXPECT_DOUBLE_EQ(calls[0].scale, 1.5 * ratio);
        EXPECT_EQ(calls[0].visible, QRect(QPoint(0, 0), client * ratio));
        EXPECT_EQ(calls[0].origin,
                  QPoint(r.left, r.top - preview().workspace()->verticalScrollBar()->value()) * ratio);
    }
}

// With no printers, the Print button shows an error box and never calls the print function, while
// Ctrl+P prints without that check.
TEST_F(PreviewWindow, PrintButtonWithoutPrintersSaysSoAndPrintsNothing) {
    open(1);
    int printed = 0;
    preview().setPrintFunction([&](Report&, PreviewPages&, const Preview::PrintProgress&) { ++printed; });
    form->setHasPrinters([] { return false; });
    QString caption, shownText;
    ModalScript script({[&](QWidget* box) {
        caption = box->windowTitle();
        shownText = static_cast<QMessageBox*>(box)->text();
        box->close();
    }});
    form->button("PrintB")->click();
    EXPECT_EQ(caption, "Hiba");
    EXPECT_EQ(shownText, QString::fromUtf8("Nincs nyomtató telepítve"));
    EXPECT_EQ(printed, 0);
    // Ctrl+P does not ask.
    activate();
    QTest::keyClick(keyTarget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, 1);
}

// The fake print function walks the progress callbacks. started() marks the preview busy, and
// sheet(n) writes n into the message panel. The cancel button requests a stop on the pages' run.
// Once printing returns, the preview is back on page 1, not busy, with the panel hidden.
TEST_F(PreviewWindow, PrintingShowsTheSheetsAndEndsOnPageOne) {
    open(3, pbPrint | pbZoom, false);
    form->setHasPrinters([] { return true; });
    preview().goToPage(3);
    int currentPage = 0;
    bool greyWhilePrinting = false;
    QString panelText;
    preview().setPrintFunction([&](Report&, PreviewPages& pages, const Preview::PrintProgress& progress) {
        currentPage = progress.currentPage;
        progress.started();
        greyWhilePrinting = preview().busy();
        progress.sheet(1);
        progress.sheet(2);
        panelText = preview().messageLabel()->text();
        EXPECT_TRUE(preview().cancelButton()->isVisible());
        preview().cancelButton()->click();
        EXPECT_TRUE(pages.run().stopRequested);
    });
    form->button("PrintB")->click();
    EXPECT_EQ(currentPage, 3);
    EXPECT_TRUE(greyWhilePrinting);
    EXPECT_EQ(panelText, QString::fromUtf8("Oldal nyomtatása 2"));
    EXPECT_EQ(preview().pageNumber(), 1);
    EXPECT_FALSE(preview().busy());
    EXPECT_FALSE(preview().messagePanel()->isVisible());
    EXPECT_EQ(form->pageStatus()->text(), QString::fromUtf8("1. oldal 3 oldalból"));
}

// The file name offered back ends in .txt, yet the file lands under .rpx, so the extension is
// replaced. Its bytes equal the pages' file text.
TEST_F(PreviewWindow, CtrlSWritesThePagesDocumentUnderRpx) {
    open(2);
    QTemporaryDir folder;
    QString filter;
    preview().setAskFileName([&](QWidget*, const QString& f) {
        filter = f;
        return folder.filePath("igazolas.txt");
    });
    QTest::keyClick(keyTarget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(filter, QString::fromUtf8("Előkészített riport (*.rpx)"));
    QFile file(folder.filePath("igazolas.rpx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), prepared->runner.pages().pagesFileText());
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(preview().busy());
}

// Writes fail past 'bytes' while this lives, for root as well; the signal is ignored so
// that the write reports EFBIG.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // While SIGXFSZ is ignored, a write past the limit fails with EFBIG instead of ending the
        // process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit is left as it was, so the destructor may
        // raise the soft limit back.
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    bool ok() const { return ok_; }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool ok_ = false;
};

// A 16-byte limit makes the save fail partway through. The earlier file must keep its contents,
// and the folder listing, hidden files included, must show no other file. The error text names the
// failure and the system's EFBIG message.
TEST_F(PreviewWindow, FailedSaveKeepsTheEarlierFileAndSaysWhyInHungarian) {
    open(1);
    QTemporaryDir folder;
    const QString name = folder.filePath("igazolas.rpx");
    {
        QFile earlier(name);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("korábbi");
    }
    {
        // The limit lives only in this block, so the checks that follow read and compare files
        // without it.
        FileSizeLimit limit(16);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(preview().savePreparedTo(name));
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].toStdString(), HasSubstr("nem sikerült menteni"));
    EXPECT_THAT(errors[0].toStdString(), HasSubstr(std::strerror(EFBIG)));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("korábbi"));
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), ElementsAre("igazolas.rpx"));
    EXPECT_FALSE(preview().busy());
}

// The dialog is filled with the lower-case name and accepted. The hit lands on page index 1, the
// only page drawn with that name, so this search ignores letter case. The view scrolls so the
// hit's bottom sits 20 pixels above the client area's bottom edge.
TEST_F(PreviewWindow, FindScrollsToTheHitAndF3GoesOn) {
    open(3, pbPrint | pbZoom, false);
    setWorkspaceHeight(600);
    ModalScript script({[](QWidget* dialog) {
        auto* search = static_cast<SearchDialog*>(dialog);
        search->textEdit()->setText(QString::fromUtf8("kovács"));
        search->accept();
    }});
    QTest::keyClick(keyTarget(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(script.finished());
    ASSERT_TRUE(textSearch().hit().has_value());
    EXPECT_EQ(textSearch().hit()->page, 1);
    // The hit's bottom (page top 1143 + 900 + 13) less the client height plus 20.
    const int hitBottom = preview().pageRect(1).top + textSearch().hit()->rect.bottom;
    EXPECT_EQ(vertical().value(), hitBottom - 600 + 20);
    EXPECT_EQ(preview().pageNumber(), 2);

    // Not found again: nothing changes, nothing is said.
    activate();
    const int scroll = vertical().value();
    // No further hit exists, so F3 leaves both the scroll and the previous hit unchanged and
    // reports no error.
    QTest::keyClick(keyTarget(), Qt::Key_F3);
    EXPECT_EQ(vertical().value(), scroll);
    EXPECT_EQ(textSearch().hit()->page, 1);
    EXPECT_TRUE(errors.empty());

    // The second argument makes case count. A search started from page 0 finds "Oldal" on page 0,
    // and F3 moves on to page 1; the lower-case form finds nothing.
    textSearch().start("Oldal", true, 0);
    EXPECT_TRUE(preview().findNext());
    EXPECT_EQ(textSearch().hit()->page, 0);
    QTest::keyClick(keyTarget(), Qt::Key_F3);
    EXPECT_EQ(textSearch().hit()->page, 1);
    textSearch().start("oldal", true, 0);
    EXPECT_FALSE(preview().findNext()) << "case counts when asked to";
}

TEST_F(PreviewWindow, EscapeCloses) {
    open(1);
    QTest::keyClick(keyTarget(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

// While a run is in progress, the close button becomes a cancel button. Clicking it requests a
// stop and leaves the window open, and the label returns once running ends.
TEST_F(PreviewWindow, WhileRunningCloseMeansStop) {
    open(1);
    preview().setRunning(true);
    EXPECT_EQ(form->button("CancelB")->text(), QString::fromUtf8("Mégsem"));
    EXPECT_EQ(form->button("CancelB")->accessibleName(), QString::fromUtf8("Mégsem"));
    form->button("CancelB")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(prepared->runner.pages().run().stopRequested);
    preview().setRunning(false);
    EXPECT_EQ(form->button("CancelB")->text(), QString::fromUtf8("Bezár"));
}

// Only http or https, in any letter case, and mailto count as openable. Other schemes and an empty
// URL are refused.
TEST(PreviewLinks, OnlyWebAndMailAddressesOpen) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/a", true},
        {"HTTP://example.org", true},
        {"mailto:hivatal@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://server/share", false},
        {"", false},
    };
    for (const auto& [text, openable] : cases)
        EXPECT_EQ(isOpenableLink(QUrl(QString::fromLatin1(text))), openable) << text;
}

}  // namespace
}  // namespace report
