/*
 * Converts between QString and Windows-1250 bytes with Qt's codec; representable tests a string by
 * a round trip, and errorText decodes an exception message for display.
 */
#include "text/qt_text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <new>

namespace text {

std::string toCp1250(const QString& s) {
    QStringEncoder enc("windows-1250");
    QByteArray bytes = enc.encode(s);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString fromCp1250(std::string_view bytes) {
    QStringDecoder dec("windows-1250");
    return dec.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool representable(const QString& s) {
    // Round trip: a character without a byte comes back as something else.
    return fromCp1250(toCp1250(s)) == s;
}

bool representable(QChar c) {
    return representable(QString(c));
}

QString errorText(const std::exception& e) {
    // The message of std::bad_alloc comes from the library rather than from Windows-1250 text of
    // the core, so it gets a fixed Hungarian text instead.
    if (dynamic_cast<const std::bad_alloc*>(&e)) return QStringLiteral(u"Nincs elég memória.");
    return fromCp1250(e.what());
}

}  // namespace text
