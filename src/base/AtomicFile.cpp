/*
 * Writes a file so that the old content stays in place until the new is complete, and reads the
 * beginning of a file. Errors come back as a FileResult worded by describeFileError(), and a
 * return before commit() leaves the target as it was.
 */
#include "base/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

namespace quorda {

QString describeFileError(const QString& path, const QString& reason) {
    return QStringLiteral("%1: %2").arg(path, reason);
}

FileResult writeFileReplacing(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, so that a short write (disk full, size limit) shows in write()'s count:
    // a buffered QSaveFile can commit a truncated file over the old one without an error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileResult::failure(describeFileError(path, file.errorString()));
    const qint64 written = file.write(bytes);
    // Either count can reveal a short write. Where the file reports no error, the message gives
    // the counts, with a result of -1 shown as 0.
    if (written != bytes.size() || file.size() != bytes.size()) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("only %1 of %2 bytes could be written")
                                         .arg(qMax<qint64>(written, 0))
                                         .arg(bytes.size());
        file.cancelWriting();
        return FileResult::failure(describeFileError(path, reason));
    }
    if (!file.commit())
        return FileResult::failure(describeFileError(path, file.errorString()));
    return FileResult::success();
}

// When opening fails, bytes keeps its former content; after a read error it may hold a partial
// result, so use it only on success.
FileResult readFileStart(const QString& path, qint64 maxLength, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::failure(describeFileError(path, file.errorString()));
    bytes = file.read(maxLength);
    if (file.error() != QFileDevice::NoError)
        return FileResult::failure(describeFileError(path, file.errorString()));
    return FileResult::success();
}

} // namespace quorda
