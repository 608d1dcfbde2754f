/*
 * Turns the trackers' field and coordinate errors into text ids, and lists the preset server
 * addresses.
 */
#include "devices/TrackerTexts.h"

namespace quorda::devices {

// None shares the last text with NumberCharacters, so a caller tests for None first, as
// AreaTrackerWindow::send() does.
TextId trackerFieldText(TrackerFieldError error) {
    switch (error) {
    case TrackerFieldError::IpLength:
        return TextId::GprsTrackerIpLength;
    case TrackerFieldError::IpPoints:
        return TextId::GprsTrackerIpPoints;
    case TrackerFieldError::IpGroups:
        return TextId::GprsTrackerIpGroups;
    case TrackerFieldError::PortLength:
        return TextId::GprsTrackerPortLength;
    case TrackerFieldError::PortDigits:
        return TextId::GprsTrackerPortDigits;
    case TrackerFieldError::ApnTooLong:
        return TextId::GprsTrackerApnTooLong;
    case TrackerFieldError::ApnCharacters:
        return TextId::GprsTrackerApnCharacters;
    case TrackerFieldError::NumberTooLong:
        return TextId::AreaNumberTooLong;
    case TrackerFieldError::NumberCharacters:
    case TrackerFieldError::None:
        break;
    }
    return TextId::AreaNumberCharacters;
}

// Every value but OutOfRange gives the bad-coordinate text.
TextId coordinateText(CoordinateError error) {
    return error == CoordinateError::OutOfRange ? TextId::AreaCoordinateRange
                                                : TextId::AreaBadCoordinate;
}

// Unpadded: the second is 11 characters long and needs paddedIp() to reach the field's 15.
QStringList gprsTrackerPresets() {
    return {QStringLiteral("195.56.77.120"), QStringLiteral("91.82.7.120")};
}

} // namespace quorda::devices
