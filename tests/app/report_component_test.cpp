// Report1 of the main window: the template is there from the start, the engine's errors
// reach the clerk in a modal "Hiba" box, and the locale's settings reach the engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/report_component.h"
#include "text/qt_text.h"

// Page1 is asserted first because it is checked with ASSERT: if it is missing, the test stops
// there. Memo3 and BarCode1 are only expected, so a missing one is reported without ending the
// test.
TEST(ReportComponent, HoldsTheCertificateTemplate) {
    app::ReportComponent component;
    report::Report& report = component.report();
    EXPECT_EQ(report.name(), "Report1");
    ASSERT_NE(report.findByName("Page1"), nullptr);
    EXPECT_NE(report.findByName("Memo3"), nullptr);
    EXPECT_NE(report.findByName("BarCode1"), nullptr);
}

TEST(ReportComponent, EngineErrorsAreShownInAModalBoxAndNoPageIsMade) {
    app::ReportComponent component;
    report::Report& report = component.report();
    // The handler leaves every value untouched, so preparing the report fails with the
    // unknown-variable error checked below.
    report.onGetValue = [](const std::string&, report::Value&) {};  // answers nothing

    QString caption, body;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // prepare() blocks while the error box runs its own modal loop. This zero-delay timer fires
    // inside that loop, copies the box's caption, text and icon, and accepts it so that prepare()
    // can return. The ASSERT inside the lambda leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        body = box->text();
        icon = box->icon();
        box->accept();
    });
    // The checks after this line read the values the timer copied while the box was open.
    EXPECT_FALSE(component.runner().prepare(true));
    EXPECT_EQ(caption, QStringLiteral("Hiba"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(body.startsWith(QStringLiteral("A következő hiba történt:"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("Ismeretlen változó"))) << body.toStdString();
}

TEST(ReportComponent, LocaleSettingsReachTheEngine) {
    struct Case {
        QLocale locale;
        char decimal;
        char thousands;
        std::string shortDate;
    };
    const Case cases[] = {
        {QLocale(QLocale::Hungarian, QLocale::Hungary), ',', '\xA0', "yyyy. mm. dd."},
        {QLocale(QLocale::English, QLocale::UnitedStates), '.', ',', "m/d/yy"},
    };
    for (const Case& c : cases) {
        // formatSettingsFrom turns each locale into the engine's format settings; the trace names
        // the locale in any failure.
        const report::FormatSettings s = app::formatSettingsFrom(c.locale);
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(s.decimalSeparator, c.decimal);
        EXPECT_EQ(s.thousandSeparator, c.thousands);
        EXPECT_EQ(s.shortDateFormat, c.shortDate);
        // The date separator must be the first character of the short date format that is not y, m
        // or d. For "yyyy. mm. dd." that is '.', and for "m/d/yy" it is '/'.
        EXPECT_EQ(s.dateSeparator, c.shortDate[c.shortDate.find_first_not_of("ymd")]);
        EXPECT_EQ(s.timeSeparator, ':');
        // This holds for every locale, whatever the locale's own time pattern contains.
        EXPECT_EQ(s.longTimeFormat.find('m'), std::string::npos) << s.longTimeFormat;
    }
}
