#pragma once

#include <QString>

namespace quorda {

// Outcome of a file operation: empty error on success, else the message to show.
struct FileResult {
    QString error;

    static FileResult success() { return {}; }
    static FileResult failure(const QString& message) { return {message}; }
    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

} // namespace quorda
