// Conversion between the UTF-8 of the source code and the Windows-1250 bytes that the
// saved form, the record and the report core keep. Core code (no Qt) uses these; the
// Qt layer converts at its boundary with qt_text.h.
#pragma once

#include <string>
#include <string_view>

namespace text {

// UTF-8 to Windows-1250. A character that the code page cannot hold throws
// std::invalid_argument: literals in the source are meant to be representable.
std::string cp1250(std::string_view utf8);

// Windows-1250 to UTF-8; every byte has a meaning except the five unassigned ones,
// which come out as U+FFFD.
std::string utf8(std::string_view cp1250Bytes);

}  // namespace text
