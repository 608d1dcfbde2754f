#pragma once

#include <QByteArray>

namespace quorda::sim {

// The memory a new device of the kind comes with, from address 0, for the kinds served by
// VirtualDevice; empty for any other kind.
QByteArray deviceFactoryMemory(int kind);
// Kinds that quorda-sim serves as a VirtualDevice rather than a GSM module.
bool isVirtualDeviceKind(int kind);
// The software version a new device of the kind reports.
int deviceFactoryVersion(int kind);

} // namespace quorda::sim
