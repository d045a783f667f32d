/*
 * Printer is a CustomPrinter that reads its settings through a Qt QPrinter and sends jobs through
 * CUPS. readSettings fills in the resolution, default paper, supported papers, duplex support and
 * paper bins once. A job draws each sheet through output_ into a PDF, written either to fileName
 * or to a temporary spool file. endJob sends the spool file to the queue with the copies, duplex
 * and bin recorded from the job's first sheet. Calls run beginJob, then beginSheet/endSheet pairs,
 * then endJob or abortJob. A separate raw path either streams bytes to the queue as a raw document
 * or collects them for a file. Every failure goes through fail, which throws PrinterError with a
 * Hungarian message.
 */
#include "report/print/printer.h"

#include <cups/cups.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <cmath>
#include <utility>

#include "report/print/printer_canvas.h"

namespace report {

// What the sheets asked of the device; a print service job carries one set for all of
// its sheets, so the first sheet's wishes are the job's.
struct Printer::Options {
    int copies = 1;
    int bin = binAutomatic;
    int duplex = 1;
    // set marks that a sheet has already recorded its wishes for this job; beginJob resets it.
    bool set = false;
};

namespace {

// Device bins get codes after this value: the first named source becomes 257, because the code is
// pre-incremented.
constexpr int firstDeviceBin = 256;  // bins the device names itself

QString serviceText() {
    return QString::fromUtf8(cupsLastErrorString());
}

// The paper as the device knows it: a standard size by its paper code, or the page's own
// size, given for the sheet as it is fed (the page's width and height are already turned
// for landscape).
QPageSize pageSizeFor(int paperCode, double widthMm, double heightMm, bool landscape) {
    // paperCode is a Windows paper code. A custom or unknown code gives an exact millimetre size,
    // swapped back to the fed orientation: 297 x 210 in landscape is given as 210 x 297.
    const QPageSize::PageSizeId id = QPageSize::id(paperCode);
    if (paperCode == paperCustom || id == QPageSize::Custom) {
        const QSizeF fed = landscape ? QSizeF(heightMm, widthMm) : QSizeF(widthMm, heightMm);
        return QPageSize(fed, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    }
    return QPageSize(id);
}

// The device's paper sources by the names the print service gives them.
std::vector<QString> mediaSources(const QString& printerName) {
    std::vector<QString> sources;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.toUtf8().constData(), nullptr);
    // An unknown queue gives no sources; the info and the destination are freed on every path past
    // this line.
    if (dest == nullptr) return sources;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t* attr = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_SOURCE)) {
            for (int i = 0; i < ippGetCount(attr); ++i)
                sources.push_back(QString::fromUtf8(ippGetString(attr, i, nullptr)));
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return sources;
}

// The resolution the queue prints at unless told otherwise; 0 when it names none.
int defaultResolution(const QString& printerName) {
    int dpi = 0;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.toUtf8().constData(), nullptr);
    if (dest == nullptr) return dpi;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t* attr =
                cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
            int y = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int x = ippGetResolution(attr, 0, &y, &units);
            // Only a square resolution in dots per inch is used; anything else leaves 0, so Qt's
            // choice stands.
            if (units == IPP_RES_PER_INCH && x > 0 && x == y) dpi = x;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return dpi;
}

}  // namespace

Printer::Printer(QString printerName, QString printerPort)
    : CustomPrinter(std::move(printerName), std::move(printerPort)), options_(std::make_unique<Options>()) {}

Printer::~Printer() {
    // A printer destroyed mid-job abandons the output and drops its spool file.
    if (printing) abortJob();
}

