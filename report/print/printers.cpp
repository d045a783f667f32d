#include "report/print/printers.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QPrinterInfo>

#include "report/print/printer.h"
#include "report/print/virtual_printer.h"

namespace report {

namespace {

std::unique_ptr<Printers>& theList() {
    static std::unique_ptr<Printers> list;
    return list;
}

// Where the queue is: the location its administrator gave, else the device it sends to.
QString portOf(const QString& printerName) {
    QString port;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.toUtf8().constData(), nullptr);
    if (dest == nullptr) return port;
    const char* location = cupsGetOption("printer-location", dest->num_options, dest->options);
    const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    if (location != nullptr && *location != '\0')
        port = QString::fromUtf8(location);
    else if (uri != nullptr)
        port = QString::fromUtf8(uri);
    cupsFreeDests(1, dest);
    return port;
}

}  // namespace

Printers& Printers::instance() {
    auto& list = theList();
    if (!list) {
        list.reset(new Printers());
        // The device settings belong to the print support of the application object: drop
        // them while it still exists.
        qAddPostRoutine(&Printers::reset);
    }
    return *list;
}

void Printers::reset() {
    theList().reset();
}

Printers::Printers() {
    for (const QString& printerName : QPrinterInfo::availablePrinterNames()) {
        printers_.push_back(std::make_unique<Printer>(printerName, portOf(printerName)));
        names_ << printerName;
    }
    if (!printers_.empty()) {
        realPrinters_ = true;
        int i = indexOfName(QPrinterInfo::defaultPrinterName());
        // Without a default among the queues the first queue serves, so that a print always
        // has a printer.
        selectIndex(i < 0 ? 0 : i);
    } else {
        printers_.push_back(std::make_unique<VirtualPrinter>(QStringLiteral("Virtuális"), QString()));
        names_ << printers_.back()->name;
        selectIndex(0);
    }
}

CustomPrinter* Printers::current() const {
    return index_ >= 0 && index_ < count() ? printers_[static_cast<std::size_t>(index_)].get() : nullptr;
}

int Printers::indexOfName(const QString& printerName) const {
    for (int i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(printerName, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void Printers::selectIndex(int i) {
    index_ = i;
    if (i >= 0 && i < count()) at(i).readSettings();
}

}  // namespace report
