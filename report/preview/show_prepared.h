// Opening the preview for a report's prepared pages.
#pragma once

class QWidget;

namespace report {

class PreviewForm;
class PreviewPages;
class Report;

// Creates the preview window for the pages, configured from the report's preview options,
// with the program's page drawing and printing connected.
PreviewForm* createPreviewForm(Report& report, PreviewPages& pages, QWidget* parent = nullptr);

// Shows the prepared pages: modal (the report's default) returns when the window closes
// and destroys it; otherwise the window is shown and destroys itself when closed.
void showPrepared(Report& report, PreviewPages& pages, QWidget* parent = nullptr);

}  // namespace report
