// The answers the form gives to the bracketed names of the certificate template: the
// fields' texts, the maiden-name clause, today's date and the document identifier.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

namespace app {

// The text of a field of the main window by its control name ("Edit1", "NumEdit1"...).
using FieldText = std::function<QString(const char* controlName)>;

// The value of 'name' (compared exactly, case included), or nothing for a name the form
// does not answer. 'date' and 'documentId' are what "datum" and "azon" print.
std::optional<QString> certificateValue(std::string_view name, const FieldText& fieldText,
                                        const QString& date, const QString& documentId);

// A date as the locale writes it in short form.
QString shortDate(const QDate& date, const QLocale& locale);

}  // namespace app
