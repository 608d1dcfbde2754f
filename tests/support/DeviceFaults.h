#pragma once

#include <QStringList>

// The bad line the GPRS communicator (kind 30) and the converter (kind 50) are tried against:
// dropped, duplicated, late and refused replies and wrong echoes. Each costly fault holds the
// run for the device's repeat period (600 ms for kind 30, 1400 ms for kind 50), each copy for
// the time copies may take, so the shares give a few of each over a read, a send and a read
// back, not dozens; a run checks with SimProcess::faultsNotSeen that they came. A late reply
// comes after the command's first repeat, while a later command waits.
inline QStringList deviceLineFaults(int kind) {
    if (kind == 30)
        return {"--drop",       "0.004",     "--duplicate", "0.02",       "--late",
                "0.004",        "--late-ms", "900",         "--negative", "0.004",
                "--wrong-echo", "0.01",      "--seed",      "5"};
    return {"--drop", "0.004",      "--duplicate", "0.02",         "--late", "0.005",  "--late-ms",
            "1800",   "--negative", "0.005",       "--wrong-echo", "0.005",  "--seed", "5"};
}
