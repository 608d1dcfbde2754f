#pragma once

#include <QByteArray>
#include <QString>

namespace quorda::sim {

// A memory written out as text, for people to review and for the simulator to load:
//   size 8192                                  the memory's length in bytes (decimal), first
//   0100: 2B 33 36 33 30 31 32 33 34 35 36 37  up to 16 bytes from a hexadecimal address
//   # phone 1                                  a comment, also after a row
// Rows may come in any order; a byte no row sets is 0xFF, as in an erased memory.
struct MemoryListing {
    QByteArray bytes; // empty when the text is not a listing
    QString error;    // what is wrong with it, with its line number
};

MemoryListing parseMemoryListing(const QByteArray& text);

} // namespace quorda::sim
