#include "gsm/SimPhonebookFile.h"

#include "config/Cp1250.h"
#include "config/ProfileFile.h"
#include "config/UiText.h"

#include <QFile>

namespace quorda::gsm {

using config::Cp1250;
using config::FileResult;

namespace {
// A phonebook file is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxFileSize = 1 << 20;
} // namespace

QByteArray SimPhonebookFile::encode(const SimPhonebook& phonebook) {
    QByteArray out = QByteArray::number(phonebook.rowCount()) + "\r\n";
    for (int r = 1; r <= SimPhonebook::kMaxRows; ++r) {
        const PhonebookRow row = phonebook.row(r);
        out += Cp1250::encode(row.number) + "\r\n";
        out += Cp1250::encode(row.name) + "\r\n";
    }
    return out;
}

FileResult SimPhonebookFile::decode(const QByteArray& bytes, SimPhonebook& phonebook) {
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    bool ok = false;
    const QByteArray first = lines.value(0).trimmed();
    const int rowCount = first.toInt(&ok);
    if (!ok || rowCount < 1)
        return FileResult::failure(
            QStringLiteral("\"%1\" is not a valid row count").arg(QString::fromLatin1(first)));
    phonebook.setRowCount(rowCount);
    for (int r = 1; r <= SimPhonebook::kMaxRows; ++r) {
        PhonebookRow row;
        row.number = Cp1250::decode(lines.value(2 * r - 1));
        row.name = Cp1250::decode(lines.value(2 * r));
        phonebook.setRow(r, row);
    }
    // What the SIM holds is not known from a file.
    return FileResult::success();
}

FileResult SimPhonebookFile::save(const QString& path, const SimPhonebook& phonebook) {
    return config::writeFileReplacing(path, encode(phonebook));
}

FileResult SimPhonebookFile::load(const QString& path, SimPhonebook& phonebook) {
    QByteArray bytes;
    const FileResult read = config::readFileStart(path, kMaxFileSize + 1, bytes);
    if (!read)
        return read;
    if (bytes.size() > kMaxFileSize)
        return FileResult::failure(
            uiText(TextId::FileTooLarge, Language::English).arg(path).arg(kMaxFileSize));
    const FileResult decoded = decode(bytes, phonebook);
    if (!decoded)
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, decoded.error));
    return decoded;
}

} // namespace quorda::gsm
