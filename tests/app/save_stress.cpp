// Kills a saving program at random moments and checks that the saved form survives.
//
//   app_save_stress [cycles]      (default 1000; "make stress-save")
//
// Each cycle starts a child process that builds the form window off-screen and saves it
// through the program's own save command, over and over, alternating between two fillings.
// Once the child has saved at least once, the parent waits a random time and kills it with
// SIGKILL. Then VA0602.txt must be exactly one of the two complete files, and decipher with
// the passphrase to a whole record ending in CR LF. The child is stopped just before the
// kill: a file of its own open in the folder then shows that the kill landed mid-write.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <dirent.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "app/form_commands.h"
#include "app/main_window.h"
#include "app/record/line_buffer.h"
#include "app/record/record_format.h"
#include "app/scratch_window.h"
#include "cipher/rijndael_cipher.h"
#include "text/cp1250.h"

namespace {

const char* const kPassphrase = "hosszú-stressz-jelszó";

// Answers every passphrase prompt; any message means the save failed, which ends the child.
class AnsweringDialogs : public app::CommandDialogs {
  public:
    void setDialogLanguage(int) override {}
    QString promptForText(const QString&, const QString&, const QString&) override {
        return QString::fromUtf8(kPassphrase);
    }
    void showNotice(const QString& text) override { fail(text); }
    void showError(const QString& text) override { fail(text); }

  private:
    static void fail(const QString& text) {
        std::fprintf(stderr, "save failed: %s\n", text.toLocal8Bit().constData());
        std::_Exit(3);
    }
};

// The two fillings: every edit field of the form gets a long text, so a save writes a few
// kilobytes.
QString filling(int which, int field) {
    return QString::fromUtf8(which == 0 ? "Első kitöltés, %1. mező: " : "Második kitöltés, %1. mező: ")
               .arg(field) +
           QString(200, which == 0 ? QChar('a') : QChar('b'));
}

void fill(const app::MainWindow& window, int which) {
    int field = 0;
    for (QObject* o : window.components()) {
        if (auto* edit = qobject_cast<QLineEdit*>(o)) {
            // The numeric fields take digits only.
            edit->setText(o->objectName().startsWith("NumEdit") ? QString::number(which * 1000 + field)
                                                                : filling(which, field));
            ++field;
        }
    }
}

// The child: saves filling 0, 1, 0, ... for ever, or 'saves' times. After the first save it
// writes one byte to 'readyFd'.
[[noreturn]] void runSaver(const QString& folder, int readyFd, long saves) {
    int argc = 1;
    char name[] = "app_save_stress";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    app::MainWindow window;
    app::ScratchWindow scratch;
    app::FormCommands* commands = app::FormCommands::attach(window, scratch);
    commands->setFolder(folder);
    commands->setDialogs(std::make_unique<AnsweringDialogs>());
    for (long i = 0; saves < 0 || i < saves; ++i) {
        fill(window, static_cast<int>(i % 2));
        commands->save();
        if (i == 0 && readyFd >= 0) {
            const char byte = 1;
            if (::write(readyFd, &byte, 1) != 1) std::_Exit(4);
            ::close(readyFd);
        }
    }
    std::_Exit(0);
}

pid_t startSaver(const QString& folder, int readyFd, long saves) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (pid == 0) runSaver(folder, readyFd, saves);
    return pid;
}

// Whether the process has a file open in the folder: only a save opens one there.
bool writingInto(pid_t pid, const QString& folder) {
    const std::string prefix = QDir(folder).canonicalPath().toStdString() + "/";
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(fds.c_str());
    if (dir == nullptr) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        char target[4096];
        const ssize_t n = ::readlink((fds + "/" + entry->d_name).c_str(), target, sizeof target);
        if (n > 0 && std::string_view(target, static_cast<std::size_t>(n)).starts_with(prefix)) found = true;
    }
    ::closedir(dir);
    return found;
}

bool exitedCleanly(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file a child writes when it saves filling 0 (once) or fillings 0 and 1 (twice).
QByteArray savedFile(const QString& folder, long saves) {
    if (!exitedCleanly(startSaver(folder, -1, saves))) {
        std::fprintf(stderr, "the saver did not save\n");
        std::exit(2);
    }
    return readAll(QDir(folder).filePath(app::FormCommands::kFileName));
}

// Whether the file deciphers to a whole record: the magic line first, CR LF last.
bool wholeRecord(const QByteArray& file) {
    cipher::RijndaelCipher c;
    c.keyFromPassphrase(text::cp1250(kPassphrase));
    try {
        const app::record::LineBuffer record(c.decipherText(file.toStdString()));
        return record.count() > 1 && record.line(0) == app::record::magicLine() &&
               !app::record::isDamaged(record);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const long cycles = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    if (cycles <= 0) {
        std::fprintf(stderr, "usage: %s [cycles]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No QApplication here: the children are forked from a process without Qt's threads.
    QTemporaryDir folder;
    if (!folder.isValid()) return 2;
    const QString path = QDir(folder.path()).filePath(app::FormCommands::kFileName);

    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    const QByteArray first = savedFile(folder.path(), 1);
    auto t1 = Clock::now();
    const QByteArray second = savedFile(folder.path(), 2);
    auto t2 = Clock::now();
    (void)savedFile(folder.path(), 102);
    auto t3 = Clock::now();
    std::printf("start-up and one save %.1f ms, one save %.2f ms\n",
                std::chrono::duration<double, std::milli>(t1 - t0).count(),
                std::chrono::duration<double, std::milli>((t3 - t2) - (t1 - t0)).count() / 101);
    if (first == second || !wholeRecord(first) || !wholeRecord(second)) {
        std::fprintf(stderr, "the two fillings do not give two whole saved files\n");
        return 1;
    }

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
    long midWrite = 0, bad = 0, leftBehind = 0;
    const auto started = std::chrono::steady_clock::now();
    for (long cycle = 0; cycle < cycles; ++cycle) {
        int ready[2];
        if (::pipe(ready) != 0) return 2;
        const pid_t pid = startSaver(folder.path(), ready[1], -1);
        ::close(ready[1]);
        char byte = 0;
        const bool saved = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (saved) std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        // Stopped first, so that its open files show where the kill lands.
        int status = 0;
        ::kill(pid, SIGSTOP);
        ::waitpid(pid, &status, WUNTRACED);
        if (writingInto(pid, folder.path())) ++midWrite;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        if (!saved) {
            std::fprintf(stderr, "cycle %ld: the saver ended before its first save\n", cycle);
            return 1;
        }

        const QByteArray now = readAll(path);
        if ((now != first && now != second) || !wholeRecord(now)) {
            ++bad;
            std::fprintf(stderr, "cycle %ld: VA0602.txt is neither complete file (%lld bytes)\n", cycle,
                         static_cast<long long>(now.size()));
        }
        // A killed save may leave its temporary file behind where the system has no unnamed
        // temporary files.
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden)) {
            if (name == app::FormCommands::kFileName) continue;
            ++leftBehind;
            QFile::remove(QDir(folder.path()).filePath(name));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "%ld cycles, %ld kills while a save was writing, %ld damaged files, %ld temporary files "
        "left, %.1f s\n",
        cycles, midWrite, bad, leftBehind, seconds);
    return bad == 0 ? 0 : 1;
}
