#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "app/cipher_component.h"
#include "app/flat_scroll_style.h"
#include "app/form_edit.h"
#include "app/report_component.h"
#include "controls/caption_bar.h"
#include "controls/num_edit.h"
#include "text/ascii.h"

namespace app {

namespace {

enum class Kind { Panel, Label, Heading, CaptionBar, Edit, NumEdit };

// One control of the form as designed: geometry in pixels relative to the parent.
struct ControlDesign {
    const char* name;
    Kind kind;
    const char* parent;  // nullptr: the scrolled contents of the window
    int left, top, width, height;
    const char* text;  // UTF-8
};

// In component order, which is also the order of the saved form. The names are data: the
// saved form stores them (Edit1, NumEdit1, ...), so they stay exactly as they are.
constexpr ControlDesign kControls[] = {
    {"Panel1", Kind::Panel, nullptr, 16, 16, 761, 537, ""},
    {"Label9", Kind::Heading, "Panel1", 24, 18, 349, 32, "MUNKÁLTATÓI IGAZOLÁS"},
    {"Label10", Kind::Heading, "Panel1", 640, 18, 89, 32, "VA0602"},
    {"Panel2", Kind::Panel, "Panel1", 24, 64, 705, 113, ""},
    {"Label1", Kind::Label, "Panel2", 24, 72, 31, 17, "Cím:"},
    {"CaptionBar1", Kind::CaptionBar, "Panel2", 1, 0, 703, 27, "    I. A MUNKÁLTATÓ"},
    {"Label3", Kind::Label, "Panel2", 24, 48, 29, 17, "Név:"},
    {"Edit1", Kind::Edit, "Panel2", 64, 48, 625, 21, "-"},
    {"Edit2", Kind::Edit, "Panel2", 64, 72, 625, 21, "-"},
    {"Panel3", Kind::Panel, "Panel1", 24, 192, 705, 321, ""},
    {"CaptionBar2", Kind::CaptionBar, "Panel3", 1, 0, 703, 27, "     II. A MUNKAVÁLLALÓ"},
    {"Label2", Kind::Label, "Panel3", 24, 48, 29, 17, "Név:"},
    {"Label4", Kind::Label, "Panel3", 24, 176, 66, 17, "Beosztás:"},
    {"Label5", Kind::Label, "Panel3", 24, 216, 158, 17, "Mióta áll alkalmazásban:"},
    {"Label6", Kind::Label, "Panel3", 24, 256, 398, 17,
     "Az utolsó 3 havi nettó jövedelem átlaga (családi pótlék nélkül):"},
    {"Label7", Kind::Label, "Panel3", 536, 258, 17, 17, "Ft."},
    {"Label8", Kind::Label, "Panel3", 328, 48, 93, 17, "Leánykori név:"},
    {"Label11", Kind::Label, "Panel3", 24, 280, 155, 17, "Családi pótlék összege:"},
    {"Label12", Kind::Label, "Panel3", 296, 282, 17, 17, "Ft."},
    {"Label13", Kind::Label, "Panel3", 24, 136, 31, 17, "Cím:"},
    {"Label14", Kind::Label, "Panel3", 24, 72, 74, 17, "Anyja neve:"},
    {"Label15", Kind::Label, "Panel3", 24, 96, 94, 17, "Születési hely:"},
    {"Label16", Kind::Label, "Panel3", 328, 96, 87, 17, "Születési idő:"},
    {"Edit3", Kind::Edit, "Panel3", 64, 48, 257, 21, ""},
    {"Edit4", Kind::Edit, "Panel3", 104, 176, 585, 21, ""},
    {"Edit5", Kind::Edit, "Panel3", 192, 216, 145, 21, ""},
    {"NumEdit1", Kind::NumEdit, "Panel3", 432, 256, 100, 21, "0"},
    {"Edit6", Kind::Edit, "Panel3", 432, 48, 257, 21, ""},
    {"NumEdit2", Kind::NumEdit, "Panel3", 192, 280, 100, 21, "0"},
    {"Edit7", Kind::Edit, "Panel3", 64, 136, 625, 21, ""},
    {"Edit8", Kind::Edit, "Panel3", 128, 72, 193, 21, ""},
    {"Edit9", Kind::Edit, "Panel3", 128, 96, 193, 21, ""},
    {"Edit10", Kind::Edit, "Panel3", 432, 96, 113, 21, ""},
};

// The fields in tab order: section I, then section II in its own order (name, maiden name,
// address, position, employed since, the two amounts, then mother's name, place and date of
// birth), with the label that names each field for the keyboard and screen readers.
struct FieldDesign {
    const char* field;
    const char* label;
    const char* accessibleName;  // UTF-8
};
constexpr FieldDesign kFields[] = {
    {"Edit1", "Label3", "A munkáltató neve"},
    {"Edit2", "Label1", "A munkáltató címe"},
    {"Edit3", "Label2", "A munkavállaló neve"},
    {"Edit6", "Label8", "Leánykori név"},
    {"Edit7", "Label13", "A munkavállaló címe"},
    {"Edit4", "Label4", "Beosztás"},
    {"Edit5", "Label5", "Mióta áll alkalmazásban"},
    {"NumEdit1", "Label6", "Az utolsó 3 havi nettó jövedelem átlaga (családi pótlék nélkül), Ft"},
    {"NumEdit2", "Label11", "Családi pótlék összege, Ft"},
    {"Edit8", "Label14", "Anyja neve"},
    {"Edit9", "Label15", "Születési hely"},
    {"Edit10", "Label16", "Születési idő"},
};

constexpr controls::ColorRef kWindowColor = 0x98B6C5;
constexpr controls::ColorRef kPanel1Color = 0xCFE5EA;
constexpr controls::ColorRef kActiveStart = 0x94E6FB;
constexpr controls::ColorRef kActiveEnd = 0x1595EE;
constexpr controls::ColorRef kActiveCaption = 0x000000;
constexpr controls::ColorRef kInactiveColor = 0xBECFD2;
constexpr controls::ColorRef kInactiveCaption = 0x45504F;

// Full hinting gives whole-pixel advances, as on the desktop the form was laid out on, so
// the labels take the widths they were designed with.
QFont pixelFont(const QString& family, int pixelSize, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void fillWith(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

bool sameAsciiCase(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    // Only A-Z fold, as in the core's name comparisons.
    const auto fold = [](char16_t c) -> char16_t {
        return c < 128 ? static_cast<char16_t>(text::lowerAscii(static_cast<char>(c))) : c;
    };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(a[i].unicode()) != fold(b[i].unicode())) return false;
    return true;
}

bool inside(const QWidget* panel, const QWidget* widget) {
    return widget && (widget == panel || panel->isAncestorOf(widget));
}

}  // namespace

QObject* findComponentByName(const std::vector<QObject*>& components, QStringView name) {
    if (name.isEmpty()) return nullptr;
    const auto found = std::find_if(components.begin(), components.end(),
                                    [&](const QObject* c) { return sameAsciiCase(c->objectName(), name); });
    return found == components.end() ? nullptr : *found;
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(u"Elektronikus nyomtatvány - Zirtahalom Polgármesteri Hivatal"));
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("scrollArea"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("contents"));
    contents->setMinimumSize(kContentsSize);
    fillWith(contents, controls::toQColor(kWindowColor));
    createControls(contents);
    scrollArea_->setWidget(contents);
    scrollArea_->setWidgetResizable(true);
    fillWith(scrollArea_->viewport(), controls::toQColor(kWindowColor));
    setCentralWidget(scrollArea_);

