#pragma once

#include "base/UiText.h"
#include "devices/TrackerCoordinate.h"

#include <QByteArray>
#include <QString>
#include <span>

namespace quorda::devices {

// What the two GPS trackers hold, as the windows and quorda-cli show it.
struct TrackerSettings {
    // Kind 61.
    QString notifyNumber;
    CoordinateGrid grid{};
    // Kind 60.
    bool gSensorOff = false;
    QString ip;
    QString port;
    QString apn;
};

// How a stretch of tracker memory relates to TrackerSettings.
enum class TrackerEncoding {
    StarText,   // ASCII ended by "*" (0x2A); the terminator is written too
    GridBlocks, // the position table, 64-byte blocks (TrackerBlock.h)
    Switch,     // 1 when set; any non-zero byte reads as set
    FfText,     // ASCII ended by 0xFF; the terminator is written too
    FixedText,  // exactly width characters (a reader stops at 0xFF)
    Constant,   // one fixed byte, written only
    EvenBytes,  // width characters at every second byte (old kind-60 block)
    Unused,     // named so, carried through untouched
};

enum class TrackerItem { None, NotifyNumber, Grid, GSensorOff, Apn, Ip, Port };

struct TrackerField {
    int address; // page * 256 + offset; in a block map, the byte of the block
    int width;
    TrackerEncoding encoding;
    TrackerItem item;
    const char* name;
    char constant = 0;
};

// Kind 61: the notify number at 30..46 (16 characters and "*"), the version at 254, and the
// grid at pages 114..121. A read takes 0..49 byte by byte, then the 32 blocks.
std::span<const TrackerField> areaTrackerMap();
// Kind 60, new link variant: 0..254 byte by byte. The APN ends with 0xFF at 159 at the
// latest (31 characters), so it never reaches the IP address at 160.
std::span<const TrackerField> gprsTrackerMap();
// Kind 60, old link variant: the block at page 98, offset 0; the IP's 15 characters at its
// even bytes 18..46.
std::span<const TrackerField> gprsTrackerBlockMap();

inline constexpr int kAreaNumberAddress = 30;
inline constexpr int kAreaNumberLength = 16;
inline constexpr int kAreaFirstReadLength = 50;
inline constexpr int kTrackerVersionAddress = 254;
inline constexpr int kGprsTrackerLength = 255;
inline constexpr int kApnAddress = 128;
inline constexpr int kApnMaxLength = 31;
inline constexpr int kIpAddress = 160;
inline constexpr int kIpLength = 15;
inline constexpr int kPortAddress = 176;
inline constexpr int kPortLength = 5;
inline constexpr int kGSensorAddress = 15;
inline constexpr int kOldVariantPage = 98;
inline constexpr int kOldVariantOffset = 0;

// Walk a map: decode reads the settings from memory (indexed by address, or by block byte);
// encode writes them into memory, leaving every byte no field covers as it was.
void decodeTracker(std::span<const TrackerField> map, const QByteArray& memory,
                   TrackerSettings& settings);
void encodeTracker(std::span<const TrackerField> map, const TrackerSettings& settings,
                   QByteArray& memory);

// Stores the named items of `wanted` over memory; items not named keep memory's bytes. An
// item whose saved bytes (the memory a profile was saved with, same indexing; empty: none)
// already say what is wanted goes as those bytes, unchanged; only an item that says
// something new is encoded, and with it the map's constant bytes (the "/" after the IP).
// The grid is not an item of these maps (blocks, TrackerBlock.h).
void applyTracker(std::span<const TrackerField> map, const TrackerSettings& wanted,
                  const QList<TrackerItem>& named, const QByteArray& saved, QByteArray& memory);
// Whether two settings say the same for one item.
bool sameItem(TrackerItem item, const TrackerSettings& a, const TrackerSettings& b);

// The text of a field as a line of a dump, named in `language`; the grid gives 64 lines
// "positions row: a b c d".
QStringList dumpTracker(std::span<const TrackerField> map, const TrackerSettings& settings,
                        Language language = Language::English);

} // namespace quorda::devices
