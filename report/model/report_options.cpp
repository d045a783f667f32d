/*
 * Builds the stored property lists of the four option groups, each once in a function-local
 * static, and supplies nowAsDays, from which a new ReportOptions takes its dates. The third
 * arguments of the property helpers match the member initialisers in the header, and each
 * enumeration's name list follows its enumerators' order.
 */
#include "report/model/report_options.h"

#include <chrono>
#include <ctime>

#include "text/cp1250.h"

namespace report {

double nowAsDays() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's tm rather than shared storage, so the count uses the local
    // calendar date and clock time.
    localtime_r(&t, &local);
    // Days from 30 December 1899 to the local calendar date, plus the time of day.
    using namespace std::chrono;
    const sys_days date = year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                          day{static_cast<unsigned>(local.tm_mday)};
    const sys_days epoch = year{1899} / December / day{30};
    const double days = static_cast<double>((date - epoch).count());
    // Example: a moment two days after the epoch at 06:00:00 gives 2 + 21600 / 86400 = 2.25.
    return days + (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0;
}

const PropertyList& EngineOptions::properties() const {
    static const PropertyList list = [] {
        using E = EngineOptions;
        PropertyList l;
        l.push_back(prop::boolean("ConvertNulls", &E::convertNulls, true));
        l.push_back(prop::boolean("DoublePass", &E::doublePass, false));
        l.push_back(prop::integer("MaxMemSize", &E::maxMemSize, 10000000));
        l.push_back(prop::boolean("PrintIfEmpty", &E::printIfEmpty, true));
        l.push_back(prop::boolean("SilentMode", &E::silentMode, false));
        l.push_back(prop::text("TempDir", &E::tempDir));
        l.push_back(prop::boolean("UseFileCache", &E::useFileCache, false));
        return l;
    }();
    return list;
}

const PropertyList& PreviewOptions::properties() const {
    // Indices 0 to 3 of these names line up with the ZoomMode enumerators, zmDefault to
    // zmManyPages.
    static const std::vector<std::string> zoomModes{"zmDefault", "zmWholePage", "zmPageWidth", "zmManyPages"};
    static const PropertyList list = [] {
        using P = PreviewOptions;
        PropertyList l;
        l.push_back(prop::boolean("AllowEdit", &P::allowEdit, true));
        // Buttons is a set over the PreviewButton bit flags; the default allPreviewButtons has all
        // eleven bits set.
        l.push_back(prop::set("Buttons", &P::buttons, allPreviewButtons));
        l.push_back(prop::boolean("DoubleBuffered", &P::doubleBuffered, true));
        l.push_back(prop::boolean("Maximized", &P::maximized, true));
        l.push_back(prop::boolean("MDIChild", &P::mdiChild, false));
        l.push_back(prop::boolean("Modal", &P::modal, true));
        l.push_back(prop::boolean("OutlineVisible", &P::outlineVisible, false));
        l.push_back(prop::integer("OutlineWidth", &P::outlineWidth, 120));
        l.push_back(prop::boolean("ShowCaptions", &P::showCaptions, false));
        l.push_back(prop::floating("Zoom", &P::zoom));
        l.push_back(prop::enumeration("ZoomMode", &P::zoomMode, zoomModes, ZoomMode::zmDefault));
        return l;
    }();
    return list;
}

// The default printer name is converted with text::cp1250, the encoding the program's user texts
// use.
PrintOptions::PrintOptions() : printer(text::cp1250("Alapértelmezett")) {}

const PropertyList& PrintOptions::properties() const {
    // ppAll, ppOdd and ppEven sit at the indices of the PrintPages enumerators.
    static const std::vector<std::string> printPagesNames{"ppAll", "ppOdd", "ppEven"};
    static const PropertyList list = [] {
        using P = PrintOptions;
        PropertyList l;
        l.push_back(prop::integer("Copies", &P::copies, 1));
        l.push_back(prop::boolean("Collate", &P::collate, true));
        l.push_back(prop::text("PageNumbers", &P::pageNumbers));
        l.push_back(prop::text("Printer", &P::printer));
        l.push_back(prop::enumeration("PrintPages", &P::printPages, printPagesNames, PrintPages::ppAll));
        l.push_back(prop::boolean("ShowDialog", &P::showDialog, true));
        return l;
    }();
    return list;
}

// lastChange is initialised from createDate, which is declared before it, so both hold one clock
// reading rather than two that could differ.
ReportOptions::ReportOptions() : createDate(nowAsDays()), lastChange(createDate) {}

const PropertyList& ReportOptions::properties() const {
    static const PropertyList list = [] {
        using R = ReportOptions;
        PropertyList l;
        l.push_back(prop::text("Author", &R::author));
        l.push_back(prop::boolean("Compressed", &R::compressed, false));
        // CreateDate and LastChange are stored as plain floating numbers of days, in the form
        // nowAsDays returns.
        l.push_back(prop::floating("CreateDate", &R::createDate));
        l.push_back(prop::text("Description", &R::description));
        l.push_back(prop::text("InitString", &R::initString));
        l.push_back(prop::floating("LastChange", &R::lastChange));
        l.push_back(prop::text("Name", &R::name));
        l.push_back(prop::text("Password", &R::password));
        l.push_back(prop::object("Picture", &R::picture));
        l.push_back(prop::text("VersionBuild", &R::versionBuild));
        l.push_back(prop::text("VersionMajor", &R::versionMajor));
        l.push_back(prop::text("VersionMinor", &R::versionMinor));
        l.push_back(prop::text("VersionRelease", &R::versionRelease));
        return l;
    }();
    return list;
}

}  // namespace report
