// Opening the preview for a report's prepared pages.
#pragma once

class QUrl;
class QWidget;

namespace report {

class PreviewForm;
class PreviewPages;
class Report;

// Creates the preview window for the pages, configured from the report's preview options,
// with the program's page drawing and printing connected.
PreviewForm* createPreviewForm(Report& report, PreviewPages& pages, QWidget* parent = nullptr);

// Whether a link of a prepared object may be opened by a click: web and mail addresses
// only. Links come from report data, and a click must never start a program or open a
// local file.
bool isOpenableLink(const QUrl& url);

// Shows the prepared pages: modal (the report's default) returns when the window closes
// and destroys it; otherwise the window is shown and destroys itself when closed.
void showPrepared(Report& report, PreviewPages& pages, QWidget* parent = nullptr);

}  // namespace report
