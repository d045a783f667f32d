// Writing a whole file so that a failed or interrupted write never leaves a half-written
// file in place of an earlier one: the saved form and the prepared pages both need it.
#pragma once

#include <QString>
#include <string>

namespace text {

// Writes 'content' to a temporary file beside 'fileName', forces it to the disk and
// renames it over 'fileName'. On failure the file is as it was, the temporary file is
// gone and 'reason' says why (the system's own text, or a Hungarian one).
bool writeFileAtomically(const QString& fileName, const std::string& content, QString& reason);

}  // namespace text
