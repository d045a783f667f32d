#include "report/model/template_snapshot.h"

#include <vector>

#include "report/model/xml_serializer.h"

namespace report {

TemplateSnapshot::TemplateSnapshot(const Report& report) {
    XMLSerializer().ownItem(report, own_, false);
    // The stand-in holds what the report holds when reading the text comes to its pages:
    // its own pairs, variables and styles (a memo takes its style from them), and its font,
    // which clearing a report leaves alone.
    pages_ = std::make_unique<Report>();
    pages_->loadFromItem(own_);
    pages_->setFont(report.font());
    if (!XMLSerializer().copyChildren(report, *pages_, false)) {
        pages_.reset();
        XMLSerializer().objToItem(report, whole_.root(), true, false);
    }
}

TemplateSnapshot::~TemplateSnapshot() = default;

void TemplateSnapshot::restore(Report& report) {
    if (!pages_) {
        report.loadFromItem(whole_.root());
        return;
    }
    report.loadFromItem(own_);
    // Taking a page over passes the report's font to a page that follows it, as adding the
    // page before reading its pairs does.
    const std::vector<Component*> copied = pages_->objects();
    for (Component* page : copied) report.adopt(page->detach());
    pages_.reset();
}

}  // namespace report
