// The font set-up: every family the program names ends up as that family or one of its
// chosen substitutes, never as an unrelated fallback.
#include "app/fonts.h"

#include <gmock/gmock.h>
#include <QFileInfo>
#include <QFontInfo>

namespace app {
namespace {

TEST(Fonts, EveryNamedFamilyResolvesToItselfOrItsSubstitute) {
    registerFonts();
    for (const auto& [family, substitutes] : fontSubstitutes()) {
        for (const bool bold : {false, true}) {
            QFont font(family);
            font.setPixelSize(13);
            font.setBold(bold);
            const QString used = QFontInfo(font).family();
            EXPECT_TRUE(used == family || substitutes.contains(used))
                << family.toStdString() << (bold ? " bold" : "") << " became " << used.toStdString();
        }
    }
}

TEST(Fonts, RegistersTheBundledFilesThatArePresent) {
    const QStringList families = registerFonts();
    const QString dir = QString::fromLatin1(kWineFontDir);
    if (QFileInfo::exists(dir + "/tahoma.ttf")) {
        EXPECT_TRUE(families.contains("Tahoma"));
    }
    if (QFileInfo::exists(dir + "/ms_sans_serif.ttf")) {
        EXPECT_TRUE(families.contains("MS Sans Serif"));
    }
}

}  // namespace
}  // namespace app
