// Laying out the certificate's main memo with the real fonts, drawing it at 100 % into
// an image, and one long paragraph of growing length (the cost must grow linearly).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/certificate/certificate_template.h"
#include "report/draw/draw_text_pool.h"
#include "report/draw/qt/qt_canvas.h"
#include "report/model/memo_view.h"
#include "report/model/report.h"
#include "text/cp1250.h"

namespace {

using namespace report;

// Fills the memo's lines with sample values by replacing every bracketed name in the table with
// its value in Windows-1250. The closing bracket keeps [m1] from matching inside [m10]. A name
// missing from the table, such as [m6], stays in the text as written.
std::vector<std::string> bodyText(const MemoView& m) {
    const std::pair<const char*, const char*> values[] = {
        {"[m1]", "Zirtahalmi Építő és Szerelő Korlátolt Felelősségű Társaság"},
        {"[m2]", "9999 Zirtahalom, Fő utca 12."},
        {"[m3]", "Kovács Józsefné"},
        {"[m13]", " (születési név: <b>Nagy Erzsébet</b>)"},
        {"[m10]", "Szabó Ilona"},
        {"[m11]", "Győr"},
        {"[m9]", "1970. május 12."},
        {"[m12]", "9999 Zirtahalom, Árpád fejedelem útja 118/B. III. emelet 12. ajtó"},
        {"[m5]", "2001. március 1."},
        {"[m4]", "gépkocsivezető"},
        {"[m7]", "123 456"},
        {"[m8]", "12 000"},
    };
    std::vector<std::string> lines;
    for (std::string line : m.memo) {
        for (const auto& [name, value] : values) {
            const std::string bytes = text::cp1250(value);
            // Each search starts again from the beginning of the line, so every occurrence of a
            // name is replaced.
            for (std::size_t at; (at = line.find(name)) != std::string::npos;)
                line.replace(at, std::string_view(name).size(), bytes);
        }
        lines.push_back(line);
    }
    return lines;
}

// Both statics are set up on the first call and then shared by all benchmarks, so the template
// build stays out of every timed loop. The report is static because the memo pointer points into
// it.
const MemoView& mainMemo() {
    static Report report;
    static const MemoView* memo = [] {
        app::certificate::buildTemplate(report);
        return dynamic_cast<const MemoView*>(report.findByName("Memo3"));
    }();
    return *memo;
}

// Gives the text object the memo's font, wrapping options and spacing, plus one rectangle in
// layout units and one in device pixels. Each device coordinate is the layout coordinate times the
// scale, passed through roundEven; every benchmark here passes scale 1.
void prepare(DrawText& dt, const MemoView& m, double scale) {
    dt.assignFont(m.font());
    dt.assignOptions(m.wordWrap, m.allowHTMLTags, m.rotation(), m.wordBreak, m.rtlReading);
    dt.assignSpacing(m.paragraphGap, m.charSpacing, m.lineSpacing);
    const Rect layout{10, 220, 626, 431};
    const Rect device{roundEven(10 * scale), roundEven(220 * scale), roundEven(626 * scale),
                      roundEven(431 * scale)};
    dt.assignBounds(scale, scale, layout, device);
}

void BM_LayOutMainMemo(benchmark::State& state) {
    DrawTextPool pool;
    const MemoView& m = mainMemo();
    const std::vector<std::string> lines = bodyText(m);
    // Each pass takes a text object from the pool and prepares it afresh, so the time covers setup
    // and layout but not the value substitution.
    for (auto _ : state) {
        auto dt = pool.acquire();
        prepare(*dt, m, 1);
        dt->layOut(lines);
        benchmark::DoNotOptimize(dt->wrappedLines().size());
    }
}
BENCHMARK(BM_LayOutMainMemo);

void BM_DrawMainMemoAt100(benchmark::State& state) {
    DrawTextPool pool;
    const MemoView& m = mainMemo();
    const std::vector<std::string> lines = bodyText(m);
    QImage image(794, 1123, QImage::Format_RGB32);
    for (auto _ : state) {
        // The image is cleared and a new painter and canvas are made on every pass, so each draw
        // starts from the same white pixels.
        image.fill(Qt::white);
        QPainter painter(&image);
        QtCanvas canvas(painter);
        auto dt = pool.acquire();
        prepare(*dt, m, 1);
        dt->layOut(lines);
        dt->drawLines(canvas, m.hAlign, m.vAlign);
    }
}
BENCHMARK(BM_DrawMainMemoAt100);

void BM_LayOutLongParagraph(benchmark::State& state) {
    DrawTextPool pool;
    const MemoView& m = mainMemo();
    // The phrase is repeated until the byte length reaches the argument (1024, 4096, 16384 or
    // 65536 from the range), giving the complexity fit four sizes.
    std::string paragraph;
    const std::string words = text::cp1250("munkáltató <b>igazolom</b>, hogy ");
    while (paragraph.size() < static_cast<std::size_t>(state.range(0))) paragraph += words;
    for (auto _ : state) {
        auto dt = pool.acquire();
        prepare(*dt, m, 1);
        // The paragraph goes in as a single line, so only wrapping breaks it.
        dt->layOut({paragraph});
        benchmark::DoNotOptimize(dt->wrappedLines().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayOutLongParagraph)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before any font is used, and it takes Qt's options out of
    // argc and argv before the benchmark library reads the rest.
    QGuiApplication app(argc, argv);
    installQtLayoutCanvas();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
