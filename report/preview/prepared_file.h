// Saving the prepared pages from the preview: the file name with its ".rpx" extension and
// a write that never leaves a half-written file in place of an earlier one.
#pragma once

#include <QString>
#include <string>

namespace report {

// The name with its last extension replaced by ".rpx" (added when it has none).
QString withRpxExtension(const QString& fileName);

// Writes 'content' to a temporary file beside 'fileName', forces it to the disk and
// renames it over 'fileName'. On failure the file is as it was, the temporary file is
// gone and 'reason' says why.
bool writeFileAtomically(const QString& fileName, const std::string& content, QString& reason);

// The Hungarian message of a failed save.
QString savingFailedText(const QString& fileName, const QString& reason);

}  // namespace report
