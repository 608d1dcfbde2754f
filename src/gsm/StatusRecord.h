#pragma once

#include "base/UiText.h"

#include <QJsonObject>
#include <QString>
#include <array>
#include <cstdint>

namespace quorda::gsm {

// The module's status area as the poll fills it, one byte per command from status address
// 512. Bytes a cycle did not read keep what they held (0 at the start).
struct StatusRecord {
    static constexpr int kSize = 32;
    static constexpr int kBaseAddress = 512;
    std::array<std::uint8_t, kSize> bytes{};
};

// Bytes a poll cycle reads: the ContactID half only from kind 100 with version 2.5.
int statusCycleLength(int kind, int version);

// How an indicator panel is drawn.
enum class Lamp {
    Neutral, // the kind has no such point: window colour
    Active,  // bit set: red
    Quiet,   // bit clear: green
};

// Colour band of the signal gauge (0..31).
enum class SignalBand { Red, Yellow, Blue, Green, BrightGreen };
SignalBand signalBand(int signal);

// Everything the status window and `quorda-cli status` show of one record, decided here once.
struct StatusView {
    std::array<Lamp, 4> inputs{};
    Lamp tamper = Lamp::Neutral;
    Lamp supply = Lamp::Neutral;
    Lamp output1 = Lamp::Neutral;
    Lamp output2 = Lamp::Neutral;

    int signal = 0;
    SignalBand band = SignalBand::Red;

    int errorCode = 0;
    bool memoryFault = false;
    QString errorText;
    int registrationCode = 0;
    QString registrationText;

    bool clockShown = false;
    QString clock;     // "12:34"
    QString clockText; // with the "GSM Time: " prefix

    bool temperatureShown = false;
    int temperature = 0;

    bool contactIdShown = false;
    QString contactId; // 16 characters, or "Not"
    QString account;
    QString partitionZone;
    QString event;
};

StatusView decodeStatus(const StatusRecord& record, int kind, int version, Language language);

// One character of the ContactID digit table: 0x0A "0", 1..9, 0x0B..0x0F "B".."F", 0x3F "?",
// anything else "x".
QChar contactIdDigit(std::uint8_t code);

// The error and registration texts (unknown codes show their decimal value).
QString statusErrorText(int code, Language language);
QString registrationText(int code, Language language);

// For `quorda-cli status --json`.
QJsonObject statusJson(const StatusView& view);
QString lampName(Lamp lamp);
QString signalBandName(SignalBand band);

} // namespace quorda::gsm
