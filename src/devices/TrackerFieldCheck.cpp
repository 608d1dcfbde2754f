/*
 * Checks the trackers' text fields and reports the first rule a text breaks. Each check tests the
 * length first, and the IP check relies on that when it looks at fixed positions.
 * checkGprsTrackerFields chains the IP, port and APN checks and stops at the first error, while
 * paddedIp brings short groups to the three digits checkTrackerIp expects.
 */
#include "devices/TrackerFieldCheck.h"

#include "devices/TrackerMemoryMap.h"

#include <QStringList>

namespace quorda::devices {
namespace {

// Stricter than toInt(), which would also take a sign or surrounding spaces, as in "+12".
bool allDigits(QStringView text) {
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

bool printableAscii(QChar c) {
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
}

} // namespace

TrackerFieldError checkTrackerIp(const QString& ip) {
    if (ip.size() != kIpLength)
        return TrackerFieldError::IpLength;
    if (ip.at(3) != QLatin1Char('.') || ip.at(7) != QLatin1Char('.') ||
        ip.at(11) != QLatin1Char('.'))
        return TrackerFieldError::IpPoints;
    for (int g = 0; g < 4; ++g) {
        // Groups start at 0, 4, 8 and 12, just past each point; "256" is all digits and fails on
        // its value.
        const QStringView group = QStringView(ip).mid(4 * g, 3);
        if (!allDigits(group) || group.toInt() > 255)
            return TrackerFieldError::IpGroups;
    }
    return TrackerFieldError::None;
}

TrackerFieldError checkTrackerPort(const QString& port) {
    if (port.size() != kPortLength)
        return TrackerFieldError::PortLength;
    // Five digits reach 99999, so 65536 and above need the value test.
    if (!allDigits(port) || port.toInt() > 65535)
        return TrackerFieldError::PortDigits;
    return TrackerFieldError::None;
}

TrackerFieldError checkTrackerApn(const QString& apn) {
    if (apn.size() > kApnMaxLength)
        return TrackerFieldError::ApnTooLong;
    for (QChar c : apn) {
        if (!printableAscii(c))
            return TrackerFieldError::ApnCharacters;
    }
    return TrackerFieldError::None;
}

TrackerFieldError checkNotifyNumber(const QString& number) {
    if (number.size() > kAreaNumberLength)
        return TrackerFieldError::NumberTooLong;
    for (QChar c : number) {
        // "*" lies inside the printable range, so it needs its own test.
        if (!printableAscii(c) || c == QLatin1Char('*'))
            return TrackerFieldError::NumberCharacters;
    }
    return TrackerFieldError::None;
}

TrackerFieldError checkGprsTrackerFields(const QString& ip, const QString& port,
                                         const QString& apn) {
    if (const auto e = checkTrackerIp(ip); e != TrackerFieldError::None)
        return e;
    if (const auto e = checkTrackerPort(port); e != TrackerFieldError::None)
        return e;
    return checkTrackerApn(apn);
}

bool ipLastCharacterAllowed(const QString& ip) {
    if (ip.isEmpty())
        return true;
    const QChar last = ip.back();
    return last == QLatin1Char('.') || (last >= QLatin1Char('0') && last <= QLatin1Char('9'));
}

QString paddedIp(const QString& ip) {
    QStringList groups = ip.split(QLatin1Char('.'));
    // Only adds zeros and cuts nothing: "34" becomes "034", but "1234" stays as it is, for
    // checkTrackerIp to refuse.
    for (QString& g : groups)
        g = g.rightJustified(3, QLatin1Char('0'));
    return groups.join(QLatin1Char('.'));
}

} // namespace quorda::devices
