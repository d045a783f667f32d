// The report classes by name, as the object text names them ("MemoView", "ReportPage"):
// reading text creates its objects through this list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace report {

class Component;

// Creates a component by class name; nullptr when unknown.
std::unique_ptr<Component> createComponent(std::string_view className);
// Makes a further class known to createComponent (and so to reading text).
void registerComponentClass(std::string className, std::function<std::unique_ptr<Component>()> factory);

}  // namespace report