void Printer::readSettings() {
    // When the queue is unknown or its device is invalid, initialized stays false and device_
    // stays empty, so a later call tries again.
    if (initialized) return;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) return;
    device_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!device_->isValid()) {
        device_.reset();
        return;
    }
    // The queue's own default resolution, as the device would print; Qt's choice otherwise.
    if (const int dpi = defaultResolution(name); dpi > 0) device_->setResolution(dpi);
    dpiX = dpiY = device_->resolution();
    QPageLayout layout = device_->pageLayout();
    defaultPaper = layout.pageSize().windowsId();
    defaultOrientation = layout.orientation() == QPageLayout::Landscape;
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    defaultPaperWidth = full.width();
    defaultPaperHeight = full.height();
    for (const QPageSize& size : info.supportedPageSizes()) {
        const int code = size.windowsId();
        // Papers with no standard code, or with the custom code, are not offered in the list.
        if (code == paperCustom || code <= 0) continue;
        papers.push_back({size.name(), code});
    }
    const QList<QPrinter::DuplexMode> duplexModes = info.supportedDuplexModes();
    duplexOffered_ =
        duplexModes.contains(QPrinter::DuplexLongSide) || duplexModes.contains(QPrinter::DuplexShortSide);
    int code = firstDeviceBin;
    for (const QString& source : mediaSources(name)) {
        // The "auto" source is left out; the automatic choice is binAutomatic instead.
        if (source == QLatin1String("auto")) continue;
        bins.push_back({source, ++code});
    }
    initialized = true;
}

