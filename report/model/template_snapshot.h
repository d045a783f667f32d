// A report's template as it was at one moment, to be put back later with new objects,
// exactly as writing the report (without default values) and reading that text back into
// it would put it back: same property values, same objects, new instances.
#pragma once

#include <memory>

#include "report/model/report.h"
#include "report/model/xml_item.h"

namespace report {

class TemplateSnapshot {
  public:
    // Only the report's own item (its pairs, variables and styles) is kept as text. Its pages
    // are copied at once, pair by pair, into a report that stands in for the one reading the
    // text would fill; where some class cannot be copied so, the whole text is kept instead.
    explicit TemplateSnapshot(const Report& report);
    ~TemplateSnapshot();
    TemplateSnapshot(const TemplateSnapshot&) = delete;
    TemplateSnapshot& operator=(const TemplateSnapshot&) = delete;

    // Clears report and gives it the template back. Once only: the copied pages move into it.
    void restore(Report& report);
    // True when the pages were copied, false when they are kept as text.
    bool copied() const { return pages_ != nullptr; }

  private:
    XMLItem own_;
    std::unique_ptr<Report> pages_;
    XMLDocument whole_;
};

}  // namespace report
