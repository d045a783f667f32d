// Feeds arbitrary attribute texts to the object text reader, for each class the report
// knows. Reading records a bad pair and goes on, so nothing may escape. The full text of
// what was read reads back into the same full text. The difference text leaves out empty
// texts, so an emptied text with a default (a font name) comes back as its default: its
// round trip is that reading it writes the same difference text again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "report/model/xml_serializer.h"

namespace {

constexpr std::string_view kClasses[] = {"MemoView", "LineView",   "PictureView", "BarCodeView",
                                         "NullBand", "ReportPage", "Report"};

// The full or difference text of an object of that class read from 'text'.
std::string readBack(std::string_view className, std::string_view text, bool full) {
    report::XMLSerializer reader;
    const auto obj = reader.createFromText(std::string(className) + " " + std::string(text));
    if (!obj) std::abort();
    return report::XMLSerializer::objToText(*obj, full);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view className = kClasses[data[0] % std::size(kClasses)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    report::XMLSerializer reader;
    const auto obj = reader.createFromText(std::string(className) + " " + std::string(text));
    if (!obj) std::abort();
    const std::string full = report::XMLSerializer::objToText(*obj, true);
    const std::string difference = report::XMLSerializer::objToText(*obj, false);

    if (readBack(className, full, true) != full) std::abort();
    if (readBack(className, difference, false) != difference) std::abort();
    return 0;
}
