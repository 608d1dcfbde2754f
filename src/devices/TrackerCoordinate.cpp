/*
 * Converts grid cells between text and stored integers with integer arithmetic only, so nothing is
 * rounded. parseCoordinate settles the point's position first, then gathers the digits around it
 * and applies the column's limit last. Within that limit, text from formatCoordinate parses back
 * to the same value.
 */
#include "devices/TrackerCoordinate.h"

#include <cstdlib>

namespace quorda::devices {

QString formatCoordinate(std::int32_t value) {
    const std::int64_t wide = value;
    // The sign is kept apart because -5608 / 10000 is 0 and "-0.5608" would lose its minus; 64
    // bits also hold the negated smallest 32-bit value.
    const std::int64_t magnitude = wide < 0 ? -wide : wide;
    return QStringLiteral("%1%2.%3")
        .arg(wide < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, kCoordinateDecimals, 10, QLatin1Char('0'));
}

std::int32_t coordinateLimit(GridColumn column) {
    return column == GridColumn::LatitudeMin || column == GridColumn::LatitudeMax ? 900000
                                                                                  : 1800000;
}

CoordinateParse parseCoordinate(const QString& text, GridColumn column) {
    if (text.isEmpty() || text == QLatin1String("0."))
        return {};
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0 || text.size() - point - 1 != kCoordinateDecimals)
        return {0, CoordinateError::NotANumber};
    qsizetype i = 0;
    const bool negative = text.at(0) == QLatin1Char('-');
    if (negative)
        ++i;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (i == point)
            continue;
        const QChar ch = text.at(i);
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return {0, CoordinateError::NotANumber};
        magnitude = magnitude * 10 + (ch.unicode() - '0');
        // Tested at each digit, so a very long number cannot overflow the 64 bits.
        if (magnitude > 100'000'000)
            return {0, CoordinateError::OutOfRange};
    }
    if (magnitude > coordinateLimit(column))
        return {0, CoordinateError::OutOfRange};
    return {static_cast<std::int32_t>(negative ? -magnitude : magnitude), CoordinateError::None};
}

} // namespace quorda::devices
