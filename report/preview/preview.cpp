/*
 * Implements the Preview widget: a hidden outline tree and a scrolling workspace in a splitter,
 * plus a floating message panel with a cancel button. init attaches a report and its PreviewPages.
 * After that, the page sizes feed a PageArrangement, the zoom and page number drive the scroll
 * bars, and scrolling updates the page number. Printing and saving set busy_ through lockPreview
 * or savePreparedTo and show the panel; unlockPreview then returns to page 1 and refits the zoom.
 * Text search goes through textSearch() and repaints pages with pagePainter_.
 */
#include "report/preview/preview.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <exception>

#include "report/draw/canvas.h"
#include "report/prepared/preview_pages.h"
#include "report/preview/prepared_file.h"
#include "report/preview/preview_icons.h"
#include "report/preview/preview_texts.h"
#include "report/preview/preview_workspace.h"
#include "report/preview/search_dialog.h"
#include "report/preview/text_search.h"
#include "report/print/window_texts.h"
#include "text/file_write.h"
#include "text/qt_text.h"

namespace report {

namespace {

// The message panel is kept at a fixed size, placed centred across the widget and a third of the
// way down.
constexpr int kPanelWidth = 260;
constexpr int kPanelHeight = 75;
constexpr int kOutlineWidth = 120;

// Default for askFileName_, which savePrepared calls for the target name. An empty result means
// the dialog was cancelled.
QString defaultAskFileName(QWidget* parent, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
}

// Default for errorBox_, used to report failed prints and saves.
void defaultErrorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, textOf(QStringLiteral("mbError")), text, QMessageBox::Ok, parent);
    box.setAccessibleName(textOf(QStringLiteral("mbError")));
    box.exec();
}

}  // namespace

Preview::Preview(QWidget* parent) : QWidget(parent) {
    registerPreviewTexts();
    setObjectName(QStringLiteral("Preview"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("Splitter"));
    layout->addWidget(splitter_);

    outline_ = new QTreeWidget(splitter_);
    outline_->setObjectName(QStringLiteral("OutlineTree"));
    outline_->setHeaderHidden(true);
    outline_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outline_->setAccessibleName(QStringLiteral("Körvonal"));
    outline_->resize(kOutlineWidth, outline_->height());
    outline_->hide();

    workspace_ = new PreviewWorkspace(*this);
    splitter_->addWidget(workspace_);
    splitter_->setStretchFactor(1, 1);
    // Focus goes to the workspace, so its key presses are taken through the event filter installed
    // below.
    setFocusProxy(workspace_);

    messagePanel_ = new QFrame(this);
    messagePanel_->setObjectName(QStringLiteral("MessagePanel"));
    static_cast<QFrame*>(messagePanel_)->setFrameShape(QFrame::Panel);
    static_cast<QFrame*>(messagePanel_)->setFrameShadow(QFrame::Raised);
    messagePanel_->setAutoFillBackground(true);
    messagePanel_->setFixedSize(kPanelWidth, kPanelHeight);
    messageLabel_ = new QLabel(messagePanel_);
    messageLabel_->setObjectName(QStringLiteral("MessageL"));
    messageLabel_->setAlignment(Qt::AlignCenter);
    messageLabel_->setGeometry(0, 12, kPanelWidth, 24);
    cancelButton_ = new QPushButton(textOf(QStringLiteral("clCancel")), messagePanel_);
    cancelButton_->setObjectName(QStringLiteral("CancelPrintB"));
    cancelButton_->setAccessibleName(textOf(QStringLiteral("clCancel")));
    cancelButton_->setGeometry(92, 44, 75, 25);
    // The run stores the stop request; print clears it first, and the processEvents call in the
    // progress callback lets this click be handled during a print.
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        if (pages_ != nullptr) pages_->run().stopRequested = true;
    });
    messagePanel_->hide();
    cancelButton_->hide();

    connect(workspace_->verticalScrollBar(), &QScrollBar::valueChanged, this, &Preview::onVerticalScroll);
    workspace_->installEventFilter(this);

    askFileName_ = defaultAskFileName;
    errorBox_ = defaultErrorBox;
}

