#include "gsm/SimPhonebookFile.h"

#include "base/AtomicFile.h"
#include "base/Cp1250.h"
#include "base/UiText.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace quorda::gsm {

using quorda::Cp1250;
using quorda::FileResult;

namespace {
// A phonebook file is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxFileSize = 1 << 20;
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// The first line: how many rows the phonebook uses, at least one.
FileResult readRowCount(const QList<QByteArray>& lines, int& rowCount) {
    bool ok = false;
    const QByteArray first = lines.value(0).trimmed();
    rowCount = first.toInt(&ok);
    if (!ok || rowCount < 1)
        return FileResult::failure(
            QStringLiteral("\"%1\" is not a valid row count").arg(QString::fromLatin1(first)));
    return FileResult::success();
}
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
    int rowCount = 0;
    if (FileResult counted = readRowCount(lines, rowCount); !counted)
        return counted;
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
    return quorda::writeFileReplacing(path, encode(phonebook));
}

FileResult SimPhonebookFile::check(const QByteArray& bytes, QByteArray& codePageBytes,
                                   QString& notice, const QString& path, Language language) {
    QByteArray text = bytes.startsWith(kUtf8Mark) ? bytes.mid(kUtf8Mark.size()) : bytes;
    QList<QByteArray> lines = text.split('\n');
    // The line end of the last line leaves an empty piece; blank lines an editor added after
    // line 501 are no rows either.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    while (lines.size() > kLineCount && lines.last().trimmed().isEmpty())
        lines.removeLast();
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray& line = lines.at(n);
        const bool control = std::any_of(line.begin(), line.end(), [](char c) {
            const auto byte = static_cast<std::uint8_t>(c);
            return byte < 0x20 && c != '\r' && c != '\t';
        });
        if (control)
            return FileResult::failure(uiText(TextId::SimFileNotText, language).arg(n + 1));
    }
    int rowCount = 0;
    if (FileResult counted = readRowCount(lines, rowCount); !counted)
        return counted;
    if (lines.size() != kLineCount)
        return FileResult::failure(uiText(TextId::SimFileLineCount, language).arg(lines.size()));

    const bool highBytes = std::any_of(text.begin(), text.end(),
                                       [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; });
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString unicode = utf8.decode(text);
    // Code-page names are almost never valid UTF-8 ("Béla" is 42 E9 6C 61): a file that
    // decodes without error and has bytes above 0x7F was written in UTF-8.
    if (!highBytes || utf8.hasError()) {
        codePageBytes = text;
        return FileResult::success();
    }
    const QStringList unicodeLines = unicode.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < unicodeLines.size(); ++n) {
        QString missing;
        for (const QChar ch : unicodeLines.at(n)) {
            if (!Cp1250::canEncode(ch) && !missing.contains(ch))
                missing += ch;
        }
        if (!missing.isEmpty())
            return FileResult::failure(
                uiText(TextId::SimFileNotEncodable, language).arg(n + 1).arg(missing));
    }
    codePageBytes = Cp1250::encode(unicode);
    notice = uiText(TextId::SimFileConverted, language).arg(path);
    return FileResult::success();
}

FileResult SimPhonebookFile::load(const QString& path, SimPhonebook& phonebook, QString* notice,
                                  Language language) {
    QByteArray bytes;
    const FileResult read = quorda::readFileStart(path, kMaxFileSize + 1, bytes);
    if (!read)
        return read;
    if (bytes.size() > kMaxFileSize)
        return FileResult::failure(
            uiText(TextId::FileTooLarge, language).arg(path).arg(kMaxFileSize));
    QByteArray codePage;
    QString converted;
    if (const FileResult checked = check(bytes, codePage, converted, path, language); !checked)
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, checked.error));
    const FileResult decoded = decode(codePage, phonebook);
    if (!decoded)
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, decoded.error));
    if (notice)
        *notice = converted;
    return decoded;
}

} // namespace quorda::gsm
