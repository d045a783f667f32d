#include "report/preview/prepared_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace report {

namespace {

QString systemReason(int error) {
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                      : QStringLiteral("nem minden adat került a lemezre");
}

}  // namespace

QString withRpxExtension(const QString& fileName) {
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > slash ? fileName.left(dot) : fileName;
    return stem + QStringLiteral(".rpx");
}

bool writeFileAtomically(const QString& fileName, const std::string& content, QString& reason) {
    QSaveFile file(fileName);
    // Unbuffered, so that a write that stops short (a full disk) shows in its count.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
        return false;
    }
    const auto size = static_cast<qint64>(content.size());
    errno = 0;
    const qint64 written = file.write(content.data(), size);
    if (written != size) {
        reason = written < 0 ? file.errorString() : systemReason(errno);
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

QString savingFailedText(const QString& fileName, const QString& reason) {
    return QStringLiteral(
               "Az előkészített riportot nem sikerült menteni; a korábbi fájl változatlan "
               "maradt.\nFájl: ") +
           QDir::toNativeSeparators(fileName) + QStringLiteral("\nOk: ") + reason;
}

}  // namespace report
