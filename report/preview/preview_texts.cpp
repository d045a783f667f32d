/*
 * Fills the engine's text table with the preview's Hungarian wording, through hasText and
 * registerText. kTexts pairs each key with one string; kPreviewForm is a single block of
 * "Control.Property=value" lines, stored as one text under the key "PreviewForm". Keys are read as
 * Latin-1 and texts as UTF-8.
 */
#include "report/preview/preview_texts.h"

#include <QString>

#include "report/print/window_texts.h"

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

// Lines are separated by newlines, each naming a control or the window, a property and its value;
// the whole block becomes one text.
constexpr const char* kPreviewForm =  // under "PreviewForm"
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

}  // namespace

// A key that already has a text is skipped, so calling this twice, or after a program registered
// its own wording, changes nothing.
void registerPreviewTexts() {
    const auto add = [](const char* key, const char* text) {
        const QString name = QString::fromLatin1(key);
        if (!hasText(name)) registerText(name, QString::fromUtf8(text));
    };
    for (const KeyText& entry : kTexts) add(entry.key, entry.text);
    // The control block follows the same rule as the single texts.
    add("PreviewForm", kPreviewForm);
}

}  // namespace report
