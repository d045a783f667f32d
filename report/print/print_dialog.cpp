/*
 * Builds the print dialog as a fixed-size window of absolutely placed widgets, then replaces their
 * texts with those registered under "PrintDialog" and resizes the labels to them. Each show
 * refills the printer list from the shared Printers object; choosing an entry selects that printer
 * at once, and the printer current at show time is remembered so that a cancel restores it.
 * Callers set copies, collate and page numbers before running it and read the choices back after.
 * Accepting with print to file asks for a file name and stores it on the current printer, or turns
 * the accept into a rejection when none is chosen.
 */
#include "report/print/print_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolButton>

#include "report/print/print_pictures.h"
#include "report/print/printers.h"
#include "report/print/window_texts.h"

namespace report {

// Texts are registered only when absent, so texts registered earlier under these keys are kept;
// the ppAll check guards all three page-parity texts together.
void registerPrintDialogTexts() {
    if (!hasText(QStringLiteral("PrintDialog"))) {
        registerText(QStringLiteral("PrintDialog"),
                     QStringLiteral("Caption=Nyomtat\n"
                                    "Label12.Caption=Nyomtató  \n"
                                    "PropButton.Caption=Tulajdonságok...\n"
                                    "TypeL.Caption=Típus:\n"
                                    "WhereL.Caption=Hol:\n"
                                    "FileCB.Caption=Fájlba nyomtat\n"
                                    "ReverseCB.Caption=Fordított sorrendben\n"
                                    "Label1.Caption=Oldalak \n"
                                    "AllRB.Caption=Mind\n"
                                    "CurPageRB.Caption=Jelenlegi oldal\n"
                                    "PageNumbersRB.Caption=Oldalak:\n"
                                    "DescrL.Caption=Adjon meg oldalszámokat vagy tartományokat, vesszővel "
                                    "elválasztva. Például 1,3,5-12\n"
                                    "Label2.Caption=Másolatok\n"
                                    "CopiesL.Caption=Másolatok száma\n"
                                    "CollateL.Caption=Gyűjt\n"
                                    "PrintL.Caption=Nyomtat\n"
                                    "OkB.Caption=OK\n"
                                    "CancelB.Caption=Mégsem\n"));
    }
    if (!hasText(QStringLiteral("ppAll"))) {
        registerText(QStringLiteral("ppAll"), QStringLiteral("Minden oldal"));
        registerText(QStringLiteral("ppOdd"), QStringLiteral("Páratlan oldalak"));
        registerText(QStringLiteral("ppEven"), QStringLiteral("Páros oldalak"));
    }
}

namespace {

// Printer names with the printer picture: picture at 2 pixels, name at 24, 1 pixel down.
class PrinterItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Selection picks the highlight brush and highlighted text colour, otherwise the base and
        // text colours.
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        // The picture is drawn at its own size from the row's top; the text starts 24 pixels in,
        // clear of it.
        painter->drawPixmap(option.rect.left() + 2, option.rect.top(), picture_);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(24, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width adds the 24 pixels taken by the picture; the height is 16 whatever the font.
        return {QStyledItemDelegate::sizeHint(option, index).width() + 24, 16};
    }

  private:
    QPixmap picture_ = printerPicture();
};

// The copies picture: collated or uncollated sheets at the top left, on the window colour.
class CopiesPicture : public QWidget {
  public:
    // Keeps a reference to the box, so the box must still exist whenever the picture paints.
    CopiesPicture(QWidget* parent, const QCheckBox& collate) : QWidget(parent), collate_(collate) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), palette().color(QPalette::Window));
        // The box is read at each paint; build connects its toggled signal to update() so the
        // picture follows it.
        g.drawPixmap(0, 0, collate_.isChecked() ? collated_ : uncollated_);
    }

  private:
    const QCheckBox& collate_;
    QPixmap collated_ = collatePicture();
    QPixmap uncollated_ = nonCollatePicture();
};

// A label that toggles its check box when clicked or double-clicked.
class ToggleLabel : public QLabel {
  public:
    ToggleLabel(QWidget* parent, QCheckBox& box) : QLabel(parent), box_(box) {}

  protected:
    // Qt delivers the second press of a double click as a double-click event, so handling both
    // toggles once per press when clicking fast.
    void mousePressEvent(QMouseEvent*) override { box_.toggle(); }
    void mouseDoubleClickEvent(QMouseEvent*) override { box_.toggle(); }

  private:
    QCheckBox& box_;
};

