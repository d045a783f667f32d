/*
 * Finding a name is a linear scan in insertion order, so of two components with matching names the
 * first wins; namesEqual hands the comparison to text::equalIgnoringCase.
 */
#include "app/record/record_component.h"

#include "text/ascii.h"

namespace app::record {

bool namesEqual(std::string_view a, std::string_view b) {
    return text::equalIgnoringCase(a, b);
}

void ComponentDirectory::add(std::unique_ptr<RecordComponent> component) {
    components_.push_back(std::move(component));
}

RecordComponent* ComponentDirectory::find(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const auto& component : components_) {
        if (namesEqual(component->name(), name)) return component.get();
    }
    return nullptr;
}

}  // namespace app::record