// Requires device_; both callers check it first.
void Printer::applyLayout(int paperCode, bool landscape, double widthMm, double heightMm) {
    device_->setPageSize(pageSizeFor(paperCode, widthMm, heightMm, landscape));
    device_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void Printer::readBack() {
    dpiX = dpiY = device_->resolution();
    QPageLayout layout = device_->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QRectF full = layout.fullRect();
    const QMarginsF m = layout.minimumMargins();
    paperWidth = full.width();
    paperHeight = full.height();
    const bool turned = layout.orientation() == QPageLayout::Landscape;
    // The device's limits are given for the sheet as it is fed; turn them with the page.
    leftMargin = turned ? m.bottom() : m.left();
    topMargin = turned ? m.left() : m.top();
    rightMargin = turned ? m.top() : m.right();
    bottomMargin = turned ? m.right() : m.bottom();
}

void Printer::setViewPaper(int paperCode, bool landscape, double widthMm, double heightMm) {
    // A custom paper takes A4's layout and margins from the device, then reports the custom width
    // and height instead.
    if (paperCode == paperCustom) {
        setViewPaper(paperA4, landscape, widthMm, heightMm);
        paperWidth = widthMm;
        paperHeight = heightMm;
    } else if (device_) {
        applyLayout(paperCode, landscape, widthMm, heightMm);
        readBack();
    }
    paper = paperCode;
    orientation = landscape;
}

void Printer::setPrintPaper(int paperCode, double widthMm, double heightMm, bool landscape, int printBin,
                            int copies, int duplex) {
    // Without a device only the bin, the recorded wishes and the output's paper are set.
    if (device_) {
        applyLayout(paperCode, landscape, widthMm, heightMm);
        device_->setCopyCount(copies);
        device_->setDuplex(duplex == 2   ? QPrinter::DuplexLongSide
                           : duplex == 3 ? QPrinter::DuplexShortSide
                                         : QPrinter::DuplexNone);
        readBack();
        if (paperCode == paperCustom) {
            paperWidth = widthMm;
            paperHeight = heightMm;
        }
    }
    // -1 means no bin was chosen and maps to binAutomatic.
    bin = printBin == -1 ? binAutomatic : printBin;
    // Only the first sheet of a job records its copies, bin and duplex, since the submitted job
    // carries one set for all sheets.
    if (!options_->set) *options_ = {copies, bin, duplex, true};
    paper = paperCode;
    orientation = landscape;
    // The output's paper has no margins; beginSheet moves the origin to the printable area
    // instead.
    output_.setPaper(QPageLayout(pageSizeFor(paperCode, widthMm, heightMm, landscape),
                                 landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

// Always throws. The CUPS error text is appended only when asked for and not empty.
void Printer::fail(const QString& reason, bool withServiceText) {
    QString text = QStringLiteral("A(z) „%1” nyomtatón a nyomtatás nem sikerült: %2").arg(name, reason);
    if (withServiceText) {
        const QString service = serviceText();
        if (!service.isEmpty()) text += QStringLiteral(" (%1)").arg(service);
    }
    throw PrinterError(text);
}

void Printer::beginJob() {
    if (!initialized) readSettings();
    if (!device_) fail(QStringLiteral("a nyomtató beállításai nem olvashatók"), true);
    *options_ = Options{};
    QString target = fileName;
    // An empty fileName means printing to the queue through a temporary PDF; otherwise the PDF
    // goes straight to the file.
    if (fileName.isEmpty()) {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
        if (dest == nullptr) fail(QStringLiteral("a nyomtató nem érhető el"), true);
        const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        // Only an explicit "false" counts as refusing; a queue that does not report the option is
        // tried.
        const bool refuses = accepting != nullptr && QByteArray(accepting) == "false";
        cupsFreeDests(1, dest);
        if (refuses) fail(QStringLiteral("a nyomtató nem fogad nyomtatási feladatot"), false);
        spool_ =
            std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/va0602-print-XXXXXX.pdf"));
        // Opening creates the uniquely named file; it is closed so output_ can open it by name.
        // Dropping spool_ removes the file.
        if (!spool_->open()) fail(QStringLiteral("az ideiglenes fájl nem hozható létre"), false);
        spool_->close();
        target = spool_->fileName();
    }
    // A returned reason means the output could not be opened; the spool is dropped before failing.
    if (auto reason = output_.open(target, title, dpiX)) {
        spool_.reset();
        fail(*reason, false);
    }
    printing = true;
}

void Printer::beginSheet() {
    if (!printing) return;
    // Page coordinates start at the printable area's corner, as on the device itself.
    if (auto reason = output_.beginSheet(leftMargin * dpiX / 25.4, topMargin * dpiY / 25.4))
        fail(*reason, false);
    canvas_->setTarget(output_.canvas());
}

void Printer::endSheet() {
    // The canvas is detached even when no job is open, so painting never reaches a finished sheet.
    canvas_->setTarget(nullptr);
    if (!printing) return;
    if (auto reason = output_.endSheet()) fail(*reason, false);
}

void Printer::closeJob() {
    canvas_->setTarget(nullptr);
    // Dropping the spool deletes the temporary PDF, whether or not it was sent.
    spool_.reset();
    printing = false;
}

void Printer::endJob() {
    if (!printing) return;
    canvas_->setTarget(nullptr);
    // If the PDF cannot be finished, the job is closed before failing, so nothing half-written is
    // submitted.
    if (auto reason = output_.finish()) {
        closeJob();
        fail(*reason, false);
    }
    // A failed submission still closes the job and removes the spool before the error travels on.
    try {
        if (spool_) submit(spool_->fileName());
    } catch (...) {
        closeJob();
        throw;
    }
    closeJob();
}

void Printer::submit(const QString& pdfFile) {
    QFile in(pdfFile);
    if (!in.open(QIODevice::ReadOnly)) fail(QStringLiteral("az ideiglenes fájl nem olvasható"), false);
    cups_option_t* opts = nullptr;
    int count = 0;
    // The copy count is at least 1.
    count = cupsAddOption(CUPS_COPIES, QByteArray::number(std::max(options_->copies, 1)).constData(), count,
                          &opts);
    // The print loop collates by itself; copies asked per sheet are copies of each sheet.
    count = cupsAddOption("collate", "false", count, &opts);
    // Duplex is asked for only when the device offers it: 2 is long-edge two-sided, 3 is
    // short-edge.
    if (duplexOffered_ && (options_->duplex == 2 || options_->duplex == 3)) {
        count = cupsAddOption(
            CUPS_SIDES,
            options_->duplex == 2 ? CUPS_SIDES_TWO_SIDED_PORTRAIT : CUPS_SIDES_TWO_SIDED_LANDSCAPE, count,
            &opts);
    }
    // The bin code is matched to the source name the queue gave for it; the automatic bin adds no
    // option.
    for (const PaperItem& b : bins) {
        if (b.code == options_->bin && b.code != binAutomatic)
            count = cupsAddOption(CUPS_MEDIA_SOURCE, b.name.toUtf8().constData(), count, &opts);
    }
    const QByteArray printerName = name.toUtf8();
    // An empty title gets a fixed job name.
    const QByteArray jobTitle = title.isEmpty() ? QByteArrayLiteral("VA0602") : title.toUtf8();
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, printerName.constData(), jobTitle.constData(), count, opts);
    cupsFreeOptions(count, opts);
    if (job == 0) fail(QStringLiteral("a nyomtatási feladat nem indult el"), true);
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printerName.constData(), job, jobTitle.constData(),
                          CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        // The job already exists on the queue, so it is cancelled before failing.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printerName.constData(), job, 0);
        fail(QStringLiteral("a dokumentum nem küldhető el"), true);
    }
    bool sent = true;
    // The file goes in 64 KiB chunks, stopping at the first chunk the service does not take.
    while (sent && !in.atEnd()) {
        const QByteArray chunk = in.read(64 * 1024);
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(),
                                    static_cast<size_t>(chunk.size())) == HTTP_STATUS_CONTINUE;
    }
    // The document is finished even after a failed write; a status above IPP_STATUS_OK_CONFLICTING
    // counts as failure, and the job is cancelled.
    const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, printerName.constData());
    if (!sent || status > IPP_STATUS_OK_CONFLICTING) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printerName.constData(), job, 0);
        fail(QStringLiteral("a dokumentum nem került a nyomtatóra"), true);
    }
    lastJobId_ = job;
}

