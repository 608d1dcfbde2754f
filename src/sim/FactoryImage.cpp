/*
 * Loads a kind's factory listing from the Qt resources and, for a module, lays it into a full
 * configuration image.
 */
#include "sim/FactoryImage.h"

#include "sim/MemoryListing.h"

#include <QFile>
#include <algorithm>

namespace quorda::sim {

QByteArray factoryMemory(int kind) {
    QFile file(QStringLiteral(":/sim/factory-%1.hex").arg(kind));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const MemoryListing listing = parseMemoryListing(file.readAll());
    Q_ASSERT_X(listing.error.isEmpty(), "factoryMemory", qPrintable(listing.error));
    return listing.bytes;
}

link::ConfigImage factoryImage(int kind, int version) {
    link::ConfigImage image{};
    // Addresses the listing does not reach stay 0xFF, and a longer listing is cut at kImageSize.
    // Kind and version are written last, over any listed bytes.
    image.fill(0xFF);
    const QByteArray memory = factoryMemory(kind);
    std::copy_n(memory.constData(), std::min<qsizetype>(memory.size(), link::kImageSize),
                reinterpret_cast<char*>(image.data()));
    image[link::kKindAddress] = static_cast<std::uint8_t>(kind);
    image[link::kVersionAddress] = static_cast<std::uint8_t>(version);
    return image;
}

} // namespace quorda::sim
