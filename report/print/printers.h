// The process-wide printer list: one Printer per queue of the print service, or the
// virtual printer "Virtuális" when there is none. The current printer stays current
// from one print to the next.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "report/print/custom_printer.h"

namespace report {

class Printers {
  public:
    // Created on first use from the print service's queues.
    static Printers& instance();
    // Drops the list; the next instance() asks the print service again.
    static void reset();

    // The current printer; never null while the list holds a printer.
    CustomPrinter* current() const;
    int currentIndex() const { return index_; }
    const QStringList& names() const { return names_; }
    CustomPrinter& at(int i) const { return *printers_[static_cast<std::size_t>(i)]; }
    int count() const { return static_cast<int>(printers_.size()); }
    bool hasRealPrinters() const { return realPrinters_; }

    // Index of the first printer of that name ignoring case, or -1.
    int indexOfName(const QString& name) const;
    // Makes printer i current and reads its settings; -1 leaves no printer current.
    void selectIndex(int i);

  private:
    Printers();
    std::vector<std::unique_ptr<CustomPrinter>> printers_;
    QStringList names_;
    bool realPrinters_ = false;
    int index_ = -1;
};

}  // namespace report