// Creates a child widget, names it, gives it the text as a title or text when the type takes one,
// and places it.
template <class W>
W* make(QWidget* parent, const char* name, const QString& text, int x, int y, int w = -1, int h = -1) {
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    // Group boxes take the text as their title; types without setText, such as combo boxes, ignore
    // it.
    if constexpr (std::is_base_of_v<QGroupBox, W>)
        widget->setTitle(text);
    else if constexpr (requires { widget->setText(text); })
        widget->setText(text);
    // Width and height fall back to the size hint separately: a given width with -1 height keeps
    // the width and takes the hint's height.
    if (w < 0 || h < 0) {
        const QSize hint = widget->sizeHint();
        widget->setGeometry(x, y, w < 0 ? hint.width() : w, h < 0 ? hint.height() : h);
    } else {
        widget->setGeometry(x, y, w, h);
    }
    return widget;
}

// Sizes a label to its text and keeps its right edge where it is.
void fitRightAligned(QLabel* label, int right) {
    label->adjustSize();
    // Example: right edge 48 and a fitted width of 30 puts the label at x 18.
    label->move(right - label->width(), label->y());
}

// Replaces the extension of the last path element, or appends one; a dot before the last slash
// belongs to a folder, so "a.b/c" becomes "a.b/c.prn" and "c.txt" becomes "c.prn".
QString changeExtension(const QString& fileName, const QString& extension) {
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? fileName.left(dot) : fileName) + extension;
}

}  // namespace

// Order matters: build makes the widgets with default texts, localizeWindow replaces them, and
// only then are the labels sized, since their sizes depend on the final texts.
PrintDialog::PrintDialog(QWidget* parent) : QDialog(parent) {
    registerPrintDialogTexts();
    build();
    localizeWindow(*this, QStringLiteral("PrintDialog"));
    // Labels that size themselves to the texts just set.
    fitRightAligned(typeL_, 48);
    fitRightAligned(whereL_, 48);
    for (QLabel* l : {typeL1_, whereL1_, copiesL_, printL_}) l->adjustSize();
    for (QCheckBox* b : {fileCB_, reverseCB_}) b->adjustSize();
    for (QRadioButton* b : {allRB_, curPageRB_, pageNumbersRB_}) b->adjustSize();
    // QRect::right() is the last pixel column, so +1 gives the label's end and 11 more the gap
    // before the combo box, on the row of the buttons.
    printPagesCB_->move(printL_->geometry().right() + 1 + 11, 232);
    // Accessible names for the controls that have no text of their own.
    printersCB_->setAccessibleName(label12_->title().trimmed());
    pageNumbersE_->setAccessibleName(pageNumbersRB_->text());
    collateCB_->setAccessibleName(collateL_->text());
}

PrintDialog::~PrintDialog() = default;