Preview::~Preview() = default;

// Search results from earlier pages are forgotten first. The page list must be rebuilt before
// fitZoom, which reads the current page's size. goToPage runs last, so it clamps against the new
// scroll ranges.
void Preview::init(Report& report, PreviewPages& pages) {
    report_ = &report;
    pages_ = &pages;
    textSearch().forgetPages();
    rebuildPageList();
    fitZoom();
    goToPage(1);
}

int Preview::pageCount() const {
    return pages_ != nullptr ? pages_->pageCount() : 0;
}

void Preview::setTool(Tool tool) {
    tool_ = tool;
    workspace_->viewport()->setCursor(tool == Tool::Zoom ? zoomCursor() : QCursor(Qt::OpenHandCursor));
}

// Emits runningChanged only when the value actually changes.
void Preview::setRunning(bool running) {
    if (running_ == running) return;
    running_ = running;
    emit runningChanged(running);
}

PageRect Preview::pageRect(int index) const {
    return arrangement_.rect(index, zoom_, workspace_->clientSize().width());
}

// The zoom is held to [0.25, 100], so 500 becomes 100. Leaving the two-page mode needs the page
// list rebuilt with one page per row. fitZoom with zmDefault keeps the zoom but updates the scroll
// ranges and repaints.
void Preview::applyZoom(double zoom) {
    zoom_ = clampZoom(zoom);
    if (zoomMode_ == ZoomMode::zmManyPages) {
        zoomMode_ = ZoomMode::zmDefault;
        rebuildPageList();
    }
    zoomMode_ = ZoomMode::zmDefault;
    fitZoom();
}

void Preview::applyZoomMode(ZoomMode mode) {
    zoomMode_ = mode;
    rebuildPageList();
    fitZoom();
}

// pageCount is 0 without pages, so pages_ is only dereferenced once init has set it. Only
// zmManyPages puts two pages in a row.
void Preview::rebuildPageList() {
    std::vector<PageSize> sizes;
    const int count = pageCount();
    sizes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto [width, height] = pages_->pageExtent(i);
        sizes.push_back({width, height});
    }
    arrangement_.rebuild(sizes, zoomMode_ == ZoomMode::zmManyPages ? 2 : 1);
}

// Does nothing while busy or when there are no pages. Otherwise it fits the current page, updates
// the scroll ranges, repaints and emits zoomChanged.
void Preview::fitZoom() {
    if (busy_ || pageCount() == 0) return;
    const QSize client = workspace_->clientSize();
    zoom_ = report::fitZoom(zoomMode_, zoom_, arrangement_.size(pageNumber_ - 1), client.width(),
                            client.height());
    updateScrollRanges();
    workspace_->viewport()->update();
    emit zoomChanged(zoom_);
}

void Preview::updateScrollRanges() {
    const QSize client = workspace_->clientSize();
    // Shrinking a range can move the scroll value. The flag stops onVerticalScroll from treating
    // that move as the user choosing a page.
    settingScroll_ = true;
    QScrollBar* horizontal = workspace_->horizontalScrollBar();
    QScrollBar* vertical = workspace_->verticalScrollBar();
    horizontal->setRange(0, std::max(0, arrangement_.scrollWidth(zoom_) - client.width()));
    vertical->setRange(0, std::max(0, arrangement_.scrollHeight(zoom_, client.width()) - client.height()));
    settingScroll_ = false;
}

// The page is clamped to [1, count]; with no pages it becomes 1. The view scrolls 10 pixels above
// the page top, so page 2 at zoom 1 (top 1143) scrolls to 1133, and page 1 to 0.
void Preview::goToPage(int page) {
    const int count = pageCount();
    if (page > count) page = count;
    if (page < 1) page = 1;
    pageNumber_ = page;
    settingScroll_ = true;
    QScrollBar* vertical = workspace_->verticalScrollBar();
    vertical->setValue(std::clamp(pageRect(page - 1).top - 10, vertical->minimum(), vertical->maximum()));
    settingScroll_ = false;
    emit pageChanged(pageNumber_);
}

