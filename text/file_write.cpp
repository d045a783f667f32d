#include "text/file_write.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace text {

namespace {

QString systemReason(int error) {
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                      : QStringLiteral("nem minden adat került a lemezre");
}

}  // namespace

bool writeFileAtomically(const QString& fileName, const std::string& content, QString& reason) {
    QSaveFile file(fileName);
    // Unbuffered, so that a write that stops short (a full disk, a size limit) shows in the
    // count it returns; a buffered write could lose the rest without a word and still commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
        return false;
    }
    const auto size = static_cast<qint64>(content.size());
    errno = 0;
    const qint64 written = file.write(content.data(), size);
    if (written != size) {
        reason =
            file.error() != QFileDevice::NoError && written < 0 ? file.errorString() : systemReason(errno);
        file.cancelWriting();
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        reason = systemReason(errno);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

}  // namespace text
