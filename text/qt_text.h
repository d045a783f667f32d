// The one place where the Qt layer turns its Unicode text into the Windows-1250 bytes of
// the core and back.
#pragma once

#include <QString>
#include <exception>
#include <string>
#include <string_view>

namespace text {

// Unicode to Windows-1250; characters the code page lacks become '?'. Callers that must
// not lose text check with representable() first.
std::string toCp1250(const QString& s);

// Windows-1250 bytes to Unicode.
QString fromCp1250(std::string_view bytes);

// Whether every character of s has a Windows-1250 byte.
bool representable(const QString& s);

// Whether one character has a Windows-1250 byte.
bool representable(QChar c);

// The text of an exception as the clerk sees it. Every exception the program throws
// carries in what() a message in Windows-1250, like all text of the core, and in
// Hungarian, but for four established English texts (the cipher's two and the two number
// conversion messages, plain ASCII, which reads the same). A message is converted once,
// here, where it is shown. An exhausted memory, whose message comes from the library,
// gets a Hungarian text.
QString errorText(const std::exception& e);

}  // namespace text
