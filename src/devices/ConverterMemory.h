#pragma once

#include "devices/MemoryMap.h"

#include <QByteArray>

namespace quorda::devices {

// Kind 50, the GPRS-to-ContactID converter:
//   0-10    module-link-lost message (bit 7 of byte 0 set: switched off)
//   11-21   not used by the window, carried as read
//   22-32   server-link-lost message; 33-43 server-link-restored message
//   44-105  not used
//   106-109 account code of the system messages, exactly 4 digits
//   110     external communication (0 none, 1 ContactID unconverted, 2 ContactID_Enigma)
//   111     backup path (0 not used, 1 GPRS on the external port, 2 the same, LAN disabled)
//   112     line simulator (0 not used, 1 on)
//   113-114 handshake signal sensitivity, 16-bit little-endian, 1..5000
//   128-160 APN, ASCII ended by byte 13; at most 32 characters written, 33 read
//   161-252 not used; 254 software version (read by the version query)
// A read covers 0-252, a send 0-199.
const MemoryMap& converterMap();

// The converter's one-shot commands; no reply is awaited.
enum class ConverterCommand { Restart, Telnet, GsmRoute };
QByteArray converterCommandFrame(ConverterCommand command);

inline constexpr int kConverterAccountDigits = 4;
inline constexpr int kConverterSensitivityReset = 510;

} // namespace quorda::devices
