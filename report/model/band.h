// Bands. Only the carrier band exists here: preparation lists the objects placed directly
// on a page in it, without taking them from the page.
#pragma once

#include "report/model/component.h"

namespace report {

class Band : public ReportComponent {
  public:
    bool isBand() const override { return true; }
};

class NullBand : public Band {
  public:
    NullBand() { initNameStem(); }
    ~NullBand() override { releaseListed(); }
    std::string className() const override { return "NullBand"; }

    // Lists an object that stays the child of its own parent.
    void list(Component* c) { addListed(c); }
    // Empties the list without destroying the listed objects.
    void unlist() { releaseListed(); }
};

}  // namespace report
