/*
 * A dialog that puts a Preview between a toolbar and a status bar and drives it from buttons, the
 * zoom box, the page field and shortcuts. Each toolbar item is kept under its object name in
 * items_, in creation order in order_, and most carry a "buttonBit" property that applyButtons
 * matches against a report's button mask. configure must run once the report and its prepared
 * pages exist: it applies the report's preview options and only then calls Preview::init.
 * Preview's signals keep the page status, the zoom text and the close button's caption up to date.
 * While the preview is running, closing requests a stop or is refused, and an application-wide
 * filter installed while the dialog is shown turns wheel turns into fixed scroll steps.
 */
#include "report/preview/preview_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "report/model/report.h"
#include "report/prepared/preview_pages.h"
#include "report/preview/page_layout.h"
#include "report/preview/preview.h"
#include "report/preview/preview_icons.h"
#include "report/preview/preview_texts.h"
#include "report/print/window_texts.h"
#include "text/qt_text.h"

namespace report {

namespace {

// Fixed pixel widths of the page status label, the message status label and the gap before the
// close button.
constexpr int kPageStatusWidth = 150;
constexpr int kMessageStatusWidth = 50;
constexpr int kSpacerWidth = 50;

// True when Qt lists at least one printer name.
bool anyPrinter() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

}  // namespace

PreviewForm::PreviewForm(QWidget* parent) : QDialog(parent) {
    registerPreviewTexts();
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setGeometry(185, 107, 741, 584);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setAccessibleName(QStringLiteral("Eszköztár"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setMovable(false);
    toolBar_->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(toolBar_);

    preview_ = new Preview(this);
    layout->addWidget(preview_, 1);

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);
    pageStatus_ = new QLabel(statusBar_);
    pageStatus_->setObjectName(QStringLiteral("PageStatus"));
    pageStatus_->setFixedWidth(kPageStatusWidth);
    pageStatus_->setAccessibleName(QStringLiteral("Oldal"));
    messageStatus_ = new QLabel(statusBar_);
    messageStatus_->setObjectName(QStringLiteral("MessageStatus"));
    messageStatus_->setFixedWidth(kMessageStatusWidth);
    messageStatus_->setAccessibleName(QStringLiteral("Állapot"));
    statusBar_->addWidget(pageStatus_);
    statusBar_->addWidget(messageStatus_);
    layout->addWidget(statusBar_);

    // The toolbar is built before localizeWindow runs, so its named widgets already exist then.
    createToolBar();
    localizeWindow(*this, QStringLiteral("PreviewForm"));

    connect(preview_, &Preview::pageChanged, this, &PreviewForm::onPageChanged);
    connect(preview_, &Preview::zoomChanged, this, &PreviewForm::onZoomChanged);
    connect(preview_, &Preview::runningChanged, this, &PreviewForm::onRunningChanged);

    // WindowShortcut makes these keys work wherever focus is inside the dialog, including the
    // toolbar and the zoom box.
    const auto shortcut = [this](QKeySequence keys, std::function<void()> action) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, std::move(action));
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { preview_->print(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { preview_->savePrepared(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { preview_->findText(); });
    // F3 does nothing until a search has been started with Ctrl+F or the Find button.
    shortcut(QKeySequence(Qt::Key_F3), [this] {
        if (preview_->searchStarted()) preview_->findNext();
    });

    // Kept as a callable and asked at each Print click, so printers added later are seen.
    hasPrinters_ = anyPrinter;
    preview_->setFocus();
}

PreviewForm::~PreviewForm() = default;

// The bit goes on the button widget, not on its toolbar action, and applyButtons reads it from
// there. The icon number is cast back to PreviewIcon. A checkable button toggles on click as well
// as running the action.
void PreviewForm::addButton(const char* name, int icon, unsigned bit, std::function<void()> action,
                            bool checkable) {
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(previewIcon(static_cast<PreviewIcon>(icon)));
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::TabFocus);
    button->setProperty("buttonBit", bit);
    connect(button, &QToolButton::clicked, this, [action = std::move(action)] { action(); });
    QAction* item = toolBar_->addWidget(button);
    items_.insert(button->objectName(), item);
    order_.push_back(button->objectName());
}

// Separators carry no bit: applyButtons removes them from the toolbar by name rather than hiding
// them.
void PreviewForm::addSeparator(const char* name) {
    QAction* separator = toolBar_->addSeparator();
    items_.insert(QString::fromLatin1(name), separator);
    order_.push_back(QString::fromLatin1(name));
}

// Buttons with an empty action do nothing when clicked, but their names still take part in
// applyButtons and setItemShown.
void PreviewForm::createToolBar() {
    using I = PreviewIcon;
    const auto id = [](I icon) { return static_cast<int>(icon); };
    addButton("PrintB", id(I::Print), pbPrint, [this] { printButtonClicked(); });
    // Loading, exporting, page settings and page editing are for reports that show those
    // buttons; the buttons are kept so that a report's Buttons can name them.
    addButton("OpenB", id(I::Open), pbLoad, [] {});
    addButton("SaveB", id(I::Save), pbSave, [this] { preview_->savePrepared(); });
    addButton("ExportB", id(I::Export), pbExport, [] {});
    addButton("FindB", id(I::Find), pbFind, [this] { preview_->findText(); });
    addSeparator("Sep1");
    addButton("ZoomWholePageB", id(I::WholePage), pbZoom,
              [this] { preview_->applyZoomMode(ZoomMode::zmWholePage); });
    addButton("ZoomPageWidthB", id(I::PageWidth), pbZoom,
              [this] { preview_->applyZoomMode(ZoomMode::zmPageWidth); });
    addButton("Zoom100B", id(I::Zoom100), pbZoom, [this] { preview_->applyZoom(1.0); });
    addButton("Zoom50B", id(I::TwoPages), pbZoom, [this] { preview_->applyZoomMode(ZoomMode::zmManyPages); });

    auto* zoomPanel = new QWidget(toolBar_);
    zoomPanel->setObjectName(QStringLiteral("ZoomPanel"));
    auto* zoomLayout = new QHBoxLayout(zoomPanel);
    zoomLayout->setContentsMargins(2, 0, 2, 0);
    zoomBox_ = new QComboBox(zoomPanel);
    zoomBox_->setObjectName(QStringLiteral("ZoomCB"));
    // NoInsert keeps typed values out of the list; both a chosen item and Return in the edit field
    // go through applyZoomText.
    zoomBox_->setEditable(true);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    zoomBox_->addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                        QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"),
                        textOf(QStringLiteral("zmPageWidth")), textOf(QStringLiteral("zmWholePage"))});
    zoomBox_->setMinimumContentsLength(10);
    zoomBox_->setFocusPolicy(Qt::StrongFocus);
    zoomLayout->addWidget(zoomBox_);
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int index) { applyZoomText(zoomBox_->itemText(index)); });
    connect(zoomBox_->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { applyZoomText(zoomBox_->lineEdit()->text()); });
    QAction* zoomItem = toolBar_->addWidget(zoomPanel);
    // The zoom panel is a plain widget, so its bit is set on the action itself, which applyButtons
    // reads first.
    zoomItem->setProperty("buttonBit", pbZoom);
    items_.insert(QStringLiteral("ZoomCB"), zoomItem);
    order_.push_back(QStringLiteral("ZoomCB"));
    addSeparator("Sep2");

    addButton("PageSettingsB", id(I::PageSetup), pbPageSetup, [] {});
    // The click action is empty; showing and hiding the outline comes from the toggled signal,
    // which also fires when configure sets the check state.
    addButton(
        "OutlineB", id(I::Outline), pbOutline, [] {}, true);
    connect(button(QStringLiteral("OutlineB")), &QToolButton::toggled, this,
            [this](bool on) { preview_->outline()->setVisible(on); });
    addSeparator("Sep3");
    addButton(
        "HandToolB", id(I::HandTool), pbTools, [this] { preview_->setTool(Preview::Tool::Drag); }, true);
    addButton(
        "ZoomToolB", id(I::ZoomTool), pbTools, [this] { preview_->setTool(Preview::Tool::Zoom); }, true);
    // Both buttons share the toolbar as parent, so auto-exclusivity unchecks one when the other is
    // checked. Hand starts checked to match Preview's initial Drag tool.
    button(QStringLiteral("HandToolB"))->setAutoExclusive(true);
    button(QStringLiteral("ZoomToolB"))->setAutoExclusive(true);
    button(QStringLiteral("HandToolB"))->setChecked(true);
    addSeparator("Sep4");
    addButton("NewPageB", id(I::NewPage), pbEdit, [] {});
    addButton("DelPageB", id(I::DeletePage), pbEdit, [] {});
    addButton("DesignerB", id(I::Designer), pbEdit, [] {});
    addSeparator("Sep5");
    addButton("FirstB", id(I::First), pbNavigator, [this] { preview_->goToPage(1); });
    // Prior and Next only pass pageNumber minus or plus one; keeping the page in range is left to
    // goToPage.
    addButton("PriorB", id(I::Prior), pbNavigator,
              [this] { preview_->goToPage(preview_->pageNumber() - 1); });

    auto* pagePanel = new QWidget(toolBar_);
    auto* pageLayout = new QHBoxLayout(pagePanel);
    pageLayout->setContentsMargins(2, 0, 2, 0);
    pageEdit_ = new QLineEdit(pagePanel);
    pageEdit_->setObjectName(QStringLiteral("PageE"));
    pageEdit_->setFixedWidth(40);
    pageLayout->addWidget(pageEdit_);
    // The text is trimmed and read as an integer: " 7 " goes to page 7, while "x" or an empty
    // field is ignored.
    connect(pageEdit_, &QLineEdit::returnPressed, this, [this] {
        bool ok = false;
        const int page = pageEdit_->text().trimmed().toInt(&ok);
        if (ok) preview_->goToPage(page);
    });
    QAction* pageItem = toolBar_->addWidget(pagePanel);
    pageItem->setProperty("buttonBit", pbNavigator);
    items_.insert(QStringLiteral("PageE"), pageItem);
    order_.push_back(QStringLiteral("PageE"));
    addButton("NextB", id(I::Next), pbNavigator, [this] { preview_->goToPage(preview_->pageNumber() + 1); });
    addButton("LastB", id(I::Last), pbNavigator, [this] { preview_->goToPage(preview_->pageCount()); });

    auto* spacer = new QWidget(toolBar_);
    spacer->setFixedWidth(kSpacerWidth);
    QAction* spacerItem = toolBar_->addWidget(spacer);
    items_.insert(QStringLiteral("Spacer"), spacerItem);
    order_.push_back(QStringLiteral("Spacer"));
    // Bit 0 makes applyButtons show the close button whatever the mask holds.
    addButton("CancelB", id(I::Close), 0, [this] { closeButtonClicked(); });
    button(QStringLiteral("CancelB"))->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// Null for an unknown name and for items whose widget is not a tool button, such as the zoom and
