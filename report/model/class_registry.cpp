/*
 * Maps class names to factories that each make a fresh, default-constructed component of that
 * class. The map is a function-local static, so it is set up on first use and shared by
 * createComponent and registerComponentClass. Names are matched exactly, letter case included, and
 * registering a name that is already known replaces its factory.
 */
#include "report/model/class_registry.h"

#include <map>

#include "report/model/band.h"
#include "report/model/bar_code_view.h"
#include "report/model/line_view.h"
#include "report/model/memo_view.h"
#include "report/model/picture_view.h"
#include "report/model/report.h"

namespace report {
namespace {

std::map<std::string, std::function<std::unique_ptr<Component>()>>& registry() {
    static std::map<std::string, std::function<std::unique_ptr<Component>()>> classes{
        {"MemoView", [] { return std::make_unique<MemoView>(); }},
        {"LineView", [] { return std::make_unique<LineView>(); }},
        {"PictureView", [] { return std::make_unique<PictureView>(); }},
        {"BarCodeView", [] { return std::make_unique<BarCodeView>(); }},
        {"NullBand", [] { return std::make_unique<NullBand>(); }},
        {"ReportPage", [] { return std::make_unique<ReportPage>(); }},
        {"Report", [] { return std::make_unique<Report>(); }},
    };
    return classes;
}

}  // namespace

std::unique_ptr<Component> createComponent(std::string_view className) {
    auto& classes = registry();
    // The string_view is copied into a std::string because the map uses the plain
    // std::less<std::string> comparator, so find needs a key of that type.
    auto it = classes.find(std::string(className));
    // find, unlike operator[], adds no entry for an unknown name.
    if (it == classes.end()) return nullptr;
    return it->second();
}

// operator[] inserts a new name or overwrites the factory of an existing one.
void registerComponentClass(std::string className, std::function<std::unique_ptr<Component>()> factory) {
    registry()[std::move(className)] = std::move(factory);
}

}  // namespace report