    createMenu();
    report_ = new ReportComponent(this);
    report_->setObjectName(QStringLiteral("Report1"));
    components_.push_back(report_);
    barCode_ = new QObject(this);
    barCode_->setObjectName(QStringLiteral("BarCodeObject1"));
    components_.push_back(barCode_);
    cipher_ = new CipherComponent(this);
    cipher_->setObjectName(QStringLiteral("Rijndael1"));
    components_.push_back(cipher_);

    setUpScrolling();

    // Centred on the desktop at the designed size until the first show fills the work area.
    resize(kDesignSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(qApp, &QApplication::focusChanged, this, &MainWindow::onFocusChanged);
    // The form starts with the focus on its first field, which makes section I the active one.
    setActiveSection(1);
}

MainWindow::~MainWindow() {
    // Closing the window in the base destructor moves the focus; by then this object's own
    // members are gone and must not be told.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void MainWindow::createControls(QWidget* contents) {
    QHash<QString, QWidget*> byName;
    const QColor buttonFace = palette().color(QPalette::Button);
    for (const ControlDesign& design : kControls) {
        QWidget* parent = design.parent ? byName.value(QString::fromLatin1(design.parent)) : contents;
        const QString text = QString::fromUtf8(design.text);
        QWidget* widget = nullptr;
        switch (design.kind) {
            case Kind::Panel: {
                auto* panel = new QFrame(parent);
                panel->setFrameStyle(QFrame::Panel | (design.parent ? QFrame::Sunken : QFrame::Raised));
                panel->setLineWidth(1);
                fillWith(panel, design.parent ? buttonFace : controls::toQColor(kPanel1Color));
                widget = panel;
                break;
            }
            case Kind::Label:
            case Kind::Heading: {
                auto* label = new QLabel(text, parent);
                const bool heading = design.kind == Kind::Heading;
                label->setFont(pixelFont(QStringLiteral("Arial"), heading ? 27 : 15, heading));
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                label->setTextFormat(Qt::PlainText);
                widget = label;
                break;
            }
            case Kind::CaptionBar: {
                auto* bar = new controls::CaptionBar(parent);
                bar->setFillStyle(controls::sfGradient);
                bar->setGradientColor(kActiveStart);
                bar->setGradientEndColor(kActiveEnd);
                bar->setCaption(text);
                bar->setCaptionAlignment(controls::agCenterLeft);
                QFont font = pixelFont(QStringLiteral("Tahoma"), 13, true);
                font.setHintingPreference(QFont::PreferDefaultHinting);  // widths do not matter here
                bar->setCaptionFont(font);
                bar->setBevelMode(controls::bmCustom);
                widget = bar;
                break;
            }
            case Kind::Edit: {
                auto* edit = new FormEdit(parent);
                edit->setText(text);
                widget = edit;
                break;
            }
            case Kind::NumEdit: {
                auto* edit = new controls::NumEdit(parent);
                edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                edit->setDecimals(-1);
                edit->setNumberFormat(controls::NumberFormat::Thousands);
                edit->setText(text);
                widget = edit;
                break;
            }
        }
        widget->setObjectName(QString::fromLatin1(design.name));
        int width = design.width;
        // Labels size themselves to their text: a substitute font slightly wider than the
        // designed one must not cut a label short.
        if (design.kind == Kind::Label || design.kind == Kind::Heading)
            width = std::max(width, widget->sizeHint().width());
        widget->setGeometry(design.left, design.top, width, design.height);
        byName.insert(widget->objectName(), widget);
        components_.push_back(widget);
    }
    employerPanel_ = qobject_cast<QFrame*>(byName.value(QStringLiteral("Panel2")));
    employeePanel_ = qobject_cast<QFrame*>(byName.value(QStringLiteral("Panel3")));
    employerCaption_ = qobject_cast<controls::CaptionBar*>(byName.value(QStringLiteral("CaptionBar1")));
    employeeCaption_ = qobject_cast<controls::CaptionBar*>(byName.value(QStringLiteral("CaptionBar2")));

    QWidget* previous = nullptr;
    for (const FieldDesign& design : kFields) {
        QWidget* field = byName.value(QString::fromLatin1(design.field));
        auto* label = qobject_cast<QLabel*>(byName.value(QString::fromLatin1(design.label)));
        label->setBuddy(field);
        field->setAccessibleName(QString::fromUtf8(design.accessibleName));
        field->setFocusPolicy(Qt::StrongFocus);
        if (previous) QWidget::setTabOrder(previous, field);
        previous = field;
    }
    byName.value(QStringLiteral("Edit1"))->setFocus();
}

void MainWindow::createMenu() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MainMenu1"));
    menuBar_->setAccessibleName(QStringLiteral(u"Menü"));
    setMenuBar(menuBar_);
    components_.push_back(menuBar_);

