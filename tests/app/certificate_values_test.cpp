// The answers of the variable callback: every name of the template and its field.
#include <gtest/gtest.h>

#include <QMap>

#include "app/certificate_values.h"

namespace {

// Each field holds its own control name, so the test sees which field answered.
QString ownName(const char* control) {
    return QString::fromLatin1(control);
}

TEST(CertificateValues, NamesAnswerFromTheirFields) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // The mapping is not in numeric order: m9 reads Edit10, m10 Edit8, m12 Edit7, and m7 and m8
    // read the numeric fields. datum and azon answer from the third and fourth arguments.
    const Case cases[] = {
        {"m1", "Edit1"},  {"m2", "Edit2"},    {"m3", "Edit3"},    {"m4", "Edit4"},  {"m5", "Edit5"},
        {"m6", "Edit6"},  {"m7", "NumEdit1"}, {"m8", "NumEdit2"}, {"m9", "Edit10"}, {"m10", "Edit8"},
        {"m11", "Edit9"}, {"m12", "Edit7"},   {"datum", "DATE"},  {"azon", "ID"},
    };
    for (const Case& c : cases) {
        const auto value = app::certificateValue(c.name, ownName, "DATE", "ID");
        ASSERT_TRUE(value.has_value()) << c.name;
        EXPECT_EQ(*value, QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST(CertificateValues, OtherNamesAreLeftUnanswered) {
    // Matching is exact and case-sensitive: no trimming, no prefix match, no control names, and
    // neither m0 nor m14 next to the known range.
    for (const char* name : {"M1", "m0", "m14", "m1 ", " m1", "Datum", "AZON", "", "Edit1", "m"}) {
        EXPECT_FALSE(app::certificateValue(name, ownName, "DATE", "ID").has_value()) << name;
    }
}

TEST(CertificateValues, MaidenNameClause) {
    struct Case {
        QString maidenName;
        QString expected;
    };
    const Case cases[] = {
        {"", ""},
        {QString::fromUtf8("Kővári Éva"), QString::fromUtf8(", leánykori neve: <b>Kővári Éva</b>")},
    };
    for (const Case& c : cases) {
        // Every field but Edit6 answers "x", so only the maiden name can reach the m13 clause.
        const auto fields = [&](const char* control) {
            return QString::fromLatin1(control) == "Edit6" ? c.maidenName : QString("x");
        };
        // m13 is empty when Edit6 is empty; otherwise it wraps the name in a comma-led clause with
        // bold tags.
        const auto value = app::certificateValue("m13", fields, "", "");
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
        // Empty answers are still answers.
        EXPECT_EQ(app::certificateValue("m6", fields, "", ""), std::optional<QString>(c.maidenName));
    }
}

TEST(CertificateValues, DateFollowsTheLocale) {
    const QDate day(2026, 3, 7);
    const QString hungarian = app::shortDate(day, QLocale(QLocale::Hungarian, QLocale::Hungary));
    // The locale's short date format decides the result: zero-padded with dots for Hungary,
    // unpadded month/day with a two-digit year for the US.
    const QString american = app::shortDate(day, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(hungarian, QString::fromUtf8("2026. 03. 07."));
    EXPECT_EQ(american, QString::fromUtf8("3/7/26"));
}

}  // namespace
