// The report's option groups.
#pragma once

#include <cstdint>
#include <string>

#include "report/model/persistent.h"
#include "report/model/picture.h"

namespace report {

// Engine settings read and written by name through EngineOptions::properties; the member
// initialisers give a fresh report's values.
class EngineOptions : public Persistent {
  public:
    bool convertNulls = true;
    bool doublePass = false;
    std::int64_t maxMemSize = 10000000;  // megabytes; acts only with UseFileCache
    bool printIfEmpty = true;
    bool silentMode = false;
    std::string tempDir;
    bool useFileCache = false;

    const PropertyList& properties() const override;
    std::string className() const override { return "EngineOptions"; }
};

// Each button is its own bit, so a button set is the bitwise OR of its flags, for example pbPrint
// | pbZoom = 17.
enum PreviewButton : unsigned {
    pbPrint = 1,
    pbLoad = 2,
    pbSave = 4,
    pbExport = 8,
    pbZoom = 16,
    pbFind = 32,
    pbOutline = 64,
    pbPageSetup = 128,
    pbTools = 256,
    pbEdit = 512,
    pbNavigator = 1024,
};
// 2047 is 1 + 2 + ... + 1024, the OR of all eleven PreviewButton flags.
inline constexpr unsigned allPreviewButtons = 2047;
// The order of these enumerators is the order of the names given to ZoomMode in
// PreviewOptions::properties.
enum class ZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };

class PreviewOptions : public Persistent {
  public:
    bool allowEdit = true;
    // A bit set of PreviewButton flags.
    unsigned buttons = allPreviewButtons;
    bool doubleBuffered = true;
    bool maximized = true;
    bool mdiChild = false;
    bool modal = true;
    bool outlineVisible = false;
    int outlineWidth = 120;
    bool showCaptions = false;
    double zoom = 1.0;
    ZoomMode zoomMode = ZoomMode::zmDefault;

    const PropertyList& properties() const override;
    std::string className() const override { return "PreviewOptions"; }
};

// Enumerator order matches the ppAll, ppOdd, ppEven names in PrintOptions::properties.
enum class PrintPages { ppAll, ppOdd, ppEven };

class PrintOptions : public Persistent {
  public:
    PrintOptions();  // Printer: "Alapértelmezett" in Windows-1250
    int copies = 1;
    bool collate = true;
    std::string pageNumbers;
    std::string printer;
    PrintPages printPages = PrintPages::ppAll;
    bool showDialog = true;

    const PropertyList& properties() const override;
    std::string className() const override { return "PrintOptions"; }
};

// Descriptive data of the report; createDate and lastChange are day counts in the form nowAsDays
// returns.
class ReportOptions : public Persistent {
  public:
    ReportOptions();  // CreateDate and LastChange: now
    std::string author;
    bool compressed = false;
    double createDate = 0;  // days since 30 December 1899
    std::string description;
    std::string initString;
    double lastChange = 0;
    std::string name;
    std::string password;
    // A full Picture object, so it keeps its own shared JPEG data and size.
    Picture picture;
    std::string versionBuild, versionMajor, versionMinor, versionRelease;

    const PropertyList& properties() const override;
    std::string className() const override { return "ReportOptions"; }
};

// The current local date and time as days since 30 December 1899.
double nowAsDays();

}  // namespace report
