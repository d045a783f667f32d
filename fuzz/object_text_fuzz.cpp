// Feeds arbitrary attribute texts to the object text reader, for each class the report
// knows. Reading records a bad pair and goes on, so nothing may escape. The full text of
// what was read reads back into the same full text. The difference text leaves out empty
// texts, so an emptied text with a default (a font name) comes back as its default; every
// other property comes back from the difference text as it was.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The name and value texts of the pairs of a written text, in order. Written values hold
// no double quote, so the quotes alone split the text.
std::vector<std::pair<std::string, std::string>> pairsOf(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = text.find('"', pos);
        if (open == std::string::npos) return pairs;
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos) std::abort();
        pairs.emplace_back(text.substr(pos, open - pos), text.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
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
    const auto wanted = pairsOf(full);
    const auto restored = pairsOf(readBack(className, difference, true));
    if (restored.size() != wanted.size()) std::abort();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (restored[i].first != wanted[i].first) std::abort();
        if (restored[i].second != wanted[i].second && !wanted[i].second.empty()) std::abort();
    }
    return 0;
}
