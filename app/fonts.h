// The fonts the windows and the printed certificate ask for by name, made available on a
// Linux desktop: the bundled files are registered and missing families get a substitute.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace app {

// Folder of the Tahoma and MS Sans Serif files.
inline constexpr char kWineFontDir[] = "/usr/share/wine/fonts";

// Each family the program names, with the families used in its place when it is missing,
// best first.
const std::vector<std::pair<QString, QStringList>>& fontSubstitutes();

// Registers the font files of kWineFontDir that are present and installs the substitutes.
// Call once, after the application object exists. Returns the families registered from files.
QStringList registerFonts();

}  // namespace app
