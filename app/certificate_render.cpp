/*
 * Turns field values into a prepared certificate and draws its pages. readFieldValues parses
 * name=value text into a map. prepareCertificate rebuilds the template, makes m13 from m6 when m13
 * is missing, converts every value to Windows-1250 and installs a value callback before preparing.
 * renderPageImage and writePdf then paint the prepared pages through paintPage on a Qt canvas,
 * scaled from the pages' 96-per-inch units.
 */
#include "app/certificate_render.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <stdexcept>

#include "app/certificate/certificate_template.h"
#include "report/draw/page_painter.h"
#include "report/draw/qt/qt_canvas.h"
#include "report/engine/engine.h"
#include "report/model/bar_code_view.h"
#include "text/cp1250.h"

namespace app {

namespace {

// Only one trailing CR is removed; spaces stay part of the value.
std::string trimmedLine(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// True for datum, azon and m1 to m13. Names such as m14 or mx fail, so the callback leaves them
// unanswered.
bool isTemplateName(const std::string& name) {
    if (name == "datum" || name == "azon") return true;
    if (name.size() < 2 || name.size() > 3 || name[0] != 'm') return false;
    int n = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        n = n * 10 + (name[i] - '0');
    }
    return n >= 1 && n <= 13;
}

}  // namespace

FieldValues readFieldValues(std::istream& in) {
    FieldValues values;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = trimmedLine(line);
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            throw std::runtime_error("line " + std::to_string(number) + " has no '=': " + line);
        // Splits at the first '=', so a value may contain '=' itself. A repeated name keeps its
        // last value.
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

report::PreviewPages& prepareCertificate(report::Report& report, const FieldValues& values) {
    certificate::buildTemplate(report);
    FieldValues v = values;
    // m13 is made only when it is absent, so an explicit m13, even an empty one, wins. With m6 =
    // ABC the clause reads ", leánykori neve: <b>ABC</b>".
    if (!v.count("m13")) {
        const auto m6 = v.find("m6");
        v["m13"] = (m6 == v.end() || m6->second.empty()) ? std::string()
                                                         : ", leánykori neve: <b>" + m6->second + "</b>";
    }
    // Every value is converted before preparing, so a character outside the code page stops the
    // run with that value's name.
    std::map<std::string, std::string> bytes;
    for (const auto& [name, value] : v) {
        try {
            bytes[name] = text::cp1250(value);
        } catch (const std::invalid_argument&) {
            throw std::runtime_error("the value of " + name +
                                     " has a character the certificate cannot print");
        }
    }
    // The map is captured by copy, so the callback still works after this function returns. Names
    // that are neither given nor in the template leave value untouched.
    report.onGetValue = [bytes](const std::string& name, report::Value& value) {
        const auto it = bytes.find(name);
        if (it != bytes.end())
            value = it->second;
        else if (isTemplateName(name))
            value = std::string();
    };
    std::string errors;
    report.engine().errorBox = [&](const std::string&, const std::string& text) { errors += text; };
    // Looked up after buildTemplate, which creates BarCode1. The barcode text changes only when
    // azon was given.
    if (auto* barcode = dynamic_cast<report::BarCodeView*>(report.findByName("BarCode1"))) {
        const auto azon = bytes.find("azon");
        if (azon != bytes.end()) barcode->text = azon->second;
    }
    if (!report.prepare(true)) throw std::runtime_error(text::utf8(errors));
    return report.previewPages();
}

QImage renderPageImage(report::PreviewPages& pages, int pageIndex, double zoom) {
    const auto [w, h] = pages.pageExtent(pageIndex);
    // The image size is the page extent times zoom, rounded: an extent of 793.7 at zoom 2 gives
    // 1587 pixels.
    QImage image(static_cast<int>(std::lround(w * zoom)), static_cast<int>(std::lround(h * zoom)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    report::QtCanvas canvas(painter, report::QtDevice{96, 96, false, {}});
    report::paintPage(pages, pageIndex, canvas, zoom, zoom, 0, 0);
    painter.end();
    return image;
}

void writePdf(report::PreviewPages& pages, const QString& fileName, int dpi) {
    QPdfWriter writer(fileName);
    writer.setResolution(dpi);
    writer.setCreator(QStringLiteral("VA0602"));
    // At the default 600 dpi everything is drawn 600 / 96 = 6.25 times larger.
    const double scale = dpi / 96.0;
    QPainter painter;
    for (int i = 0; i < pages.pageCount(); ++i) {
        const report::ReportPage* page = pages.buildPage(i);
        const QPageSize size(QSizeF(page->paperWidth(), page->paperHeight()), QPageSize::Millimeter,
                             QString(), QPageSize::ExactMatch);
        // The first page's size is set as a layout before the painter begins on the writer. Later
        // pages change the size first and then start a new page.
        if (i == 0) {
            writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
            if (!painter.begin(&writer)) throw std::runtime_error("cannot write " + fileName.toStdString());
        } else {
            writer.setPageSize(size);
            writer.newPage();
        }
        report::QtCanvas canvas(painter, report::QtDevice{dpi, dpi, true, {}});
        report::paintPage(pages, i, canvas, scale, scale, 0, 0);
    }
    // With no pages the painter never starts and nothing is thrown. A failing end() means the file
    // could not be finished.
    if (painter.isActive() && !painter.end())
        throw std::runtime_error("cannot write " + fileName.toStdString());
}

}  // namespace app