    const auto addItem = [&](const char* name, const QString& text) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        // Connected before any command, so that it runs first.
        connect(action, &QAction::triggered, this, &MainWindow::returnFocusFromMenu);
        menuBar_->addAction(action);
        components_.push_back(action);
        return action;
    };
    printAction_ = addItem("Nyomtats1", QStringLiteral(u"Nyomtatás"));
    saveAction_ = addItem("Kitltsmentse1", QStringLiteral(u"Űrlap mentése"));
    loadAction_ = addItem("Kitltttrlapbetltse1", QStringLiteral(u"Kitöltött űrlap betöltése"));
    exitAction_ = addItem("Kilps1", QStringLiteral(u"Kilépés"));
    connect(exitAction_, &QAction::triggered, this, [this] {
        close();
        QCoreApplication::quit();
    });
}

void MainWindow::setUpScrolling() {
    auto* style = new FlatScrollStyle;
    style->setParent(this);
    scrollArea_->verticalScrollBar()->setStyle(style);
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Contents wider than the window are cut off: the horizontal position stays at 0 even
    // when the focus moves to a field beyond the right edge.
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* horizontal = scrollArea_->horizontalScrollBar();
    connect(horizontal, &QScrollBar::rangeChanged, horizontal, [horizontal](int minimum, int maximum) {
        if (minimum != 0 || maximum != 0) horizontal->setRange(0, 0);
    });
    horizontal->setRange(0, 0);

    scrollArea_->installEventFilter(this);
    for (QWidget* widget : scrollArea_->findChildren<QWidget*>()) widget->installEventFilter(this);
}

