/*
 * Turns the text form of a memory into its bytes in one pass over the lines. The size line has to
 * come before any row, because it creates the 0xFF-filled array that rows then overwrite in place.
 * The first fault ends the parse, so the caller gets either the whole memory or an error with its
 * line number, counted from 1.
 */
#include "sim/MemoryListing.h"

#include <QList>

namespace quorda::sim {
namespace {

constexpr int kRowBytes = 16;

// Gives 0 to 255, or -1 unless the text is exactly two hex digits of either case: "2B" is 2 * 16 +
// 11 = 43.
int hexByte(const QByteArray& hex) {
    auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    if (hex.size() != 2 || digit(hex[0]) < 0 || digit(hex[1]) < 0)
        return -1;
    return digit(hex[0]) * 16 + digit(hex[1]);
}

MemoryListing failure(int line, const QString& what) {
    return {QByteArray(), QStringLiteral("line %1: %2").arg(line).arg(what)};
}

} // namespace

MemoryListing parseMemoryListing(const QByteArray& text) {
    QByteArray memory;
    bool sized = false;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const int lineNumber = n + 1;
        QByteArray line = lines.at(n);
        // Cut before trimming, so a line holding only a comment ends up empty and is skipped.
        if (const qsizetype hash = line.indexOf('#'); hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith("size")) {
            bool ok = false;
            const int size = line.mid(4).trimmed().toInt(&ok);
            if (sized || !ok || size <= 0)
                return failure(lineNumber, QStringLiteral("bad or second size"));
            memory = QByteArray(size, char(0xFF));
            sized = true;
            continue;
        }
        if (!sized)
            return failure(lineNumber, QStringLiteral("row before the size"));
        const qsizetype colon = line.indexOf(':');
        bool ok = false;
        // With no colon, or nothing before it, ok stays false and the row is refused.
        const int address = colon > 0 ? line.left(colon).toInt(&ok, 16) : -1;
        if (!ok || address < 0)
            return failure(lineNumber, QStringLiteral("no address"));
        // A row with nothing after its colon still yields one empty item, which hexByte() refuses.
        const QList<QByteArray> bytes = line.mid(colon + 1).simplified().split(' ');
        // In a memory of 8192 bytes, a row at 1FF8 (8184) may hold 8 bytes; a ninth would need
        // 8193.
        if (bytes.size() > kRowBytes || address + bytes.size() > memory.size())
            return failure(lineNumber, QStringLiteral("row too long or past the end"));
        for (int i = 0; i < bytes.size(); ++i) {
            const QByteArray& hex = bytes.at(i);
            const int value = hexByte(hex);
            if (value < 0)
                return failure(lineNumber,
                               QStringLiteral("bad byte \"%1\"").arg(QString::fromLatin1(hex)));
            // Rows may overlap; the later one wins.
            memory[address + i] = static_cast<char>(value);
        }
    }
    if (!sized)
        return failure(int(lines.size()), QStringLiteral("no size"));
    return {memory, QString()};
}

} // namespace quorda::sim
