#pragma once

namespace quorda::link {

// Where a byte or block transfer of the ConfigImage stands. ImageTransfer and PlannedTransfer
// move it; the modem-mode command carries the image byte at its index (the module attaches no
// meaning to that byte, but it goes on the wire as it always has), so the one cursor is shared
// by the three and owned by the session that holds them.
struct TransferCursor {
    // Module address of the next byte of a byte transfer.
    int address = 0;
    // ConfigImage index of the next byte, or the block number of a block read or block write.
    int index = 0;
    // Bytes still to transfer; in the whole-image block write, the next block number.
    int remaining = 0;

    // An accepted byte of a byte transfer: the next address and index, one byte fewer to go.
    void stepByte() {
        ++index;
        --remaining;
        ++address;
    }
};

} // namespace quorda::link
