/*
 * Prepares the certificate with a fixed table of values and checks a PDF printed from it by
 * running pdfinfo, pdffonts and pdftotext as child processes and reading their standard output.
 * The same table feeds the report's value callback and the text check, so what is supplied is what
 * is searched for. checkCertificatePdf adds one message per failure to a list and joins them, so
 * an empty result means every check passed: one page, A4 not landscape, fonts embedded, values
 * present, and three words placed as the template lays them out.
 */
#include "tests/report/print/certificate_check.h"

#include <QProcess>
#include <QRegularExpression>
#include <map>

#include "app/certificate/certificate_template.h"
#include "report/model/report_page.h"
#include "text/cp1250.h"

namespace report::testing {

namespace {

const std::map<std::string, std::string>& values() {
    static const std::map<std::string, std::string> v{
        {"m1", "Őrház Építő Kft."},
        {"m2", "9700 Szombathely, Fő tér 1."},
        {"m3", "Kovács Ödön"},
        {"m4", "gépkezelő"},
        {"m5", "2015.03.01."},
        {"m7", "245 600"},
        {"m8", "12 200"},
        {"m9", "1980.05.17."},
        {"m10", "Tóth Erzsébet"},
        {"m11", "Kőszeg"},
        {"m12", "9730 Kőszeg, Várkör 12."},
        {"m13", ", leánykori neve: Szűts Irén"},
        {"datum", "2024.06.03."},
        {"azon", "1983396A"},
    };
    return v;
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    // Waits up to 60 seconds and keeps only standard output; a tool that fails to start or run
    // yields empty or partial text, which the checks then report as wrong or missing.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

void prepareCertificate(ReportRunner& runner) {
    Report& report = runner.report();
    app::certificate::buildTemplate(report);
    report.onGetValue = [](const std::string& name, Value& value) {
        const auto it = values().find(name);
        // Names not in the table leave value as it was; found ones are converted to code page 1250
        // before the report gets them.
        if (it != values().end()) value = text::cp1250(it->second);
    };
    runner.prepare(true);
}

QString pdfInfoField(const QString& pdfFile, const QString& field) {
    for (const QString& line : run(QStringLiteral("pdfinfo"), {pdfFile}).split('\n')) {
        // The first line starting with the field name and a colon wins, and its remainder is
        // trimmed, e.g. "Pages:   1" gives "1".
        if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

QString pdfText(const QString& pdfFile) {
    return run(QStringLiteral("pdftotext"), {pdfFile, QStringLiteral("-")}).simplified();
}

QString checkCertificatePdf(const QString& pdfFile, const Report& report, int dpi) {
    QStringList wrong;
    if (pdfInfoField(pdfFile, QStringLiteral("Pages")) != QStringLiteral("1"))
        wrong << QStringLiteral("pages: ") + pdfInfoField(pdfFile, QStringLiteral("Pages"));
    const QString size = pdfInfoField(pdfFile, QStringLiteral("Page size"));
    // A landscape A4 page reads about 842 points wide, so a size starting with 84 is rejected even
    // when pdfinfo names it A4.
    if (!size.contains(QStringLiteral("(A4)")) || size.startsWith(QStringLiteral("84")))
        wrong << "paper: " + size;

    const QString fonts = run(QStringLiteral("pdffonts"), {pdfFile});
    // mid(2) skips pdffonts's header and dashed lines; every other non-blank line must show yes in
    // the embedded column followed by two yes-or-no columns.
    for (const QString& line : fonts.split('\n').mid(2)) {
        if (!line.trimmed().isEmpty() &&
            !QRegularExpression(QStringLiteral(" yes +(yes|no) +(yes|no) ")).match(line).hasMatch())
            wrong << QStringLiteral("font not embedded: ") + line;
    }

    const QString text = pdfText(pdfFile);
    for (const auto& [name, value] : values()) {
        if (name == "m13") continue;  // "Szűts Irén" is checked below, the rest is the template's
        if (!text.contains(QString::fromStdString(value)))
            wrong << QStringLiteral("missing %1 \"%2\"")
                         .arg(QString::fromStdString(name), QString::fromStdString(value));
    }
    if (!text.contains(QStringLiteral("Szűts Irén"))) wrong << QStringLiteral("missing Szűts Irén");

    // Where the first word of three left-starting memos lies: the page's margin plus the
    // memo's place and its text gap (2 by 1 pixels), at 96 pixels per inch.
    const ReportPage& page = *report.pages().front();
    // For example, a 10 mm margin gives 10 × 96 / 25.4 ≈ 37.8 pixels, so left would be about 39.8.
    const double left = page.leftMargin * pixelsPerMm + 2, top = page.topMargin * pixelsPerMm + 1;
    const struct {
        QString word;
        double x, y;  // report pixels
    } places[] = {
        {QStringLiteral("Őrház"), left + 7.55906, top + 219.21274},
        {QStringLiteral("Kelt:"), left + 7.55906, top + 461.10266},
        {QStringLiteral("2024.06.03."), left + 158.74026, top + 461.10266},
    };
    const QString boxes =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")});
    // One device pixel in points; at 600 dpi this is 0.12 pt.
    const double devicePixel = 72.0 / dpi;
    // Horizontal places and vertical distances must hold to a device pixel. The top of a
    // word's box is the reader's idea of the font's ascent above the baseline, not the
    // character cell's top that the memo places, so the first word's top is only held to
    // lie within the upper part of its 11.25 point line.
    double firstY = 0, firstWantY = 0;
    bool first = true;
    for (const auto& p : places) {
        // Captures xMin and yMin of the first word element whose text is exactly the word; escape
        // keeps the dots of the date literal.
        const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>") +
                                    QRegularExpression::escape(p.word) + QStringLiteral("</word>"));
        const auto m = re.match(boxes);
        if (!m.hasMatch()) {
            wrong << QStringLiteral("no box for ") + p.word;
            continue;
        }
        const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
        // Report pixels are 1/96 inch and points 1/72 inch, hence the factor 0.75.
        const double wantX = p.x * 0.75, wantY = p.y * 0.75;  // points
        if (first) {
            first = false;
            firstY = y;
            firstWantY = wantY;
            // The first word may start up to one device pixel above its line and at most 3.375 pt,
            // 0.3 of the line, below it.
            if (y < wantY - devicePixel || y > wantY + 11.25 * 0.3)
                wrong
                    << QStringLiteral("%1 top at %2 pt, the line starts at %3").arg(p.word).arg(y).arg(wantY);
        } else if (std::abs((y - firstY) - (wantY - firstWantY)) > devicePixel) {
            wrong << QStringLiteral("%1 is %2 pt below the first word, expected %3")
                         .arg(p.word)
                         .arg(y - firstY)
                         .arg(wantY - firstWantY);
        }
        // The horizontal place is checked against the absolute position for every word, the first
        // included.
        if (std::abs(x - wantX) > devicePixel)
            wrong << QStringLiteral("%1 at x %2 pt, expected %3").arg(p.word).arg(x).arg(wantX);
    }
    return wrong.join(QStringLiteral("; "));
}

}  // namespace report::testing
