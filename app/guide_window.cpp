/*
 * Builds the filling-guide window, a raised panel in the form's colours holding a text browser
 * that shows a guide assembled as HTML from fixed Hungarian paragraphs. The constructor sets the
 * window's title, font, geometry and colours, then loads the document from guideDocument.
 * showEvent centres the window on its screen each time it is shown.
 */
#include "app/guide_window.h"

#include <QFont>
#include <QFrame>
#include <QPalette>
#include <QScreen>
#include <QTextBrowser>

namespace app {

namespace {

// 0x00BBGGRR values of the form's colours.
const QColor kWindowColour(197, 182, 152);  // 0x98B6C5, the main window's colour
const QColor kPanelColour(246, 244, 231);   // 0xE7F4F6

// Auto-fill is what makes a plain widget paint its palette's Window colour; without it the colour
// set here would not appear behind the controls.
void fill(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

// The page is a two-line centred bold title, the eight introductory paragraphs, then the
// identification section with one paragraph and the computation section with two. Each piece is
// one <p> element ending in a newline.
QString GuideWindow::guideDocument() {
    // Times New Roman CE is the Central European cut of the body font; the plain family
    // and any serif stand in where it is missing.
    static const char* const kParagraphs[] = {
        "Ezt a nyomtatványt akkor kell kitölteni, ha a vállalkozó a már benyújtott helyi "
        "iparűzésiadó-bevallásában hibát vagy hiányosságot észlel, és azt az adóhatóság ellenőrzése "
        "előtt maga kívánja helyesbíteni.",
        "A helyesbítés mindig egy korábban benyújtott bevallásra vonatkozik. A nyomtatványon azt az "
        "adóévet kell feltüntetni, amelyre az eredeti bevallás készült, és amelynek adatai módosulnak.",
        "A helyesbítő bevallásban nem a különbözetet, hanem a helyes, a módosítás utáni adatokat kell "
        "szerepeltetni. A két bevallás közötti eltérést az adóhatóság maga számítja ki.",
        "Ha a helyesbítés következtében az adó összege nő, a különbözetet a helyesbítő bevallás "
        "benyújtásával egyidejűleg meg kell fizetni. Ha az adó csökken, a túlfizetés a vállalkozó "
        "kérésére visszajár, vagy más adónemben fennálló tartozására átvezethető.",
        "Egy adóévre több helyesbítés is benyújtható. Ilyenkor az újabb módosítást mindig a legutóbb "
        "helyesbített adatokhoz képest kell elvégezni.",
        "A nyomtatványt olvashatóan, nyomtatott nagybetűvel vagy számítógéppel kell kitölteni. Az "
        "összegeket forintban, kerekítve kell megadni; a vállalkozásra nem vonatkozó sorokat üresen kell "
        "hagyni.",
        "A kitöltött és aláírt nyomtatványt a székhely vagy a telephely szerint illetékes önkormányzati "
        "adóhatósághoz kell benyújtani személyesen, postán vagy elektronikus úton.",
        "A helyesbítő bevallás nem mentesít a késedelmes vagy hibás bevallás miatt kiszabható mulasztási "
        "bírság alól, de a bírság mértékének megállapításakor az adóhatóság figyelembe veszi, hogy a "
        "hibát a vállalkozó maga tárta fel.",
    };
    static const char* const kIdentification =
        "Ebben a részben a vállalkozó nevét vagy cégnevét, székhelyét, adószámát és statisztikai "
        "számjelét kell feltüntetni úgy, ahogy az eredeti bevallásban szerepeltek. Ha az azonosító adatok "
        "azóta megváltoztak, a jelenlegi adatokat kell beírni, és a változást külön is jelezni kell.";
    static const char* const kComputation[] = {
        "Itt a helyesbített adóalapot és az azt alkotó tételeket kell megadni: a nettó árbevételt, az "
        "abból levonható anyagköltséget, az eladott áruk beszerzési értékét, az alvállalkozói "
        "teljesítések értékét, valamint az ezekből számított adóalapot.",
        "Az adóalapra az önkormányzati rendeletben megállapított adómértéket kell alkalmazni. A számított "
        "adóból le kell vonni az adóévre már megfizetett adóelőleget; a pozitív különbözet a fizetendő, a "
        "negatív a visszajáró adó.",
    };

    const QString body = "font-family:'Times New Roman CE','Times New Roman',serif;";
    // Body paragraphs are justified at 12pt, headings are centred and bold at the size given, and
    // section titles are bold 12pt and left-aligned. The texts are UTF-8, and fromUtf8 keeps their
    // accented letters.
    auto paragraph = [&](const char* t) {
        return "<p align=\"justify\" style=\"" + body + "font-size:12pt;\">" + QString::fromUtf8(t) +
               "</p>\n";
    };
    auto heading = [&](const char* t, int pt) {
        return "<p align=\"center\" style=\"" + body + "font-size:" + QString::number(pt) + "pt;\"><b>" +
               QString::fromUtf8(t) + "</b></p>\n";
    };
    auto sectionTitle = [&](const char* t) {
        return "<p style=\"" + body + "font-size:12pt;\"><b>" + QString::fromUtf8(t) + "</b></p>\n";
    };

    // The body's own font only reaches text outside the paragraphs, since every paragraph sets the
    // serif body style itself.
    QString html = "<html lang=\"hu\"><body style=\"font-family:'MS Sans Serif',sans-serif;\">\n" +
                   heading("KITÖLTÉSI ÚTMUTATÓ", 16) + heading("az iparűzési adó helyesbítéséhez", 16);
    for (const char* p : kParagraphs) html += paragraph(p);
    html += sectionTitle("AZONOSÍTÓ ADATOK") + paragraph(kIdentification);
    html += sectionTitle("ADÓSZÁMÍTÁSSAL KAPCSOLATOS ADATOK");
    for (const char* p : kComputation) html += paragraph(p);
    html += "</body></html>\n";
    return html;
}

// CustomizeWindowHint turns off the default decorations, so the window has only a title, a system
// menu and a close button, with no minimise or maximise button.
GuideWindow::GuideWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      framePanel_(new QFrame(this)),
      guideView_(new QTextBrowser(framePanel_)) {
    setObjectName("Form2");
    setWindowTitle(QString::fromUtf8("Kitöltési útmutató"));
    setAccessibleName(windowTitle());
    // The panel is inset 16px from the window's top and left, leaving 696 - 16 - 657 = 23px on the
    // right. The view is inset 16px in the panel, leaving 657 - 16 - 625 = 16px, so both sides
    // match.
    setGeometry(326, 196, 696, 480);
    QFont f("MS Sans Serif");
    f.setPixelSize(11);
    setFont(f);
    fill(this, kWindowColour);

    // Object names are data, the names these controls have always had.
    framePanel_->setObjectName("Panel1");
    framePanel_->setGeometry(16, 16, 657, 417);
    framePanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    fill(framePanel_, kPanelColour);

    guideView_->setObjectName("RichScrollBox1");
    guideView_->setGeometry(16, 16, 625, 385);
    // The view gets the same accessible name as the window, so a screen reader announces the text
    // area as the guide.
    guideView_->setAccessibleName(windowTitle());
    guideView_->setHtml(guideDocument());
}

void GuideWindow::showEvent(QShowEvent* event) {
    // The frame geometry includes the title bar and borders, so the whole window is centred on the
    // screen and not just its client area. When the widget has no screen yet, its position is left
    // as it is.
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->geometry().center());
        move(frame.topLeft());
    }
    QWidget::showEvent(event);
}

}  // namespace app
