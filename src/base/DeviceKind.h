#pragma once

namespace quorda {

// Module family code, as the device reports it at address 255.
enum class DeviceKind : int {
    GprsCid = 30,
    Converter = 50,
    GprsTracker = 60,
    AreaTracker = 61,
    Gsm4 = 70,
    Gsm4Voice = 71,
    Gsm1 = 80,
    GsmGps = 90,
    CidSms = 100,
};

constexpr bool isKnownKind(int code) {
    switch (code) {
    case 30:
    case 50:
    case 60:
    case 61:
    case 70:
    case 71:
    case 80:
    case 90:
    case 100:
        return true;
    default:
        return false;
    }
}

// Kinds served by the module configurator (the GSM communicators).
constexpr bool isModuleKind(int code) {
    return code == 70 || code == 71 || code == 80 || code == 90 || code == 100;
}

} // namespace quorda
