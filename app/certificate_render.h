// The certificate prepared with given field values and drawn to a picture or a PDF file,
// through the same page painting as the preview and printing. The renderer program, the
// picture tests and the README's picture use it.
#pragma once

#include <QImage>
#include <QString>
#include <istream>
#include <map>
#include <string>

#include "report/engine/report_runner.h"
#include "report/model/report.h"
#include "report/prepared/preview_pages.h"

namespace app {

// Values of the certificate's bracketed names (m1 to m13, datum, azon), UTF-8.
using FieldValues = std::map<std::string, std::string>;

// Reads "name=value" lines (UTF-8; a CR before the line end, blank lines and lines
// starting with "#" are ignored). Throws std::runtime_error naming the line that has no "=".
FieldValues readFieldValues(std::istream& in);

// Builds the certificate template in the runner's report and prepares it into the runner's pages: every name
// of the template is answered, with an empty text when values lacks it; m13 is made from m6 (the maiden name)
// as the main window makes it unless values give m13 itself; azon also goes into the barcode. Throws
// std::runtime_error with the engine's error text when preparing fails.
report::PreviewPages& prepareCertificate(report::ReportRunner& runner, const FieldValues& values);

// The page drawn at zoom (1 = 96 pixels per inch) on white.
QImage renderPageImage(report::PreviewPages& pages, int pageIndex, double zoom);

// Writes every page as a PDF drawn at dpi dots per inch on the paper's size, fonts
// embedded. Throws std::runtime_error when the file cannot be written.
void writePdf(report::PreviewPages& pages, const QString& fileName, int dpi = 600);

}  // namespace app