void Preview::onVerticalScroll(int position) {
    if (settingScroll_ || pageCount() == 0) return;
    // pageAt counts a page as current once a fifth of its height is in reach, and returns it
    // 0-based.
    const int page = arrangement_.pageAt(position, zoom_, true) + 1;
    if (page == pageNumber_) return;
    pageNumber_ = page;
    emit pageChanged(pageNumber_);
}

void Preview::scrollBy(int dx, int dy) {
    QScrollBar* horizontal = workspace_->horizontalScrollBar();
    QScrollBar* vertical = workspace_->verticalScrollBar();
    if (dx != 0) horizontal->setValue(horizontal->value() + dx);
    if (dy != 0) vertical->setValue(vertical->value() + dy);
}

// Key presses with Ctrl or Alt pass through unhandled. Home and End jump to the first and last
// page rather than scrolling.
bool Preview::handleKey(const QKeyEvent& event) {
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
    switch (event.key()) {
        case Qt::Key_PageUp:
            scrollBy(0, -kPageStep);
            return true;
        case Qt::Key_PageDown:
            scrollBy(0, kPageStep);
            return true;
        case Qt::Key_Up:
            scrollBy(0, -kLineStep);
            return true;
        case Qt::Key_Down:
            scrollBy(0, kLineStep);
            return true;
        case Qt::Key_Left:
            scrollBy(-kLineStep, 0);
            return true;
        case Qt::Key_Right:
            scrollBy(kLineStep, 0);
            return true;
        case Qt::Key_Home:
            goToPage(1);
            return true;
        case Qt::Key_End:
            goToPage(pageCount());
            return true;
        default:
            return false;
    }
}

