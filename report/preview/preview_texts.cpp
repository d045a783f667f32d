#include "report/preview/preview_texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <cstring>

namespace report {

namespace {

struct KeyText {
    const char* key;
    const char* text;  // UTF-8
};

constexpr KeyText kTexts[] = {
    {"clPageOf", "%d. oldal %d oldalból"},
    {"clFirstPass", "Első menet: oldal "},
    {"clCancel", "Mégsem"},
    {"clClose", "Bezár"},
    {"clNoPrinters", "Nincs nyomtató telepítve"},
    {"mbError", "Hiba"},
    {"clPrinting", "Oldal nyomtatása"},
    {"clRPXfiles", "Előkészített riport"},
    {"clSaving", "Fájl mentése..."},
    {"zmPageWidth", "Oldal széles"},
    {"zmWholePage", "Teljes oldal"},
};

constexpr const char* kPreviewForm =
    "Caption=Előkép\n"
    "PrintB.Caption=Nyomtat\nPrintB.Hint=Nyomtat\n"
    "OpenB.Caption=Megnyit\nOpenB.Hint=Megnyit\n"
    "SaveB.Caption=Ment\nSaveB.Hint=Ment\n"
    "ExportB.Caption=Exportál\nExportB.Hint=Exportál\n"
    "FindB.Caption=Keres\nFindB.Hint=Keres\n"
    "ZoomWholePageB.Caption=Teljes oldal\nZoomWholePageB.Hint=Teljes oldal\n"
    "ZoomPageWidthB.Caption=Oldalszélesség\nZoomPageWidthB.Hint=Oldalszélesség\n"
    "Zoom100B.Caption=100%\nZoom100B.Hint=100%\n"
    "Zoom50B.Caption=Két oldal\nZoom50B.Hint=Két oldal\n"
    "ZoomCB.Hint=Nagyít\n"
    "PageSettingsB.Caption=Margók\nPageSettingsB.Hint=Margók\n"
    "OutlineB.Caption=Körvonal\nOutlineB.Hint=Körvonal\n"
    "HandToolB.Caption=Húz\nHandToolB.Hint=Húzó eszköz\n"
    "ZoomToolB.Caption=Nagyít\nZoomToolB.Hint=Nagyító\n"
    "NewPageB.Caption=Lapot hozzáad\nNewPageB.Hint=Lapot hozzáad\n"
    "DelPageB.Caption=Töröl\nDelPageB.Hint=Lapot törli\n"
    "DesignerB.Caption=Szerkeszt\nDesignerB.Hint=Lapot szerkeszt\n"
    "FirstB.Caption=Első\nFirstB.Hint=Első oldal\n"
    "PriorB.Caption=Előző\nPriorB.Hint=Előző oldal\n"
    "PageE.Hint=Oldalszám\n"
    "NextB.Caption=Következő\nNextB.Hint=Következő oldal\n"
    "LastB.Caption=Utolsó\nLastB.Hint=Utolsó oldal\n"
    "CancelB.Caption=Bezár\n";

void setCaption(QWidget& widget, const QString& value, bool isWindow) {
    if (isWindow) {
        widget.setWindowTitle(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(value);
    } else {
        return;
    }
    widget.setAccessibleName(value);
}

void setHint(QWidget& widget, const QString& value) {
    widget.setToolTip(value);
    if (widget.accessibleName().isEmpty()) widget.setAccessibleName(value);
}

}  // namespace

QString previewText(const char* key) {
    for (const KeyText& entry : kTexts) {
        if (std::strcmp(entry.key, key) == 0) return QString::fromUtf8(entry.text);
    }
    return QString::fromUtf8(key);
}

QString previewFormEntry() {
    return QString::fromUtf8(kPreviewForm);
}

void applyWindowTexts(QWidget& window, const QString& lines) {
    for (const QString& line : lines.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) continue;
        const QString target = line.left(equals);
        const QString value = line.mid(equals + 1);
        const qsizetype dot = target.lastIndexOf(u'.');
        QWidget* widget = &window;
        if (dot >= 0) widget = window.findChild<QWidget*>(target.left(dot));
        if (widget == nullptr) continue;
        const QString property = target.mid(dot + 1);
        if (property == u"Caption")
            setCaption(*widget, value, widget == &window);
        else if (property == u"Hint")
            setHint(*widget, value);
    }
}

}  // namespace report
