// The Hungarian texts of the preview window: the single texts it shows by key and the
// entry that localises the window's controls, one "Component.Property=Value" line each
// ("Property=Value" for the window itself).
#pragma once

#include <QString>

class QWidget;

namespace report {

// The text of a key ("clPageOf", "clNoPrinters"...); a key without a text is itself.
QString previewText(const char* key);

// The lines that localise the preview window.
QString previewFormEntry();

// Sets the texts that 'lines' name on 'window' and its children found by object name:
// Caption is a button's or label's text (the title for the window itself), Hint the tool
// tip. Lines naming an unknown control or property change nothing.
void applyWindowTexts(QWidget& window, const QString& lines);

}  // namespace report