void Printer::abortJob() {
    if (!printing) return;
    canvas_->setTarget(nullptr);
    // A half-written file is no document: do not leave one that looks printed.
    output_.abandon();
    closeJob();
}

void Printer::beginRawJob() {
    rawBytes_.clear();
    // Raw output to a file is buffered in memory and written only by endRawJob.
    rawToFile_ = !fileName.isEmpty();
    if (rawToFile_) {
        printing = true;
        return;
    }
    const QByteArray printerName = name.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t* opts = nullptr;
    // The raw option sends the bytes to the device without filtering.
    const int count = cupsAddOption("raw", "true", 0, &opts);
    rawJobId_ = cupsCreateJob(CUPS_HTTP_DEFAULT, printerName.constData(), jobTitle.constData(), count, opts);
    cupsFreeOptions(count, opts);
    if (rawJobId_ == 0) fail(QStringLiteral("a nyomtatási feladat nem indult el"), true);
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printerName.constData(), rawJobId_, jobTitle.constData(),
                          CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printerName.constData(), rawJobId_, 0);
        rawJobId_ = 0;
        fail(QStringLiteral("a dokumentum nem küldhető el"), true);
    }
    printing = true;
}

void Printer::writeRaw(const QByteArray& bytes) {
    if (!printing) return;
    if (rawToFile_) {
        rawBytes_ += bytes;
        return;
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size())) !=
        HTTP_STATUS_CONTINUE) {
        // A failed write finishes the request and cancels the job; printing is cleared before the
        // throw, so endRawJob does nothing afterwards.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.toUtf8().constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), rawJobId_, 0);
        printing = false;
        fail(QStringLiteral("az adatok nem küldhetők el"), true);
    }
}

void Printer::endRawJob() {
    if (!printing) return;
    // Cleared first, so a failure below leaves no open raw job.
    printing = false;
    if (rawToFile_) {
        QFile out(fileName);
        // The write counts only when every byte was written and flushed.
        if (!out.open(QIODevice::WriteOnly) || out.write(rawBytes_) != rawBytes_.size() || !out.flush())
            fail(QStringLiteral("a(z) „%1” fájl nem írható (%2)").arg(fileName, out.errorString()), false);
        rawBytes_.clear();
        return;
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.toUtf8().constData()) > IPP_STATUS_OK_CONFLICTING)
        fail(QStringLiteral("a dokumentum nem került a nyomtatóra"), true);
    lastJobId_ = rawJobId_;
}

void Printer::showPrinterSetup() {
    if (!initialized) readSettings();
    if (!device_) return;
    QPageSetupDialog dialog(device_.get(), QApplication::activeWindow());
    dialog.exec();
    // Read back after the dialog however it was closed, so the margins and paper size follow
    // whatever device_ now holds.
    readBack();
}

}  // namespace report
