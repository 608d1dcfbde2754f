/*
 * Converts ContactID digit text to device bytes and back, and applies the input rules of the
 * message and account fields. digitValue and digitChar are the two directions of one digit code,
 * where 0 and a null QChar mean no digit. The two normalizers run their step function through
 * settle until the text stops changing.
 */
#include "devices/CidDigitCodec.h"

namespace quorda::devices::CidDigitCodec {

int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'1' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return 0;
}

QChar digitChar(int value) {
    if (value >= 1 && value <= 9)
        return QChar(u'0' + value);
    if (value >= 10 && value <= 15)
        return QChar(u'A' + value - 10);
    return {};
}

QByteArray encode(const QString& text, int n) {
    const QString upper = text.toUpper();
    QByteArray bytes(n, kFiller);
    for (int i = 0; i < n && i < upper.size(); ++i) {
        if (const int value = digitValue(upper.at(i)); value != 0)
            bytes[i] = static_cast<char>(value);
    }
    return bytes;
}

QString decode(const QByteArray& bytes) {
    QString text;
    for (const char c : bytes) {
        // Plain char may be signed, so the cast comes before the comparison. 0x8A then gives 138 -
        // 128 = 10, read as "A"; 0x80 itself and the filler 0x58 (88) fall outside 1..15 and are
        // skipped.
        const int b = static_cast<std::uint8_t>(c);
        const int d = b - (b > 0x80 ? 0x80 : 0);
        if (d >= 1 && d <= 15)
            text.append(digitChar(d));
    }
    return text;
}

bool isDigitText(const QString& text) {
    const QString upper = text.toUpper();
    for (const QChar c : upper) {
        if (digitValue(c) == 0)
            return false;
    }
    return true;
}

namespace {

QString messageStep(const QString& text) {
    QString t = text;
    if (t.endsWith(QLatin1Char('0')))
        t[t.size() - 1] = QLatin1Char('A');
    if (isDigitText(t))
        return t.toUpper();
    // Only the last character goes, and settle runs the step again: "101" becomes "10", then "1A",
    // which is valid.
    t.chop(1);
    return t;
}

QString accountStep(const QString& text) {
    QString t = text;
    if (!isDigitText(t))
        t.chop(1);
    // Upper case at any length: the device stores only the upper-case digits.
    t = t.toUpper();
    if (t.size() > 4)
        t.truncate(4);
    return t;
}

// A field's change event runs the rule again after each change it makes; the text settles
// when a step changes nothing.
QString settle(QString text, QString (*step)(const QString&)) {
    for (QString next = step(text); next != text; next = step(text))
        text = next;
    return text;
}

} // namespace

QString normalizeMessage(const QString& text) {
    return settle(text, messageStep);
}

QString normalizeAccount(const QString& text) {
    return settle(text, accountStep);
}

} // namespace quorda::devices::CidDigitCodec
