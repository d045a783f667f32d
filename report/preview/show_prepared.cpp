/*
 * Connects the preview window to the engine's painting, printing and link handling.
 * createPreviewForm installs a page painter, an on-screen content painter, a pointer test and a
 * print function on the form's Preview, plus a printer check on the form, and only then configures
 * it. showPrepared either runs the form modally and deletes it afterwards, or shows it modeless
 * and lets it delete itself when closed. The pointer test turns the engine's hit into a cursor, a
 * page jump or a repaint, and opens links itself, only when their scheme is http, https or mailto.
 */
#include "report/preview/show_prepared.h"

#include <QDesktopServices>
#include <QPainter>
#include <QUrl>

#include "report/draw/page_painter.h"
#include "report/draw/qt/qt_canvas.h"
#include "report/model/report.h"
#include "report/preview/preview.h"
#include "report/preview/preview_form.h"
#include "report/preview/preview_workspace.h"
#include "report/print/print_prepared.h"
#include "report/print/printers.h"
#include "text/qt_text.h"

namespace report {

namespace {

// Passes separate horizontal and vertical scales and the page origin straight to paintPage.
void paintOnCanvas(PreviewPages& pages, int index, Canvas& canvas, double sx, double sy, int x, int y) {
    paintPage(pages, index, canvas, sx, sy, x, y);
}

// The page on the workspace: a canvas on the workspace's painter, in device pixels, that
// skips what lies outside the part being painted.
void paintOnScreen(QPainter& painter, PreviewPages& pages, int index, double scale, QPoint origin,
                   const QRect& visible) {
    QtDevice device;
    // Converted to left, top, right, bottom with exclusive right and bottom edges: (15, 30) sized
    // 50 x 11 gives {15, 30, 65, 41}.
    device.visibleArea = {visible.left(), visible.top(), visible.left() + visible.width(),
                          visible.top() + visible.height()};
    QtCanvas canvas(painter, device);
    paintPage(pages, index, canvas, scale, scale, origin.x(), origin.y());
}

Preview::PointerAnswer askPages(PreviewPages& pages, int page, int x, int y, bool click, int button,
                                unsigned shift, double scale, int ox, int oy) {
    // Both page-jump kinds map to goToPage, and a hand-point cursor maps to Qt's pointing hand.
    const PointerHit hit = objectUnderPointer(pages, page, x, y, click, button, shift, scale, ox, oy);
    Preview::PointerAnswer answer;
    if (hit.cursor == crHandPoint) answer.cursor = Qt::PointingHandCursor;
    if (hit.action == PointerHit::Action::goToPage || hit.action == PointerHit::Action::goToAnchorPage)
        answer.goToPage = hit.page;
    if (hit.action == PointerHit::Action::openUrl) {
        // The link text is converted from CP1250 and opened here rather than passed back in the
        // answer.
        const QUrl url = QUrl::fromUserInput(text::fromCp1250(hit.url));
        if (isOpenableLink(url)) QDesktopServices::openUrl(url);
    }
    answer.repaint = hit.modified;
    return answer;
}

}  // namespace

bool isOpenableLink(const QUrl& url) {
    // The scheme is lowercased first, so "HTTPS" passes; an invalid URL or any other scheme is
    // refused.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

PreviewForm* createPreviewForm(Report& report, PreviewPages& pages, QWidget* parent) {
    auto* form = new PreviewForm(parent);
    Preview& preview = *form->preview();
    preview.setPagePainter(paintOnCanvas);
    preview.workspace()->setContentPainter(paintOnScreen);
    preview.setPointerTest(askPages);
    // The lambda captures the form so printing dialogs are parented to it; the progress callbacks
    // are forwarded as print hooks.
    preview.setPrintFunction([form](Report& r, PreviewPages& p, const Preview::PrintProgress& progress) {
        PrintPreparedHooks hooks;
        hooks.currentPage = progress.currentPage;
        hooks.onPrintStarting = progress.started;
        hooks.onPagePrint = progress.sheet;
        hooks.dialogParent = form;
        printPrepared(r, p, hooks);
    });
    form->setHasPrinters([] { return Printers::instance().hasRealPrinters(); });
    // Configuring comes last, after every hook is installed, because it shows page 1.
    form->configure(report, pages);
    return form;
}

void showPrepared(Report& report, PreviewPages& pages, QWidget* parent) {
    PreviewForm* form = createPreviewForm(report, pages, parent);
    if (report.previewOptions.modal) {
        form->setWindowModality(Qt::ApplicationModal);
        // exec blocks until the window closes, so the form can be deleted right after it.
        form->exec();
        delete form;
        return;
    }
    // A modeless form returns at once and deletes itself on close.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

}  // namespace report
