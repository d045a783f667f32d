// The fonts the windows and the printed certificate ask for by name, made available on a
// Linux desktop: the bundled files are registered and missing families get a substitute.
// The program calls registerFonts() at start; drawing and layout tests call it too, so
// that they measure with the same files.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace report {

// Folder of the Tahoma and MS Sans Serif files.
inline constexpr char kWineFontDir[] = "/usr/share/wine/fonts";

// Each family the program names, with the families used in its place when it is missing,
// best first.
const std::vector<std::pair<QString, QStringList>>& fontSubstitutes();

// Registers the font files of kWineFontDir that are present and installs the substitutes.
// Call after the application object exists; later calls do nothing more. Returns the
// families registered from files.
QStringList registerFonts();

}  // namespace report
