#include "app/record/record_component.h"

namespace app::record {

namespace {
char foldAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool namesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldAsciiLetter(a[i]) != foldAsciiLetter(b[i])) return false;
    }
    return true;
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
