#pragma once

#include "sites/SiteRegister.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// The snapshots the windows left in the register of a test folder ("register.sqlite"),
// newest first, one line each: the operation, the kind (or "?" when it is not the one
// expected) and one field of the device profile.
inline QStringList registeredSnapshots(const QString& folder, int kind, const QString& field) {
    quorda::sites::SiteRegister reg;
    if (!reg.open(folder + QStringLiteral("/register.sqlite")))
        return {QStringLiteral("no register")};
    QStringList rows;
    for (const quorda::sites::SnapshotInfo& info : reg.snapshots()) {
        const QJsonObject fields = QJsonDocument::fromJson(reg.snapshot(info.id)->content)
                                       .object()
                                       .value(QStringLiteral("fields"))
                                       .toObject();
        rows.append(QStringLiteral("%1 %2 %3")
                        .arg(quorda::sites::operationName(info.operation),
                             info.kind == kind ? QString::number(kind) : QStringLiteral("?"),
                             fields.value(field).toString()));
    }
    return rows;
}
