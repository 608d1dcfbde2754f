#pragma once

#include <span>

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

constexpr int kindCode(DeviceKind kind) {
    return static_cast<int>(kind);
}

enum class KindFamily {
    Unknown,
    Module,  // the GSM communicators: a configuration image and the module configurator
    Device,  // a memory map of named fields, byte by byte
    Tracker, // the GPS trackers
};

// What the kind talks over once it is detected.
enum class KindLink {
    None,
    Module,  // the command sequencer (link/CommandSequencer.h)
    Device,  // devices/DeviceLink.h
    Tracker, // devices/TrackerLink.h
};

// The window a kind opens.
enum class DispatchTarget {
    None,               // unknown code: nothing opens
    MainWindow,         // 30: the main window serves the GPRS ContactID communicator itself
    ConverterWindow,    // 50
    AreaTrackerWindow,  // 61
    GprsTrackerWindow,  // 60
    ModuleConfigurator, // 70, 71, 80, 90, 100
};

// A module profile (*.dat) is its image followed by six 128-byte client records
// (config/ProfileFile.h); the device kinds keep JSON profiles of no fixed size.
inline constexpr int kProfileClientBytes = 6 * 128;
// The basic area every module kind has, and the whole image of the kind that also has the
// block area (the link's ConfigImage sizes; config/ProfileFile.cpp checks they agree).
inline constexpr int kBasicImageLength = 1024;
inline constexpr int kExtendedImageLength = 8192;

struct KindFacts {
    DeviceKind kind;
    const char* name; // for people and in the device profiles
    KindFamily family;
    KindLink link;
    DispatchTarget window;
    int imageLength;     // module kinds: the configuration image a profile holds; others 0
    int profileFileSize; // module kinds: the size of a *.dat profile; others 0

    int code() const { return kindCode(kind); }
};

// Every kind, one row each.
std::span<const KindFacts> kindTable();
// The row of a code; nullptr for a code no device reports.
const KindFacts* kindFacts(int code);
const KindFacts& kindFacts(DeviceKind kind);

bool isKnownKind(int code);
// Kinds served by the module configurator (the GSM communicators).
bool isModuleKind(int code);
// The byte-access devices with a memory map (30, 50).
bool isDeviceKind(int code);
bool isTrackerKind(int code);
// The only kind whose image reaches past the basic area into the block area.
bool hasExtendedImage(int code);
// The module kinds of the basic image (70, 71, 80, 90), whose profiles share one layout.
bool hasBasicImage(int code);

// The image length a profile of the code is read and written with: the kind's own, and for
// anything but a module kind the four-input module's layout.
int profileImageLength(int code);
int profileFileSize(int code);

} // namespace quorda
