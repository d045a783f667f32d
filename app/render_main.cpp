// va0602_render: prepares the certificate with given field values and writes its page as
// a PNG picture and/or a PDF file drawn at 600 dots per inch, off screen.
//
//   va0602_render [--values FILE] [name=value ...] [--png FILE] [--zoom Z] [--pdf FILE]
//
// Values come from a file of name=value lines and from the arguments (which win), UTF-8;
// the names are m1 to m13, datum and azon.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/certificate_render.h"
#include "report/draw/qt/qt_canvas.h"

namespace {

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--values FILE] [name=value ...] [--png FILE] [--zoom Z] [--pdf FILE]\n"
                 "  names: m1 ... m13, datum, azon (UTF-8 values)\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    app::FieldValues values, given;
    QString png, pdf;
    double zoom = 1.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasNext = i + 1 < argc;
        if (arg == "--values" && hasNext) {
            std::ifstream in(argv[++i], std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 1;
            }
            try {
                for (auto& [name, value] : app::readFieldValues(in)) values[name] = value;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: %s\n", argv[i], e.what());
                return 1;
            }
        } else if (arg == "--png" && hasNext) {
            png = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--pdf" && hasNext) {
            pdf = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--zoom" && hasNext) {
            char* end = nullptr;
            zoom = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(zoom > 0.05 && zoom <= 10)) return usage(argv[0]);
        } else if (arg.find('=') != std::string::npos && arg[0] != '-') {
            given[arg.substr(0, arg.find('='))] = arg.substr(arg.find('=') + 1);
        } else {
            return usage(argv[0]);
        }
    }
    if (png.isEmpty() && pdf.isEmpty()) return usage(argv[0]);
    for (auto& [name, value] : given) values[name] = value;

    report::installQtLayoutCanvas();
    report::Report report;
    try {
        report::PreviewPages& pages = app::prepareCertificate(report, values);
        if (!png.isEmpty() && !app::renderPageImage(pages, 0, zoom).save(png, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(png));
            return 1;
        }
        if (!pdf.isEmpty()) app::writePdf(pages, pdf, 600);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