void Preview::keyPressEvent(QKeyEvent* event) {
    if (handleKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool Preview::eventFilter(QObject* watched, QEvent* event) {
    // The workspace has the focus; its keys go through the preview's table.
    if (watched == workspace_ && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        // QWidget::keyPressEvent ignores keys it does not handle, so those stay unaccepted and the
        // workspace still receives them.
        return event->isAccepted();
    }
    return QWidget::eventFilter(watched, event);
}

void Preview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel is only re-centred while it shows; showMessagePanel positions it again each time
    // it is shown.
    if (messagePanel_->isVisible())
        messagePanel_->move((width() - kPanelWidth) / 2, (height() - kPanelHeight) / 3);
}

void Preview::showMessagePanel(const QString& text, bool withCancel) {
    messageLabel_->setText(text);
    messagePanel_->move((width() - kPanelWidth) / 2, (height() - kPanelHeight) / 3);
    cancelButton_->setVisible(withCancel);
    messagePanel_->show();
    messagePanel_->raise();
    // repaint paints at once, so the text appears even though the print or save that follows runs
    // before control returns to the event loop.
    messagePanel_->repaint();
}

void Preview::hidePanel() {
    messagePanel_->hide();
    cancelButton_->hide();
}

void Preview::lockPreview() {
    // busy_ makes fitZoom do nothing until unlockPreview clears it.
    busy_ = true;
    workspace_->viewport()->repaint();
}

void Preview::unlockPreview() {
    hidePanel();
    busy_ = false;
    // The page number returns to 1 without a goToPage; fitZoom then updates the ranges and
    // pageChanged reports the new page.
    pageNumber_ = 1;
    fitZoom();
    workspace_->viewport()->repaint();
    emit pageChanged(pageNumber_);
}

// Needs a print_ callback and attached pages, and does nothing during a run. The stop request is
// cleared so that an earlier cancel does not end this print.
void Preview::print() {
    if (running_ || pages_ == nullptr || report_ == nullptr || !print_) return;
    pages_->run().stopRequested = false;
    PrintProgress progress;
    progress.currentPage = pageNumber_;
    progress.started = [this] { lockPreview(); };
    progress.sheet = [this](int page) {
        showMessagePanel(textOf(QStringLiteral("clPrinting")) + u' ' + QString::number(page), true);
        QApplication::processEvents();
    };
    try {
        print_(*report_, *pages_, progress);
    } catch (const std::exception& e) {
        unlockPreview();
        // The preview is unlocked before the error box opens, so the panel is hidden behind it.
        // The exception text is read as CP1250.
        errorBox_(window(), text::fromCp1250(e.what()));
        return;
    }
    unlockPreview();
}

void Preview::savePrepared() {
    if (running_ || pages_ == nullptr) return;
    const QString name =
        askFileName_(window(), textOf(QStringLiteral("clRPXfiles")) + QStringLiteral(" (*.rpx)"));
    if (name.isEmpty()) return;
    workspace_->viewport()->repaint();
    // The chosen name always gets the ".rpx" extension, which replaces any other.
    savePreparedTo(withRpxExtension(name));
}

// Any exception from building the file text, such as a ReportError, ends up in reason like a
// failed write. The preview is unlocked before the error box, and the return value reports whether
// the file was written.
bool Preview::savePreparedTo(const QString& fileName) {
    busy_ = true;
    showMessagePanel(textOf(QStringLiteral("clSaving")));
    workspace_->viewport()->repaint();
    QString reason;
    bool saved = false;
    try {
        saved = text::writeFileAtomically(fileName, pages_->pagesFileText(), reason);
    } catch (const std::exception& e) {
        reason = text::fromCp1250(e.what());
    }
    unlockPreview();
    if (!saved) errorBox_(window(), savingFailedText(fileName, reason));
    return saved;
}

bool Preview::searchStarted() const {
    return textSearch().started();
}

void Preview::findText() {
    if (pages_ == nullptr) return;
    SearchDialog dialog(window());
    dialog.setText(text::fromCp1250(textSearch().text()));
    if (dialog.exec() != QDialog::Accepted) return;
    // The search runs on CP1250 text. It starts at page index 0 or at the current page.
    textSearch().start(text::toCp1250(dialog.text()), dialog.caseSensitive(),
                       dialog.fromStart() ? 0 : pageNumber_ - 1);
    findNext();
}

bool Preview::findNext() {
    // A search needs attached pages, a started search and a page painter to redraw pages for it.
    if (pages_ == nullptr || !textSearch().started() || !pagePainter_) return false;
    const auto hit = textSearch().next(pages_, pageCount(), [this](int page, Canvas& canvas) {
        pagePainter_(*pages_, page, canvas, 1, 1, 0, 0);
    });
    if (!hit) return false;
    scrollToHit();
    workspace_->viewport()->update();
    return true;
}

void Preview::scrollToHit() {
    const auto hit = textSearch().hit();
    if (!hit) return;
    const PageRect page = pageRect(hit->page);
    const QSize client = workspace_->clientSize();
    // Hit coordinates are in unscaled page pixels; they are scaled by the zoom and placed relative
    // to the page's workspace rectangle.
    const int top = page.top + static_cast<int>(std::lround(hit->rect.top * zoom_));
    const int bottom = page.top + static_cast<int>(std::lround(hit->rect.bottom * zoom_));
    const int left = page.left + static_cast<int>(std::lround(hit->rect.left * zoom_));
    const int right = page.left + static_cast<int>(std::lround(hit->rect.right * zoom_));
    QScrollBar* vertical = workspace_->verticalScrollBar();
    QScrollBar* horizontal = workspace_->horizontalScrollBar();
    // The view scrolls only when the hit is not fully visible, and then brings its bottom 20
    // pixels inside: a bottom of 1500 in a 600-high client gives 920.
    if (top < vertical->value() || bottom > vertical->value() + client.height())
        vertical->setValue(bottom - client.height() + 20);
    if (left < horizontal->value() || right > horizontal->value() + client.width())
        horizontal->setValue(right - client.width() + 20);
}

}  // namespace report
