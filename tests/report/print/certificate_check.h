// The prepared certificate with known values (with ő and ű), and the check of a PDF the
// program wrote for it: one A4 portrait page, every value in its text, fonts embedded,
// and words where the template puts them, within one device pixel.
#pragma once

#include <QString>

#include "report/engine/report_runner.h"

namespace report::testing {

// Builds the certificate template in the runner's report and prepares it with the values.
void prepareCertificate(ReportRunner& runner);

// Empty when the PDF is right; otherwise what is wrong.
QString checkCertificatePdf(const QString& pdfFile, const Report& report, int dpi);

// The PDF's text as pdftotext reads it, every run of blanks and line breaks one blank.
QString pdfText(const QString& pdfFile);

// pdfinfo's value of one field ("Pages", "Page size").
QString pdfInfoField(const QString& pdfFile, const QString& field);

}  // namespace report::testing