// page panels or separators.
QToolButton* PreviewForm::button(const QString& name) const {
    QAction* item = items_.value(name);
    return item != nullptr ? qobject_cast<QToolButton*>(toolBar_->widgetForAction(item)) : nullptr;
}

// A separator removed by applyButtons stays in items_ and may still count as visible, so
// membership in the toolbar is checked too.
bool PreviewForm::shows(const QString& name) const {
    QAction* item = items_.value(name);
    return item != nullptr && item->isVisible() && toolBar_->actions().contains(item);
}

// Follows order_, so names come back in the order the toolbar was built.
QStringList PreviewForm::shownItems() const {
    QStringList shown;
    for (const QString& name : order_)
        if (shows(name)) shown.push_back(name);
    return shown;
}

// An unknown name is ignored.
void PreviewForm::setItemShown(const QString& name, bool shown) {
    if (QAction* item = items_.value(name)) item->setVisible(shown);
}

// Each item is visible when its bit meets the mask; items whose action and widget both lack a bit
// (separators, the spacer) are skipped. For example buttons = pbPrint | pbNavigator shows Print,
// First to Last and the page field, keeps the close button, hides the rest and removes Sep1 to
// Sep4 while Sep5 stays.
void PreviewForm::applyButtons(unsigned buttons, bool allowEdit) {
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        const QVariant bit = it.value()->property("buttonBit");
        if (!bit.isValid()) {
            QWidget* widget = toolBar_->widgetForAction(it.value());
            if (widget == nullptr || !widget->property("buttonBit").isValid()) continue;
            const unsigned b = widget->property("buttonBit").toUInt();
            it.value()->setVisible(b == 0 || (buttons & b) != 0);
        } else {
            it.value()->setVisible((buttons & bit.toUInt()) != 0);
        }
    }
    // The edit buttons' visibility comes from pbEdit; allowEdit only enables or disables them.
    for (const char* name : {"NewPageB", "DelPageB", "DesignerB"})
        button(QString::fromLatin1(name))->setEnabled(allowEdit);
    // A separator goes with the group it closes.
    const auto remove = [this](const char* name, bool when) {
        if (when) toolBar_->removeAction(items_.value(QString::fromLatin1(name)));
    };
    remove("Sep1", (buttons & pbZoom) == 0);
    remove("Sep2", (buttons & (pbPageSetup | pbOutline)) == 0);
    remove("Sep3", (buttons & pbTools) == 0);
    remove("Sep4", (buttons & pbEdit) == 0);
    remove("Sep5", (buttons & pbNavigator) == 0);
}

