/*
 * Runs a CUPS scheduler of its own in a temporary folder. start works in a fixed order: it checks
 * what the machine needs, creates the folders and the three settings files, and launches cupsd
 * through unshare in a private mount namespace, where the folder is bind-mounted over /etc/cups.
 * It then waits until clients can reach the socket, and adds the PDF queue as the default printer.
 * run and waitForJob talk to that server through CUPS_SERVER. submittedFile and outputFiles read
 * from the folder's spool and out subfolders. stop, which the destructor also calls, ends the
 * scheduler, and start calls it itself when a step after the launch fails.
 */
#include "tests/support/print_server.h"

#include <cups/cups.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <csignal>

namespace report::testing {

namespace {

// False when the file cannot be opened or QFile::write reports an error with -1.
bool write(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

}  // namespace

PrintServer::PrintServer() = default;

PrintServer::~PrintServer() {
    stop();
}

QString PrintServer::start() {
    // Each check before the launch returns its reason with nothing started and nothing to undo.
    if (!dir_.isValid()) return QStringLiteral("no temporary folder");
    if (geteuid() != 0)
        return QStringLiteral("the private print server needs root (a private mount namespace)");
    if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")}).isEmpty())
        return QStringLiteral("cupsd is not installed");
    const QString d = dir_.path();
    // The queue's filters run as lp: they must pass through the folder.
    chmod(d.toLocal8Bit().constData(), 0711);
    // 01777 lets the scheduler and the filters running as lp write into every subfolder, while the
    // sticky bit keeps each from deleting the others' files.
    for (const char* sub :
         {"spool", "tmp", "cache", "state", "ssl", "log", "out", "pdf-spool", "gstmp", "ppd"}) {
        QDir(d).mkpath(QLatin1String(sub));
        chmod((d + '/' + QLatin1String(sub)).toLocal8Bit().constData(), 01777);
    }
    // The same path is the Listen address in cupsd.conf and the server that every client is
    // pointed at.
    socket_ = d + QStringLiteral("/cups.sock");
    // Each %1 becomes the folder path, except in cupsd.conf, where it is the socket; && stops at
    // the first file that fails.
    const bool written =
        write(d + QStringLiteral("/cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                             "StateDir %1/state\nServerKeychain %1/ssl\nErrorLog %1/log/error_log\n"
                             "AccessLog %1/log/access_log\nPageLog %1/log/page_log\nPrintcap %1/printcap\n"
                             "User lp\nGroup lp\nSystemGroup root\nCreateSelfSignedCerts no\n")
                  .arg(d)) &&
        write(d + QStringLiteral("/cupsd.conf"),
              QStringLiteral(
                  "Listen %1\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                  "PreserveJobFiles Yes\nLogLevel warn\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                  "</Policy>\n")
                  .arg(socket_)) &&
        write(
            d + QStringLiteral("/cups-pdf.conf"),
            QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdf-spool\nLog %1/log\nGSTmp %1/gstmp\n"
                           "Label 1\nUserUMask 0022\nAnonUMask 0022\nGrp lp\n")
                .arg(d));
    if (!written) return QStringLiteral("cannot write the server's settings");

    QProcess server;
    server.setProgram(QStringLiteral("unshare"));
    // After the script, "sh" becomes $0 and d becomes $1. The private propagation keeps the bind
    // mount over /etc/cups inside the namespace, and exec puts cupsd in place of the shell, with
    // -f keeping it in the foreground.
    server.setArguments(
        {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
         QStringLiteral("sh"), QStringLiteral("-c"),
         QStringLiteral("mount --bind \"$1\" /etc/cups && exec cupsd -f -c \"$1/cupsd.conf\" -s "
                        "\"$1/cups-files.conf\""),
         QStringLiteral("sh"), d});
    server.setStandardOutputFile(d + QStringLiteral("/log/server.out"));
    server.setStandardErrorFile(d + QStringLiteral("/log/server.err"));
    if (!server.startDetached(&pid_)) return QStringLiteral("cannot start the scheduler");

    // The variable serves child processes, and cupsSetServer serves the CUPS library calls this
    // process makes itself, such as cupsGetJobs2.
    qputenv("CUPS_SERVER", socket_.toUtf8());
    cupsSetServer(socket_.toUtf8().constData());
    QElapsedTimer waited;
    waited.start();
    // The server counts as ready only when lpstat -r succeeds and the socket file exists. It is
    // polled every 100 ms, and after 30 s the scheduler's own error log supplies the reason.
    while (!run(QStringLiteral("lpstat"), {QStringLiteral("-r")}) || !QFileInfo::exists(socket_)) {
        if (waited.elapsed() > 30000) {
            QFile err(d + QStringLiteral("/log/server.err"));
            err.open(QIODevice::ReadOnly);
            stop();
            return QStringLiteral("the scheduler did not start: ") + QString::fromLocal8Bit(err.readAll());
        }
        QThread::msleep(100);
    }
    // -E enables the queue and lets it accept jobs; the second lpadmin makes it the default
    // destination.
    if (!run(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), QLatin1String(queue), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
              QStringLiteral("-P"), QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
              QStringLiteral("-L"), QStringLiteral("Földszint, 12-es szoba"), QStringLiteral("-E")}) ||
        !run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QLatin1String(queue)})) {
        stop();
        return QStringLiteral("cannot add the PDF queue (printer-driver-cups-pdf)");
    }
    return {};
}

void PrintServer::stop() {
    // Testing pid_ > 0 makes a second stop, such as the destructor's after a failed start, do
    // nothing.
    if (pid_ > 0) {
        kill(static_cast<pid_t>(pid_), SIGTERM);
        // Signal 0 only tests whether the process still exists; the loop waits at most 100 × 50
        // ms, about five seconds, and pid_ is cleared even if the process outlives it.
        for (int i = 0; i < 100 && kill(static_cast<pid_t>(pid_), 0) == 0; ++i) {
            waitpid(static_cast<pid_t>(pid_), nullptr, WNOHANG);
            QThread::msleep(50);
        }
        pid_ = 0;
    }
}

// The child gets a copy of the environment with CUPS_SERVER set to this socket. A program that
// fails to start, crashes, runs longer than 30 s or exits non-zero gives false.
bool PrintServer::run(const QString& program, const QStringList& arguments) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket_);
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PrintServer::waitForJob(int jobId) const {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        cups_job_t* jobs = nullptr;
        // A negative n means the query failed; n >= 0 fails then, so the loop keeps polling rather
        // than report the job done.
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ACTIVE);
        bool active = false;
        for (int i = 0; i < n; ++i) active = active || jobs[i].id == jobId;
        cupsFreeJobs(n, jobs);
        if (n >= 0 && !active) return true;
        QThread::msleep(100);
    }
    return false;
}

QString PrintServer::submittedFile(int jobId) const {
    // Job 42 gives spool/d00042-001: the id is padded with zeros to five digits. The file is still
    // there because cupsd.conf sets PreserveJobFiles Yes.
    return dir_.path() + QStringLiteral("/spool/d%1-001").arg(jobId, 5, 10, QLatin1Char('0'));
}

QStringList PrintServer::outputFiles() const {
    QStringList files;
    QDir out(dir_.path() + QStringLiteral("/out"));
    // Time with Reversed sorts from oldest to newest modification time.
    for (const QFileInfo& f :
         out.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
        files << f.absoluteFilePath();
    return files;
}

}  // namespace report::testing
