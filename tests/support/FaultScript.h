#pragma once

// The one fault script every link is tried against: what the line or the device does to the
// replies, reply by reply.
#include "sim/TimedLine.h"

#include <QByteArray>
#include <utility>

namespace quorda::testing {

enum class Fault {
    Dropped,
    Damaged,
    Split,
    Delayed,
    Duplicated,
    LateAfterRepeat,
    Negative,
    WrongEcho
};

inline constexpr std::pair<Fault, const char*> kFaults[] = {
    {Fault::Dropped, "dropped"},       {Fault::Damaged, "damaged"},
    {Fault::Split, "split"},           {Fault::Delayed, "delayed up to 3 s"},
    {Fault::Duplicated, "duplicated"}, {Fault::LateAfterRepeat, "late after a repeat"},
    {Fault::Negative, "negative"},     {Fault::WrongEcho, "wrong echo"}};

// The fault a line applies to reply n (Negative and WrongEcho are the device's own).
inline sim::ReplyFault lineFault(Fault fault, int n) {
    sim::ReplyFault f;
    switch (fault) {
    case Fault::Dropped:
        f.drop = n % 3 == 1;
        break;
    case Fault::Damaged:
        f.damage = n % 3 == 1;
        break;
    case Fault::Split:
        f.pieces = 4;
        f.pieceGapMs = 15;
        break;
    case Fault::Delayed:
        // Up to 3 s, different for each reply.
        f.delayMs = n % 2 == 1 ? (n * 397) % 3001 : 0;
        break;
    case Fault::Duplicated:
        f.copies = n % 2;
        break;
    case Fault::LateAfterRepeat:
        // Longer than the repeat period: the request goes again, then the reply comes.
        f.delayMs = n % 3 == 1 ? 2500 : 0;
        break;
    case Fault::Negative:
    case Fault::WrongEcho:
        break;
    }
    return f;
}

// Content in which no two blocks and no two neighbouring bytes are alike, so a byte or a
// block in the wrong place cannot pass unseen.
inline QByteArray pattern(int size, int salt) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 37 + salt * 101 + (i / 64) * 13) & 0xFF);
    return bytes;
}

// The tracker memory the fault tables read and write: kBytes bytes from kByteAddress, and
// kBlocks blocks of 64 bytes, four to a page, from page kFirstPage.
inline constexpr int kBytes = 40;
inline constexpr int kByteAddress = 0x20;
inline constexpr int kBlocks = 8;
inline constexpr int kFirstPage = 114;

inline int blockPage(int b) {
    return kFirstPage + b / 4;
}
inline int blockOffset(int b) {
    return 64 * (b % 4);
}
inline int blockAddress(int b) {
    return blockPage(b) * 256 + blockOffset(b);
}

} // namespace quorda::testing
