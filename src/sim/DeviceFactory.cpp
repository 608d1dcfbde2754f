#include "sim/DeviceFactory.h"

#include "sim/FactoryImage.h"

namespace quorda::sim {

bool isVirtualDeviceKind(int kind) {
    return kind == 30 || kind == 50;
}

int deviceFactoryVersion(int kind) {
    return kind == 50 ? 7 : 10;
}

// Kind 30: a 10-minute life signal, DTMF line simulator, automatic account 1234, the input
// alarms and restores on, tamper and phone line on, slots 16 and 17 left as shipped (0xFF).
// Kind 50: account 1234, the three system messages on, no external communication, no backup
// path, line simulator on, sensitivity 510, APN "internet".
QByteArray deviceFactoryMemory(int kind) {
    return isVirtualDeviceKind(kind) ? factoryMemory(kind) : QByteArray();
}

} // namespace quorda::sim
