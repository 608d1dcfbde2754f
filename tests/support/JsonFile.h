#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// A JSON object read from or written to a file (profiles edited by a test); empty or false
// when the file cannot be used.
inline QJsonObject readJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline bool writeJson(const QString& path, const QJsonObject& root) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(QJsonDocument(root).toJson()) > 0;
}