// applyZoom runs before applyZoomMode, so the saved mode is the last one applied. init runs after
// all options are set, so the first page is laid out with them. The title is converted from CP1250
// and changed only when the report has a name.
void PreviewForm::configure(Report& report, PreviewPages& pages) {
    const PreviewOptions& options = report.previewOptions;
    if (options.maximized) setWindowState(windowState() | Qt::WindowMaximized);
    preview_->outline()->setVisible(options.outlineVisible);
    preview_->outline()->resize(options.outlineWidth, preview_->outline()->height());
    if (QToolButton* outline = button(QStringLiteral("OutlineB")))
        outline->setChecked(options.outlineVisible);
    preview_->applyZoom(options.zoom);
    preview_->applyZoomMode(options.zoomMode);
    applyButtons(options.buttons, options.allowEdit);
    toolBar_->setToolButtonStyle(options.showCaptions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    if (!report.reportOptions.name.empty()) setWindowTitle(text::fromCp1250(report.reportOptions.name));
    preview_->setDoubleBuffered(options.doubleBuffered);
    preview_->init(report, pages);
    preview_->setFocus();
}

// The first "%d" of the localised template takes the page and the next one the page count, so a
// "%d / %d" pattern with page 3 of 10 reads "3 / 10". The page field is rewritten to match.
void PreviewForm::onPageChanged(int page) {
    QString status = textOf(QStringLiteral("clPageOf"));
    status.replace(status.indexOf(QStringLiteral("%d")), 2, QString::number(page));
    status.replace(status.indexOf(QStringLiteral("%d")), 2, QString::number(preview_->pageCount()));
    pageStatus_->setText(status);
    pageEdit_->setText(QString::number(page));
}

// Only the edit text changes; the list's selected item stays as it was.
void PreviewForm::onZoomChanged(double zoom) {
    zoomBox_->setEditText(QString::fromStdString(zoomText(zoom)));
}

void PreviewForm::onRunningChanged(bool running) {
    if (QToolButton* close = button(QStringLiteral("CancelB"))) {
        const QString text = textOf(running ? QStringLiteral("clCancel") : QStringLiteral("clClose"));
        close->setText(text);
        close->setAccessibleName(text);  // the name set at localisation would still say the old text
    }
}

// Mode names are matched against the localised texts the zoom list shows. After a valid entry or
// an empty one, the box is rewritten from the zoom the preview now holds, so a typed value shows
// in its formatted form.
void PreviewForm::applyZoomText(const QString& typed) {
    const ZoomEntry entry =
        parseZoomEntry(typed.toStdString(), textOf(QStringLiteral("zmPageWidth")).toStdString(),
                       textOf(QStringLiteral("zmWholePage")).toStdString());
    switch (entry.kind) {
        case ZoomEntry::Mode:
            preview_->applyZoomMode(entry.mode);
            break;
        case ZoomEntry::Zoom:
            preview_->applyZoom(entry.zoom);
            break;
        case ZoomEntry::Invalid: {
            // The zoom stays, and so does the typed text.
            const QString message = QStringLiteral("'%1' is not a valid floating point value")
                                        .arg(QString::fromStdString(entry.cleaned));
            // Queued so the modal box opens from the event loop after this handler and the combo
            // box's signal have returned; the typed text is put back once it closes.
            QMetaObject::invokeMethod(
                this,
                [this, message, typed] {
                    QMessageBox box(QMessageBox::Critical, textOf(QStringLiteral("mbError")), message,
                                    QMessageBox::Ok, this);
                    box.setAccessibleName(textOf(QStringLiteral("mbError")));
                    box.exec();
                    zoomBox_->setEditText(typed);
                },
                Qt::QueuedConnection);
            return;
        }
        case ZoomEntry::Nothing:
            break;
    }
    zoomBox_->setEditText(QString::fromStdString(zoomText(preview_->zoom())));
}

// Only the Print button checks for printers; the Ctrl+P shortcut calls print directly.
void PreviewForm::printButtonClicked() {
    if (!hasPrinters_()) {
        QMessageBox box(QMessageBox::Critical, textOf(QStringLiteral("mbError")),
                        textOf(QStringLiteral("clNoPrinters")), QMessageBox::Ok, this);
        box.setAccessibleName(textOf(QStringLiteral("mbError")));
        box.exec();
        return;
    }
    preview_->print();
}

// While running, this only sets the pages' stopRequested flag and the dialog stays open; with no
// pages nothing happens. Otherwise the dialog ends with Rejected.
void PreviewForm::closeButtonClicked() {
    if (preview_->running()) {
        if (preview_->pages() != nullptr) preview_->pages()->run().stopRequested = true;
        return;
    }
    QDialog::done(QDialog::Rejected);
}

void PreviewForm::keyPressEvent(QKeyEvent* event) {
    // Keys that a toolbar button left unused still move the pages.
    if (preview_->handleKey(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PreviewForm::reject() {
    // Escape: as the close button.
    closeButtonClicked();
}

// Unlike the close button, the title bar's close is simply refused while running and requests no
// stop.
void PreviewForm::closeEvent(QCloseEvent* event) {
    if (preview_->running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void PreviewForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The wheel scrolls the pages wherever the pointer is over the window.
    qApp->installEventFilter(this);
}

// Removed on hide so that a hidden form takes no wheel events from other windows.
void PreviewForm::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

// Wheel events are taken only for widgets inside this dialog's window. Every one of them is
// consumed, even one with only horizontal movement, so children such as the zoom box never see the
// wheel. A delta of +120 scrolls by -20 and -240 by +20.
bool PreviewForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == this) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // One step per wheel message, whatever distance it reports.
            if (delta != 0) preview_->scrollBy(0, delta > 0 ? -Preview::kWheelStep : Preview::kWheelStep);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace report
