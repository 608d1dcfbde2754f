#pragma once

#include "base/FileResult.h"

#include <QByteArray>
#include <QString>

namespace quorda {

// A file's error as every file operation words it: "path: reason".
QString describeFileError(const QString& path, const QString& reason);

// Writes bytes to path through a temporary file that replaces the target only once all
// bytes are on disk.
FileResult writeFileReplacing(const QString& path, const QByteArray& bytes);
// Reads at most maxLength bytes of a file; error when it cannot be opened or read.
FileResult readFileStart(const QString& path, qint64 maxLength, QByteArray& bytes);

} // namespace quorda
