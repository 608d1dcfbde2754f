#pragma once

#include <QString>

namespace quorda::devices {

// What the trackers' text fields accept. The windows and quorda-cli both ask these before
// anything is sent; the codes turn into words in the text tables.
enum class TrackerFieldError {
    None,
    IpLength,         // not 15 characters
    IpPoints,         // characters 4, 8 and 12 are not "."
    IpGroups,         // a group is not three digits of 000..255
    PortLength,       // not 5 characters
    PortDigits,       // not a number 00000..65535
    ApnTooLong,       // more than 31 characters: its 0xFF would cover the IP's first
    ApnCharacters,    // a character the device cannot store (printable ASCII only)
    NumberTooLong,    // more than 16 characters
    NumberCharacters, // "*" (the terminator) or a character outside printable ASCII
};

TrackerFieldError checkTrackerIp(const QString& ip);
TrackerFieldError checkTrackerPort(const QString& port);
TrackerFieldError checkTrackerApn(const QString& apn);
TrackerFieldError checkNotifyNumber(const QString& number);
// All three kind-60 fields of the new variant, in the order the send checks them.
TrackerFieldError checkGprsTrackerFields(const QString& ip, const QString& port,
                                         const QString& apn);

// The typing rule of the IP field: its last character must be a digit or "."; an empty
// field passes.
bool ipLastCharacterAllowed(const QString& ip);

// "12.34.56.78" -> "012.034.056.078", as the preset menu entries fill the field.
QString paddedIp(const QString& ip);

} // namespace quorda::devices
