#include "app/certificate_values.h"

namespace app {

namespace {

// The template's names and the fields that answer them; the numbering follows the
// template, not the order of the fields on the screen.
struct NameField {
    std::string_view name;
    const char* control;
};
constexpr NameField kFieldNames[] = {
    {"m1", "Edit1"},  {"m2", "Edit2"},  {"m3", "Edit3"},    {"m4", "Edit4"},
    {"m5", "Edit5"},  {"m6", "Edit6"},  {"m7", "NumEdit1"}, {"m8", "NumEdit2"},
    {"m9", "Edit10"}, {"m10", "Edit8"}, {"m11", "Edit9"},   {"m12", "Edit7"},
};

}  // namespace

std::optional<QString> certificateValue(std::string_view name, const FieldText& fieldText,
                                        const QString& date, const QString& documentId) {
    for (const NameField& entry : kFieldNames) {
        if (entry.name == name) return fieldText(entry.control);
    }
    if (name == "m13") {
        // The memo allows tags, so the maiden name prints in bold after the employee's name.
        const QString maidenName = fieldText("Edit6");
        if (maidenName.isEmpty()) return QString();
        return QStringLiteral(", leánykori neve: <b>") + maidenName + QStringLiteral("</b>");
    }
    if (name == "datum") return date;
    if (name == "azon") return documentId;
    return std::nullopt;
}

QString shortDate(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QLocale::ShortFormat);
}

}  // namespace app
