#pragma once

#include <array>
#include <cstddef>

// Every state number of the module configurator's sequencer, and of the main window's probe
// loop, in one list: a number is taken once, and the list says by whom. The numbers are the
// operations' own (they show in traces and in support talk), so they stay as they are.
namespace quorda::link::state {

// No operation: the next tick counts down and closes the port.
inline constexpr int kIdle = 0;

// Live status window and the test-mode end (gsm/StatusPoll).
inline constexpr int kStatusPoll = 5;
inline constexpr int kTestModeEnd = 250;

// The main window's probe loop (shell/DetectionProbe); its own machine, never the sequencer's,
// but kept apart from these so that a trace line names one thing.
inline constexpr int kProbeA = 10;
inline constexpr int kProbeB = 11;

// Modem pass-through and the operations over it (gsm/ModemPassThrough).
inline constexpr int kModemMode = 20;
inline constexpr int kModemRouteCheck = 21;
inline constexpr int kPhonebookRead = 30;
inline constexpr int kPinEntry = 35;
inline constexpr int kPinEntryWait = 36;
inline constexpr int kPinLock = 37;
inline constexpr int kPinLockWait = 38;
inline constexpr int kPhonebookWrite = 40;
inline constexpr int kDataCall = 260;
inline constexpr int kVoiceCall = 270;
inline constexpr int kSmsStart = 280;
inline constexpr int kSmsBody = 281;
inline constexpr int kSmsResult = 282;
inline constexpr int kImei = 290;

// Monitor trace capture (gsm/MonitorCapture).
inline constexpr int kMonitorOn = 80;
inline constexpr int kMonitorOff = 81;
inline constexpr int kMonitorStream = 82;

// Short module commands (gsm/ModuleCommands).
inline constexpr int kVersionRead = 99;
inline constexpr int kRestart = 200;

// The clock frame (link/ClockStep): the clock menu item, and the last step of every send.
inline constexpr int kClock = 210;

// Whole-image transfer (link/ImageTransfer).
inline constexpr int kImageByteRead = 100;
inline constexpr int kImageByteWrite = 101;
inline constexpr int kImageBlockWrite = 102;
inline constexpr int kImageBlockRead = 103;

// Checked selective send and planned read-back (link/PlannedTransfer).
inline constexpr int kCheckByte = 110;
inline constexpr int kCheckBlock = 111;
inline constexpr int kPlannedByteWrite = 112;
inline constexpr int kPlannedBlockWrite = 113;

// Event log readout (gsm/EventLogReader).
inline constexpr int kEventLogStart = 500;
inline constexpr int kEventLogRecord = 501;

// Measurement ring readout (gsm/MeasurementRingReader).
inline constexpr int kRingPosition = 600;
inline constexpr int kRingBlock = 601;
inline constexpr int kRingSamples = 602;

// Block uploads: the fast image write and the voice slots (gsm/BlockUpload).
inline constexpr int kImageUploadStart = 990;
inline constexpr int kImageUploadBlock = 991;
inline constexpr int kVoiceUploadStart = 1000;
inline constexpr int kVoiceUploadBlock = 1001;

// clang-format off
inline constexpr std::array kAll{
    kIdle, kStatusPoll, kTestModeEnd, kProbeA, kProbeB,
    kModemMode, kModemRouteCheck, kPhonebookRead, kPinEntry, kPinEntryWait, kPinLock,
    kPinLockWait, kPhonebookWrite, kDataCall, kVoiceCall, kSmsStart, kSmsBody, kSmsResult, kImei,
    kMonitorOn, kMonitorOff, kMonitorStream,
    kVersionRead, kRestart, kClock,
    kImageByteRead, kImageByteWrite, kImageBlockWrite, kImageBlockRead,
    kCheckByte, kCheckBlock, kPlannedByteWrite, kPlannedBlockWrite,
    kEventLogStart, kEventLogRecord,
    kRingPosition, kRingBlock, kRingSamples,
    kImageUploadStart, kImageUploadBlock, kVoiceUploadStart, kVoiceUploadBlock};
// clang-format on

constexpr bool allDistinct() {
    for (std::size_t i = 0; i < kAll.size(); ++i)
        for (std::size_t j = i + 1; j < kAll.size(); ++j)
            if (kAll[i] == kAll[j])
                return false;
    return true;
}
static_assert(allDistinct(), "a state number is taken twice");

} // namespace quorda::link::state
