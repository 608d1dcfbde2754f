#pragma once

// Contents and raw looks for the site register's tests.
#include "config/ImageCodec.h"
#include "config/ProfileFile.h"
#include "sites/SiteRegister.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace registertest {

// A module image of the kind holding these phone numbers, the first partition's account code
// and the APN.
inline QByteArray moduleImage(int kind, const QStringList& phones, const QString& account = {},
                              const QString& apn = {}) {
    quorda::config::SettingsModel model;
    for (int i = 0; i < phones.size(); ++i)
        model.setValue(quorda::config::phoneFieldName(i), phones.at(i));
    if (!account.isEmpty())
        model.setPartitionRow(1, {account, QStringLiteral("Main")});
    model.setValue(QStringLiteral("Edit10"), apn);
    quorda::config::ImageContext context;
    context.deviceKind = kind;
    quorda::link::ConfigImage image{};
    quorda::config::EncodeImage(model, image, context);
    return QByteArray(reinterpret_cast<const char*>(image.data()),
                      quorda::config::ProfileFile::imageLength(kind));
}

inline quorda::sites::SnapshotInput
input(int kind, const QByteArray& content, const QString& client = {},
      quorda::sites::Operation operation = quorda::sites::Operation::Read) {
    quorda::sites::SnapshotInput in;
    in.kind = kind;
    in.content = content;
    in.operation = operation;
    in.client.clientName = client;
    return in;
}

// A connection of the test's own to the file, beside the register's, for looking at and
// spoiling what the register wrote.
class RawDatabase {
public:
    explicit RawDatabase(const QString& path) : m_name(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~RawDatabase() {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    bool exec(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.prepare(sql);
        for (const QVariant& value : values)
            q.addBindValue(value);
        return q.exec();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.prepare(sql);
        for (const QVariant& value : values)
            q.addBindValue(value);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }

private:
    QString m_name;
};

} // namespace registertest
