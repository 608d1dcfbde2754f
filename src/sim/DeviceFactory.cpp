#include "sim/DeviceFactory.h"

#include "devices/CidDigitCodec.h"

namespace quorda::sim {
namespace {

using devices::CidDigitCodec::encode;

void put(QByteArray& memory, int address, const QByteArray& bytes) {
    memory.replace(address, bytes.size(), bytes);
}

// Kind 30: a 10-minute life signal, DTMF line simulator, automatic account 1234, the input
// alarms and restores on (ContactID burglary 130 / restore in zone 00k), tamper and phone
// line on, slots 16 and 17 left as shipped (0xFF).
QByteArray gprsCidMemory() {
    QByteArray memory(511, char(0xFF));
    put(memory, 0, QByteArray::fromHex("0258010100000000000000000000000000000000"));
    put(memory, 256, encode(QStringLiteral("1234"), 4));
    for (int k = 0; k < 8; ++k) {
        const QString zone = QString::number(k + 1);
        put(memory, 260 + 11 * k, encode(QStringLiteral("18113AAAAA") + zone, 11));
        put(memory, 260 + 11 * (k + 8), encode(QStringLiteral("18313AAAAA") + zone, 11));
    }
    put(memory, 260 + 11 * 18, encode(QStringLiteral("18113ABAAA1"), 11));
    put(memory, 260 + 11 * 19, encode(QStringLiteral("18313ABAAA1"), 11));
    put(memory, 260 + 11 * 20, encode(QStringLiteral("18135AAAAA1"), 11));
    put(memory, 260 + 11 * 21, encode(QStringLiteral("18335AAAAA1"), 11));
    return memory;
}

// Kind 50: account 1234, the three system messages on, no external communication, no
// backup path, line simulator on, sensitivity 510, APN "internet".
QByteArray converterMemory() {
    QByteArray memory(253, '\0');
    put(memory, 0, encode(QStringLiteral("18135AAAAA1"), 11));
    put(memory, 22, encode(QStringLiteral("18135AAAAA2"), 11));
    put(memory, 33, encode(QStringLiteral("18335AAAAA2"), 11));
    put(memory, 106, encode(QStringLiteral("1234"), 4));
    put(memory, 110, QByteArray::fromHex("000001FE01"));
    put(memory, 128, QByteArrayLiteral("internet\r"));
    return memory;
}

} // namespace

bool isVirtualDeviceKind(int kind) {
    return kind == 30 || kind == 50;
}

int deviceFactoryVersion(int kind) {
    return kind == 50 ? 7 : 10;
}

QByteArray deviceFactoryMemory(int kind) {
    switch (kind) {
    case 30:
        return gprsCidMemory();
    case 50:
        return converterMemory();
    default:
        return {};
    }
}

} // namespace quorda::sim
