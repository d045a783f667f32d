#include "app/report_component.h"

#include <QApplication>
#include <QMessageBox>

#include "app/certificate/certificate_template.h"
#include "text/qt_text.h"

namespace app {
namespace {

// One separator byte for the engine: a character the code page lacks (or a separator of
// several characters) falls back to the given default.
char separatorByte(const QString& separator, char fallback) {
    if (separator.size() != 1 || !text::representable(separator)) return fallback;
    const std::string bytes = text::toCp1250(separator);
    return bytes.size() == 1 ? bytes[0] : fallback;
}

// Qt's date and time pattern letters in the engine's spelling: months are 'm', minutes 'n',
// hours 'h' (24-hour), and quoted text keeps its quotes.
std::string enginePattern(const QString& qtPattern, bool time) {
    QString out;
    bool quoted = false;
    for (QChar c : qtPattern) {
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            continue;
        }
        if (quoted) {
            out += c;
            continue;
        }
        if (!time && c == u'M') {
            out += u'm';
        } else if (time && c == u'm') {
            out += u'n';
        } else if (c == u'H') {
            out += u'h';
        } else {
            out += c;
        }
    }
    return text::toCp1250(out);
}

}  // namespace

report::FormatSettings formatSettingsFrom(const QLocale& locale) {
    report::FormatSettings settings;
    settings.decimalSeparator = separatorByte(locale.decimalPoint(), '.');
    settings.thousandSeparator = separatorByte(locale.groupSeparator(), ' ');
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    for (QChar c : date) {
        if (!c.isLetter() && c != u'\'' && !c.isSpace()) {
            settings.dateSeparator = separatorByte(QString(c), '.');
            break;
        }
    }
    const QString time = locale.timeFormat(QLocale::LongFormat);
    for (QChar c : time) {
        if (!c.isLetter() && c != u'\'' && !c.isSpace()) {
            settings.timeSeparator = separatorByte(QString(c), ':');
            break;
        }
    }
    settings.shortDateFormat = enginePattern(date, false);
    settings.longTimeFormat = enginePattern(time, true);
    return settings;
}

void showReportErrorBox(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, text::fromCp1250(caption), text::fromCp1250(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setAccessibleName(text::fromCp1250(caption));
    box.exec();
}

ReportComponent::ReportComponent(QObject* parent) : QObject(parent) {
    report::formatSettings() = formatSettingsFrom(QLocale::system());
    runner_.engine().errorBox = showReportErrorBox;
    certificate::buildTemplate(report_);
}

ReportComponent::~ReportComponent() = default;

}  // namespace app
