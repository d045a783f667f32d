// Drawing the prepared certificate: the page painted at 100 % into a picture, beside Qt's
// own rich-text engine drawing the same texts into the same picture, and the whole
// certificate written as a 600 dpi PDF file (its size is reported as a counter).
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <memory>

#include "app/certificate_render.h"
#include "report/draw/page_painter.h"
#include "report/draw/qt/qt_canvas.h"
#include "report/model/memo_view.h"
#include "text/qt_text.h"

namespace {

// Holds the sample field values, built once on the first call; the reference stays valid for the
// whole run.
const app::FieldValues& values() {
    static const app::FieldValues v{
        {"m1", "Példa Építő Kft."}, {"m2", "9700 Szombathely, Fő tér 1."},
        {"m3", "Kovács Ödön"},      {"m4", "gépkezelő"},
        {"m5", "2015.03.01."},      {"m6", "Szűts Irén"},
        {"m7", "245 600"},          {"m8", "12 200"},
        {"m9", "1980.05.17."},      {"m10", "Tóth Erzsébet"},
        {"m11", "Kőszeg"},          {"m12", "9730 Kőszeg, Várkör 12."},
        {"datum", "2024.06.03."},   {"azon", "1983396A"},
    };
    return v;
}

// The report is declared before pages because pages is initialised from it during construction.
struct Certificate {
    report::Report report;
    report::PreviewPages& pages = app::prepareCertificate(report, values());
};

// Prepared once on the first call and shared by the three benchmarks. Each benchmark calls it
// before its timed loop, so preparation never counts in a timing.
Certificate& certificate() {
    static Certificate c;
    return c;
}

void BM_PaintCertificatePage(benchmark::State& state) {
    report::PreviewPages& pages = certificate().pages;
    const auto [w, h] = pages.pageExtent(0);
    // The picture takes the first page's extent and is cleared to white before each paint.
    QImage image(w, h, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        report::QtCanvas canvas(painter, report::QtDevice{96, 96, false, {}});
        report::paintPage(pages, 0, canvas, 1, 1, 0, 0);
    }
}
BENCHMARK(BM_PaintCertificatePage)->Unit(benchmark::kMillisecond);

// The memos' texts as rich text, laid out and drawn by QTextDocument at the same places.
void BM_QTextDocumentSameTexts(benchmark::State& state) {
    report::PreviewPages& pages = certificate().pages;
    struct Text {
        QString html;
        QFont font;
        QRectF rect;
    };
    std::vector<Text> texts;
    // The page margins, in millimetres, are turned into pixels and added to each memo's absolute
    // position, so QTextDocument draws each text where the memo stands.
    const report::ReportPage* page = pages.buildPage(0);
    const double left = page->leftMargin * report::pixelsPerMm;
    const double top = page->topMargin * report::pixelsPerMm;
    for (report::Component* c : page->allObjects()) {
        auto* memo = dynamic_cast<report::CustomMemoView*>(c);
        // Only memo views are drawn; other objects on the page are skipped.
        if (!memo) continue;
        QStringList lines;
        // The Windows-1250 lines are decoded and joined with <br>, so any tags in the memo text
        // reach Qt as HTML.
        for (const std::string& l : memo->memo) lines << text::fromCp1250(l);
        QFont font(QString::fromStdString(memo->font().name));
        // Only the magnitude of the font height becomes the pixel size, and bold is the only style
        // kept.
        font.setPixelSize(std::abs(memo->font().height));
        font.setBold(memo->font().style & report::fsBold);
        texts.push_back(
            {lines.join("<br>"), font,
             QRectF(memo->absLeft() + left, memo->absTop() + top, memo->width(), memo->height())});
    }
    const auto [w, h] = pages.pageExtent(0);
    QImage image(w, h, QImage::Format_RGB32);
    // The collecting above runs once. Each pass builds a new document per memo, so parsing, layout
    // and drawing are all timed.
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        for (const Text& t : texts) {
            QTextDocument doc;
            doc.setDefaultFont(t.font);
            doc.setDocumentMargin(0);
            doc.setHtml(t.html);
            // Setting the text width to the memo width makes Qt wrap at the same width, and the
            // draw is clipped to the memo's height.
            doc.setTextWidth(t.rect.width());
            // Saving and restoring keeps one memo's translation from adding to the next.
            painter.save();
            painter.translate(t.rect.topLeft());
            doc.drawContents(&painter, QRectF(0, 0, t.rect.width(), t.rect.height()));
            painter.restore();
        }
    }
    state.counters["memos"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_QTextDocumentSameTexts)->Unit(benchmark::kMillisecond);

void BM_WriteCertificatePdf600(benchmark::State& state) {
    report::PreviewPages& pages = certificate().pages;
    // Every pass writes the same file in the temporary directory, which is removed when the
    // benchmark ends. The byte counter reads the file left by the last pass.
    QTemporaryDir dir;
    const QString file = dir.filePath("certificate.pdf");
    for (auto _ : state) app::writePdf(pages, file, 600);
    state.counters["bytes"] = static_cast<double>(QFile(file).size());
}
BENCHMARK(BM_WriteCertificatePdf600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // When QT_QPA_PLATFORM is not set, Qt runs off screen, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    report::installQtLayoutCanvas();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
