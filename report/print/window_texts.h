// The report engine's text table: a process-wide table from a key to its text, and the
// localisation of a report window from the entry registered under its class name. An
// entry is lines of the form "Component.Property=Value", or "Property=Value" for the
// window itself; it replaces the window's own (English) texts.
#pragma once

#include <QString>

class QWidget;

namespace report {

void registerText(const QString& key, const QString& text);
// The text registered under key; the key itself when there is none.
QString textOf(const QString& key);
bool hasText(const QString& key);

// Applies each line of entry to window: Caption (the window's title, a group box's title,
// a button's or a label's text), Text (an edit's or a label's text) and Hint (the tool
// tip) of the child whose object name is Component, or of the window. A Caption also
// becomes the widget's accessible name; a Hint does so for a widget that has none yet
// (an edit or a combo box named only by its hint). Lines naming no known child or
// property are left alone.
void applyTextEntry(QWidget& window, const QString& entry);
// applyTextEntry with the entry registered under key.
void localizeWindow(QWidget& window, const QString& key);

}  // namespace report
