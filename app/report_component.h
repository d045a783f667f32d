// Report1 of the main window: the report component that owns the certificate template and
// shows the report engine's errors in a modal box. The print command drives it.
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

#include "report/engine/report_runner.h"
#include "report/model/report.h"
#include "report/script/value_conversion.h"

namespace app {

class ReportComponent : public QObject {
    Q_OBJECT
  public:
    // Builds the certificate template and takes the number and date settings from the
    // system locale.
    explicit ReportComponent(QObject* parent = nullptr);
    ~ReportComponent() override;

    report::Report& report() { return report_; }
    const report::Report& report() const { return report_; }
    // Prepares the report and holds its prepared pages.
    report::ReportRunner& runner() { return runner_; }

  private:
    report::Report report_;
    report::ReportRunner runner_{report_};
};

// The engine's number and date settings taken from a locale; dates and times are turned
// from Qt's pattern letters into the engine's (m for months, n for minutes).
report::FormatSettings formatSettingsFrom(const QLocale& locale);

// The engine's error box: caption and text arrive as Windows-1250 bytes.
void showReportErrorBox(const std::string& caption, const std::string& text);

}  // namespace app
