/*
 * Builds the file name and failure message used when the preview saves prepared pages.
 */
#include "report/preview/prepared_file.h"

#include <QDir>

namespace report {

// Only '/' separates folders here: "a.b/c" becomes "a.b/c.rpx", and "out.txt" becomes "out.rpx".
QString withRpxExtension(const QString& fileName) {
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > slash ? fileName.left(dot) : fileName;
    return stem + QStringLiteral(".rpx");
}

QString savingFailedText(const QString& fileName, const QString& reason) {
    return QStringLiteral(
               "Az előkészített riportot nem sikerült menteni; a korábbi fájl változatlan "
               "maradt.\nFájl: ") +
           QDir::toNativeSeparators(fileName) + QStringLiteral("\nOk: ") + reason;
}

}  // namespace report
