// Saving the prepared pages from the preview: the file name with its ".rpx" extension and
// the message of a failed save (the write itself is text::writeFileAtomically).
#pragma once

#include <QString>

namespace report {

// The name with its last extension replaced by ".rpx" (added when it has none).
QString withRpxExtension(const QString& fileName);

// The Hungarian message of a failed save.
QString savingFailedText(const QString& fileName, const QString& reason);

}  // namespace report
