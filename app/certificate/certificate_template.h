// The employer's certificate VA0602 as a report template: one A4 page of fixed text,
// frame lines, the two header pictures, the invisible barcode and the memos whose
// bracketed names the print command answers (m1 to m13, datum, azon). The object names
// ("Memo3", "BarCode1"), the bracketed names and every text here are data: the prepared
// pages file stores them and scripts find objects by them, so they keep their spelling.
#pragma once

#include <string_view>

#include "report/model/report.h"

namespace app::certificate {

// Replaces whatever the report held by the certificate template ("Report1" with "Page1").
// The report's OnGetValue is left alone: the main window answers the names.
void buildTemplate(report::Report& report);

// The pictures' JPEG files, compiled into the program.
std::string_view emblemJpeg();   // 60 x 62 pixels
std::string_view isoMarkJpeg();  // 90 x 62 pixels

}  // namespace app::certificate
