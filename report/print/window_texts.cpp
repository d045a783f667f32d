/*
 * Holds a process-wide table from key to text and applies entries to windows. applyTextEntry
 * splits an entry into lines, parses each into component, property and value, finds the target by
 * object name, and hands it to setCaption, setHint or setTextProperty. Each of these picks what to
 * set by widget type through qobject_cast and ignores types it does not handle.
 */
#include "report/print/window_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace report {

namespace {

QHash<QString, QString>& table() {
    // A function-local static, created on first use, so registration does not depend on the order
    // in which statics are initialised.
    static QHash<QString, QString> texts;
    return texts;
}

void setCaption(QObject& target, bool isWindow, const QString& value) {
    if (isWindow) {
        // The window itself is checked first, so its Caption always sets the window title.
        static_cast<QWidget&>(target).setWindowTitle(value);
    } else if (auto* box = qobject_cast<QGroupBox*>(&target)) {
        box->setTitle(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&target)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(&target)) {
        label->setText(value);
    } else if (auto* action = qobject_cast<QAction*>(&target)) {
        action->setText(value);
        // QAction is not a QWidget, so it returns before the accessible-name step, which casts to
        // QWidget.
        return;
    } else {
        // Other types get no caption and no accessible name.
        return;
    }
    // What the control shows is what a screen reader should say; blanks that only pad a
    // frame title are not part of it.
    static_cast<QWidget&>(target).setAccessibleName(value.trimmed());
}

void setHint(QObject& target, const QString& value) {
    if (auto* widget = qobject_cast<QWidget*>(&target)) {
        widget->setToolTip(value);
        // Edits and boxes show no caption: their hint names them unless something did already.
        if (widget->accessibleName().isEmpty()) widget->setAccessibleName(value.trimmed());
    } else if (auto* action = qobject_cast<QAction*>(&target)) {
        action->setToolTip(value);
    }
}

void setTextProperty(QObject& target, const QString& value) {
    if (auto* edit = qobject_cast<QLineEdit*>(&target))
        edit->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(&target))
        label->setText(value);
}

}  // namespace

void registerText(const QString& key, const QString& text) {
    table().insert(key, text);
}

QString textOf(const QString& key) {
    // A missing key yields the key itself, so callers always get some text.
    return table().value(key, key);
}

bool hasText(const QString& key) {
    return table().contains(key);
}

void applyTextEntry(QWidget& window, const QString& entry) {
    for (const QString& rawLine : entry.split(QLatin1Char('\n'))) {
        QString line = rawLine;
        // Dropping a trailing carriage return lets entries with CRLF line ends parse the same way.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq <= 0 skips lines with no '=' and lines that start with '=', whose key would be empty.
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        // The value is not trimmed, so leading blanks that pad a frame title survive.
        const QString value = line.mid(eq + 1);
        // Only the first dot splits: "Panel.Caption" targets Panel, while "A.B.Caption" gives
        // property "B.Caption", which matches nothing.
        const qsizetype dot = key.indexOf(QLatin1Char('.'));
        const QString component = dot < 0 ? QString() : key.left(dot);
        const QString property = dot < 0 ? key : key.mid(dot + 1);
        // findChild searches all descendants and returns the first object with that name.
        QObject* target = component.isEmpty() ? &window : window.findChild<QObject*>(component);
        if (target == nullptr) continue;
        const bool isWindow = target == &window;
        // Property names match regardless of case; any other property is ignored.
        if (property.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0)
            setCaption(*target, isWindow, value);
        else if (property.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0)
            setHint(*target, value);
        else if (property.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
            setTextProperty(*target, value);
    }
}

void localizeWindow(QWidget& window, const QString& key) {
    if (hasText(key)) applyTextEntry(window, textOf(key));
}

}  // namespace report