void MainWindow::enterMenuByKeyboard(QWidget* from) {
    // The menu bar enters its keyboard mode on a lone Alt press and release; F10 asks for
    // the same, the way desktop programs have always offered it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(from, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(from, &release);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier && watched->isWidgetType()) {
            enterMenuByKeyboard(static_cast<QWidget*>(watched));
            return true;
        }
    }
    if (event->type() == QEvent::Wheel) {
        // The window scrolls for every field by a fixed step; no control scrolls on its own.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        QScrollBar* vertical = scrollArea_->verticalScrollBar();
        if (delta < 0)
            vertical->setValue(vertical->value() + kWheelStep);
        else if (delta > 0)
            vertical->setValue(vertical->value() - kWheelStep);
        event->accept();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_ || event->spontaneous()) return;
    shownOnce_ = true;
    // The window fills the desktop's work area (the screen less the task bar).
    if (const QScreen* screen = this->screen()) {
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        setGeometry(screen->availableGeometry().marginsRemoved(frame));
    }
}

QObject* MainWindow::findComponent(QStringView name) const {
    return findComponentByName(components_, name);
}

void MainWindow::onFocusChanged(QWidget* old, QWidget* now) {
    if (now == menuBar_ && old != nullptr && scrollArea_->isAncestorOf(old)) fieldBeforeMenu_ = old;
    if (inside(employerPanel_, now) && !inside(employerPanel_, old))
        setActiveSection(1);
    else if (inside(employeePanel_, now) && !inside(employeePanel_, old))
        setActiveSection(2);
}

void MainWindow::returnFocusFromMenu() {
    // An item chosen by keyboard runs while the menu bar still holds the focus, and the menu
    // bar hands it back only if it still has it when the command ends. A command that opens
    // a dialog ends with no window active, so the form would come back with the focus
    // stranded on the menu bar; the field gets it back before the command starts instead.
    if (QApplication::focusWidget() == menuBar_ && fieldBeforeMenu_)
        fieldBeforeMenu_->setFocus(Qt::MenuBarFocusReason);
}

void MainWindow::setActiveSection(int section) {
    for (controls::CaptionBar* bar : {employerCaption_, employeeCaption_}) {
        const bool active = (bar == employerCaption_) == (section == 1);
        bar->setGradientColor(active ? kActiveStart : kInactiveColor);
        bar->setGradientEndColor(active ? kActiveEnd : kInactiveColor);
        bar->setCaptionColor(active ? kActiveCaption : kInactiveCaption);
    }
}

}  // namespace app