void PrintDialog::build() {
    setObjectName(QStringLiteral("PrintDialog"));
    setWindowTitle(QStringLiteral("Print"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The centring below uses the same 477 by 263; without a primary screen the window keeps its
    // default position.
    setFixedSize(477, 263);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(477 / 2, 263 / 2));

    label12_ = make<QGroupBox>(this, "Label12", QStringLiteral("Printer"), 4, 4, 469, 97);
    printersCB_ = make<QComboBox>(label12_, "PrintersCB", {}, 8, 20, 317, 22);
    // The delegate is parented to the combo box and deleted with it.
    printersCB_->setItemDelegate(new PrinterItemDelegate(printersCB_));
    propButton_ = make<QPushButton>(label12_, "PropButton", QStringLiteral("Properties..."), 336, 20, 95, 22);
    typeL_ = make<QLabel>(label12_, "TypeL", QStringLiteral("Type:"), 16, 52);
    typeL_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    typeL1_ = make<QLabel>(label12_, "TypeL1", {}, 52, 52);
    whereL_ = make<QLabel>(label12_, "WhereL", QStringLiteral("Where:"), 8, 72);
    whereL_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    whereL1_ = make<QLabel>(label12_, "WhereL1", {}, 52, 72);
    fileCB_ = make<QCheckBox>(label12_, "FileCB", QStringLiteral("Print to file"), 332, 52);
    reverseCB_ = make<QCheckBox>(label12_, "ReverseCB", QStringLiteral("Reverse order"), 332, 72);

    label1_ = make<QGroupBox>(this, "Label1", QStringLiteral("Pages"), 4, 104, 261, 117);
    allRB_ = make<QRadioButton>(label1_, "AllRB", QStringLiteral("All"), 8, 20);
    curPageRB_ = make<QRadioButton>(label1_, "CurPageRB", QStringLiteral("Current page"), 8, 40);
    pageNumbersRB_ = make<QRadioButton>(label1_, "PageNumbersRB", QStringLiteral("Pages:"), 8, 60);
    pageNumbersE_ = make<QLineEdit>(label1_, "PageNumbersE", {}, 72, 58, 165, 21);
    descrL_ = make<QLabel>(
        label1_, "DescrL",
        QStringLiteral("Enter page numbers and/or page ranges, separated by commas. For example, "
                       "1,3,5-12"),
        8, 82, 249, 29);
    descrL_->setWordWrap(true);
    descrL_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    label2_ = make<QGroupBox>(this, "Label2", QStringLiteral("Copies"), 272, 104, 201, 117);
    copiesL_ = make<QLabel>(label2_, "CopiesL", QStringLiteral("Number of copies"), 12, 20);
    copiesE_ = make<QLineEdit>(label2_, "CopiesE", QStringLiteral("1"), 132, 16, 37, 21);
    copiesL_->setBuddy(copiesE_);
    // A plain container with no layout holds the two tool buttons that step the copies edit.
    auto* upDown = new QWidget(label2_);
    upDown->setObjectName(QStringLiteral("UpDown1"));
    upDown->setGeometry(169, 16, 16, 21);
    upB_ = make<QToolButton>(upDown, "UpDown1Up", QStringLiteral("▲"), 0, 0, 16, 10);
    downB_ = make<QToolButton>(upDown, "UpDown1Down", QStringLiteral("▼"), 0, 10, 16, 11);
    upB_->setAccessibleName(QStringLiteral("Másolatok száma: több"));
    downB_->setAccessibleName(QStringLiteral("Másolatok száma: kevesebb"));
    for (QToolButton* b : {upB_, downB_}) {
        b->setFocusPolicy(Qt::NoFocus);  // the edit steps with the arrow keys
        // Auto-repeat keeps stepping while a button is held down.
        b->setAutoRepeat(true);
        QFont small = b->font();
        // The 6-pixel font lets the arrow glyphs fit buttons 10 and 11 pixels high.
        small.setPixelSize(6);
        b->setFont(small);
    }
    // The box has no text; its caption is the ToggleLabel below, whose text also gives the box its
    // accessible name.
    collateCB_ = make<QCheckBox>(label2_, "CollateCB", {}, 116, 58);
    // Made after the box, which it keeps a reference to.
    copiesPB_ = new CopiesPicture(label2_, *collateCB_);
    copiesPB_->setObjectName(QStringLiteral("CopiesPB"));
    copiesPB_->setGeometry(12, 48, 92, 53);
    collateL_ = new ToggleLabel(label2_, *collateCB_);
    collateL_->setObjectName(QStringLiteral("CollateL"));
    collateL_->setText(QStringLiteral("Collate"));
    collateL_->setGeometry(136, 60, 61, 41);
    collateL_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    collateL_->setBuddy(collateCB_);

    printL_ = make<QLabel>(this, "PrintL", QStringLiteral("Print"), 4, 236);
    // The items come from texts the constructor has ensured are registered; index 0 is every page,
    // 1 odd, 2 even, as printPagesIndex reports.
    printPagesCB_ = make<QComboBox>(this, "PrintPagesCB", {}, 4, 232, 165, 21);
    printPagesCB_->addItems(
        {textOf(QStringLiteral("ppAll")), textOf(QStringLiteral("ppOdd")), textOf(QStringLiteral("ppEven"))});
    printL_->setBuddy(printPagesCB_);
    okB_ = make<QPushButton>(this, "OkB", QStringLiteral("OK"), 318, 232, 75, 25);
    okB_->setDefault(true);
    cancelB_ = make<QPushButton>(this, "CancelB", QStringLiteral("Cancel"), 398, 232, 75, 25);

    // Every page is the initial choice; the tab order then runs through the printer, pages, copies
    // and bottom row.
    allRB_->setChecked(true);
    setTabOrder(printersCB_, propButton_);
    setTabOrder(propButton_, fileCB_);
    setTabOrder(fileCB_, reverseCB_);
    setTabOrder(reverseCB_, allRB_);
    setTabOrder(allRB_, curPageRB_);
    setTabOrder(curPageRB_, pageNumbersRB_);
    setTabOrder(pageNumbersRB_, pageNumbersE_);
    setTabOrder(pageNumbersE_, copiesE_);
    setTabOrder(copiesE_, collateCB_);
    setTabOrder(collateCB_, printPagesCB_);
    setTabOrder(printPagesCB_, okB_);
    setTabOrder(okB_, cancelB_);

    // The printer is selected as soon as the entry changes, not only on OK; done() restores the
    // remembered one when the dialog is not accepted.
    connect(printersCB_, &QComboBox::currentIndexChanged, this, &PrintDialog::printerChosen);
    connect(propButton_, &QPushButton::clicked, this, [] {
        // The setup goes to whichever printer is current, which the combo box keeps in step.
        if (CustomPrinter* p = Printers::instance().current()) p->showPrinterSetup();
    });
    // Clicking the radio button focuses the edit, and focusing the edit checks the radio button in
    // eventFilter, so either way ends in the same state.
    connect(pageNumbersRB_, &QRadioButton::clicked, pageNumbersE_, [this] { pageNumbersE_->setFocus(); });
    pageNumbersE_->installEventFilter(this);
    copiesE_->installEventFilter(this);
    connect(upB_, &QToolButton::clicked, this, [this] { stepCopies(1); });
    connect(downB_, &QToolButton::clicked, this, [this] { stepCopies(-1); });
    connect(collateCB_, &QCheckBox::toggled, copiesPB_, qOverload<>(&QWidget::update));
    connect(okB_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelB_, &QPushButton::clicked, this, &QDialog::reject);
}

// Up and Down in the copies edit are consumed after stepping; every other event goes on to the
// base filter.
bool PrintDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pageNumbersE_ && event->type() == QEvent::FocusIn) {
        pageNumbersRB_->setChecked(true);
    } else if (watched == copiesE_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepCopies(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Unreadable text counts as 1 before stepping, and the result stays within 1..100: "abc" plus 1
// gives 2, "100" plus 1 stays 100, "0" minus 1 gives 1.
void PrintDialog::stepCopies(int delta) {
    bool ok = false;
    int n = copiesE_->text().trimmed().toInt(&ok);
    if (!ok) n = 1;
    copiesE_->setText(QString::number(std::clamp(n + delta, 1, 100)));
}

// The value is shown as given; only the arrows keep the count within 1..100.
void PrintDialog::setCopies(int copies) {
    copiesE_->setText(QString::number(copies));
}

void PrintDialog::setCollate(bool collate) {
    collateCB_->setChecked(collate);
}

void PrintDialog::setPageNumbers(const QString& text) {
    pageNumbersE_->setText(text);
}

// Returned as typed, unparsed.
QString PrintDialog::copiesText() const {
    return copiesE_->text();
}

bool PrintDialog::collate() const {
    return collateCB_->isChecked();
}

// Pages is the answer whenever neither of the other two buttons is checked.
PrintDialog::PageChoice PrintDialog::pageChoice() const {
    if (allRB_->isChecked()) return PageChoice::All;
    if (curPageRB_->isChecked()) return PageChoice::CurrentPage;
    return PageChoice::PageNumbers;
}

QString PrintDialog::pageNumbers() const {
    return pageNumbersE_->text();
}

int PrintDialog::printPagesIndex() const {
    return printPagesCB_->currentIndex();
}

bool PrintDialog::reverse() const {
    return reverseCB_->isChecked();
}

// The list is refilled on each show; signals are blocked while it fills and the index is set to
// -1, so nothing is selected during the refill.
void PrintDialog::showEvent(QShowEvent* event) {
    Printers& printers = Printers::instance();
    const int current = printers.currentIndex();
    {
        const QSignalBlocker block(printersCB_);
        printersCB_->clear();
        printersCB_->addItems(printers.names());
        printersCB_->setCurrentIndex(-1);
    }
    // With signals on, a change from -1 calls printerChosen; when the current index is itself -1
    // no signal comes, so the call is made directly to clear the labels.
    printersCB_->setCurrentIndex(current);
    if (current < 0) printerChosen(current);
    // Kept for done(), which reselects it when the dialog ends without OK.
    rememberedPrinter_ = current;
    copiesPB_->update();
    // The odd or even choice goes back to every page each time the dialog opens.
    printPagesCB_->setCurrentIndex(0);
    QDialog::showEvent(event);
}

// Selects the printer in the shared list and shows its name and port; with no current printer both
// labels are cleared.
void PrintDialog::printerChosen(int index) {
    Printers& printers = Printers::instance();
    printers.selectIndex(index);
    const CustomPrinter* p = printers.current();
    typeL1_->setText(p ? p->name : QString());
    whereL1_->setText(p ? p->port : QString());
    typeL1_->adjustSize();
    whereL1_->adjustSize();
}

// A non-native save dialog for .prn files; an empty string means it was cancelled or nothing was
// chosen.
QString PrintDialog::askFileName() {
    QFileDialog dialog(this, QStringLiteral("Print To File"), QString(),
                       QStringLiteral("Printer files (*.prn)"));
    dialog.setObjectName(QStringLiteral("FileDlg"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

// Runs for OK, Cancel and closing the window alike; on accept the file name is cleared first, so
// an earlier print to file does not carry over.
void PrintDialog::done(int result) {
    Printers& printers = Printers::instance();
    if (result == QDialog::Accepted) {
        if (CustomPrinter* p = printers.current()) {
            p->fileName.clear();
            if (fileCB_->isChecked()) {
                const QString chosen = askFileName();
                if (chosen.isEmpty())
                    result = QDialog::Rejected;
                else
                    p->fileName = changeExtension(chosen, QStringLiteral(".prn"));
            }
        }
    }
    // Any result but accepted, including a cancelled file dialog, reselects the printer that was
    // current when the dialog was shown.
    if (result != QDialog::Accepted) printers.selectIndex(rememberedPrinter_);
    QDialog::done(result);
}

}  // namespace report
