#pragma once

#include "link/RxBuffer.h"

#include <QByteArray>
#include <QString>
#include <algorithm>

// Looking at a modem's answer as it collects in the receive buffer: positions count from the
// last line sent, and nothing past what has arrived is looked at.
namespace quorda::gsm::modemreply {

// Bytes of this reply that are really in the buffer: never more than have arrived since the
// last send, never past the buffer's end.
inline int received(const link::RxBuffer& rx) {
    return std::min(rx.count(), link::RxBuffer::capacity());
}

inline bool hasAt(const link::RxBuffer& rx, int at, const char* text) {
    const int n = received(rx);
    for (int i = 0; text[i] != 0; ++i) {
        if (at + i >= n || rx.at(at + i) != static_cast<std::uint8_t>(text[i]))
            return false;
    }
    return true;
}

inline int findIn(const link::RxBuffer& rx, int from, const char* text) {
    for (int i = std::max(from, 0); i < received(rx); ++i) {
        if (hasAt(rx, i, text))
            return i;
    }
    return -1;
}

inline bool startsWith(const link::RxBuffer& rx, const QByteArray& echo) {
    return hasAt(rx, 0, echo.constData());
}

// The complete line holding "ERROR" ("ERROR", "+CME ERROR: 16", "+CMS ERROR: 500") at or
// after `from`; empty while there is none or its CR has not arrived.
inline QString errorLine(const link::RxBuffer& rx, int from) {
    const int at = findIn(rx, from, "ERROR");
    if (at < 0)
        return {};
    const int end = findIn(rx, at, "\r");
    if (end < 0)
        return {};
    int begin = at;
    while (begin > from && rx.at(begin - 1) != '\n')
        --begin;
    return QString::fromLatin1(rx.contents().mid(begin, end - begin));
}

// The complete line starting at `at` (without its CR), or empty while its CR is missing.
inline QString lineAt(const link::RxBuffer& rx, int at) {
    const int end = findIn(rx, at, "\r");
    return end < 0 ? QString() : QString::fromLatin1(rx.contents().mid(at, end - at));
}

} // namespace quorda::gsm::modemreply
