// A private print server for tests: a scheduler of its own, in a temporary folder, with
// one PDF queue, reached through CUPS_SERVER and a socket in that folder. The machine's
// own print settings are never touched: the queue driver reads its settings from
// /etc/cups, so the scheduler runs in a private mount namespace where the temporary
// folder stands in for /etc/cups.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace report::testing {

class PrintServer {
  public:
    static constexpr const char* queue = "VA_PDF";

    PrintServer();
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Starts the scheduler and adds the PDF queue as the default printer; points this
    // process's print clients at it. Empty on success, else why it could not start.
    QString start();
    void stop();

    // Runs a client command (lpadmin, cupsreject...) against this server.
    bool run(const QString& program, const QStringList& arguments) const;
    // Waits until the job has left the queue; false if it has not within a minute.
    bool waitForJob(int jobId) const;
    // The document the program submitted for the job, as the scheduler kept it.
    QString submittedFile(int jobId) const;
    // The PDF files the queue wrote, oldest first.
    QStringList outputFiles() const;

  private:
    QTemporaryDir dir_;
    qint64 pid_ = 0;
    QString socket_;
};

}  // namespace report::testing
