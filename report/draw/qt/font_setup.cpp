#include "report/draw/qt/font_setup.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace report {

const std::vector<std::pair<QString, QStringList>>& fontSubstitutes() {
    // Liberation Sans and Liberation Serif share the advance widths of the families they stand
    // for, so labels and printed lines break where they were designed to. DejaVu Sans is the
    // wide humanist sans that comes closest to Tahoma and Verdana.
    static const std::vector<std::pair<QString, QStringList>> substitutes = {
        {"Arial", {"Liberation Sans", "DejaVu Sans"}},
        {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
        {"Tahoma", {"DejaVu Sans", "Liberation Sans"}},
        {"Verdana", {"DejaVu Sans", "Liberation Sans"}},
        {"Franklin Gothic Medium", {"Liberation Sans", "DejaVu Sans"}},
        {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
        {"Times New Roman CE", {"Liberation Serif", "DejaVu Serif"}},
    };
    return substitutes;
}

QStringList registerFonts() {
    static QStringList families;
    static bool done = false;
    if (done) return families;
    done = true;
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"}) {
        const QString path = QDir(QString::fromLatin1(kWineFontDir)).filePath(QString::fromLatin1(file));
        if (!QFile::exists(path)) continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) continue;
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family)) families.append(family);
    }
    // A substitute is only consulted when the family itself is not installed, so a machine
    // that has the real fonts keeps using them.
    for (const auto& [family, substitutes] : fontSubstitutes())
        QFont::insertSubstitutions(family, substitutes);
    return families;
}

}  // namespace report
