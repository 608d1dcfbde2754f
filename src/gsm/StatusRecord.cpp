/*
 * Turns the raw bytes of a status record into a view ready for display, and that view into JSON.
 * decodeStatus() takes each field from a fixed byte and passes it through the small mapping
 * functions for lamps, signal band and texts. The module's kind and software version then decide
 * what is shown. The order matters, because later steps overwrite lamps and the error text set by
 * earlier ones. Nothing is kept between calls.
 */
#include "gsm/StatusRecord.h"

#include "base/DeviceKind.h"

#include <QJsonArray>

namespace quorda::gsm {
namespace {

constexpr int kKindContactId = kindCode(DeviceKind::CidSms);
constexpr int kKindNoInputs34 = kindCode(DeviceKind::Gsm1);
constexpr int kKindMemoryCheck = kindCode(DeviceKind::Gsm4Voice);
// Versions are held as ten times the printed number, so 25 is version 2.5 and 18 is version 1.8.
constexpr int kContactIdFromVersion = 25;
constexpr int kTemperatureFromVersion = 18;

Lamp lampOf(std::uint8_t byte, int bit) {
    return (byte >> bit) & 1 ? Lamp::Active : Lamp::Quiet;
}

// The clock bytes are meant to be ASCII digits; anything else must not print as control
// characters or stray symbols.
QChar clockChar(std::uint8_t byte) {
    return byte >= '0' && byte <= '9' ? QChar(byte) : QChar('?');
}

} // namespace

int statusCycleLength(int kind, int version) {
    return kind == kKindContactId && version >= kContactIdFromVersion ? 32 : 16;
}

SignalBand signalBand(int signal) {
    // Tested from the top down, so the first threshold reached decides: 16 to 20 is Green, 10 is
    // Yellow and 11 is already Blue.
    if (signal >= 21)
        return SignalBand::BrightGreen;
    if (signal >= 16)
        return SignalBand::Green;
    if (signal >= 11)
        return SignalBand::Blue;
    if (signal >= 6)
        return SignalBand::Yellow;
    return SignalBand::Red;
}

QChar contactIdDigit(std::uint8_t code) {
    if (code == 0x0A)
        return QChar('0');
    if (code >= 1 && code <= 9)
        return QChar('0' + code);
    // The letters count on from 0x0A, which itself stands for "0": 0x0B gives 'A' + 1, so "A" is
    // never produced. A code of 0 is no digit and ends up as "x".
    if (code >= 0x0B && code <= 0x0F)
        return QChar('A' + (code - 0x0A));
    if (code == 0x3F)
        return QChar('?');
    return QChar('x');
}

QString statusErrorText(int code, Language language) {
    switch (code) {
    case 0:
        return uiText(TextId::StatusNoError, language);
    case 1:
        return uiText(TextId::StatusModemConfiguring, language);
    case 2:
        return uiText(TextId::StatusModuleNotSeen, language);
    case 3:
        return uiText(TextId::StatusNoSim, language);
    case 4:
        return uiText(TextId::StatusSimLocked, language);
    case 10:
        return uiText(TextId::StatusModemMode, language);
    case 12:
        return uiText(TextId::StatusMonitorMode, language);
    default:
        return uiText(TextId::StatusUnknownError, language) + QString::number(code);
    }
}

QString registrationText(int code, Language language) {
    switch (code) {
    case 0:
        return uiText(TextId::RegistrationNone, language);
    case 1:
        return uiText(TextId::RegistrationHome, language);
    case 2:
        return uiText(TextId::RegistrationNoneAfterRoaming, language);
    case 3:
        return uiText(TextId::RegistrationRoaming, language);
    default:
        return uiText(TextId::RegistrationUnknown, language) + QString::number(code);
    }
}

StatusView decodeStatus(const StatusRecord& record, int kind, int version, Language language) {
    const auto& b = record.bytes;
    StatusView v;

    for (int i = 0; i < 4; ++i)
        v.inputs[static_cast<std::size_t>(i)] = lampOf(b[0], i);
    if (kind == kKindNoInputs34)
        v.inputs[2] = v.inputs[3] = Lamp::Neutral;

    v.signal = b[3];
    v.band = signalBand(v.signal);

    v.errorCode = b[2];
    v.errorText = statusErrorText(v.errorCode, language);
    v.registrationCode = b[1];
    v.registrationText = registrationText(v.registrationCode, language);

    v.tamper = lampOf(b[4], 0);
    v.output1 = lampOf(b[4], 2);
    // For this kind a clear bit 7 means the fault. The text replaces the one set from b[2] above,
    // so this must come after it; errorCode keeps its value.
    if (kind == kKindMemoryCheck && (b[4] & 0x80) == 0) {
        v.memoryFault = true;
        v.errorText = uiText(TextId::StatusMemoryFault, language);
    }
    if (kind == kKindNoInputs34) {
        v.supply = v.output2 = Lamp::Neutral;
    } else {
        v.supply = lampOf(b[4], 1);
        v.output2 = lampOf(b[4], 3);
    }

    if (kind != kKindContactId) {
        v.clockShown = true;
        // The bytes '1', '2', '3', '4' give "12:34"; a byte that is no digit spoils only its own
        // place, as in "1?:34".
        v.clock = QString(clockChar(b[5])) + clockChar(b[6]) + QChar(':') + clockChar(b[7]) +
                  clockChar(b[8]);
        v.clockText = uiText(TextId::GsmTimePrefix, language) + v.clock;
    }

    v.temperatureShown = version >= kTemperatureFromVersion && kind != kKindNoInputs34;
    // Sign and magnitude, not two's complement: bit 7 is the sign and the low seven bits the
    // value, so 0x85 is -5. It is worked out even when temperatureShown is false.
    v.temperature = (b[9] & 0x80) ? -(b[9] & 0x7F) : (b[9] & 0x7F);

    // Overrides the lamps decoded above, so it has to stay after them. Only the tamper lamp keeps
    // its decoded state for this kind.
    if (kind == kKindContactId) {
        v.inputs.fill(Lamp::Neutral);
        v.supply = v.output1 = v.output2 = Lamp::Neutral;
    }

    if (kind == kKindContactId && version >= kContactIdFromVersion) {
        v.contactIdShown = true;
        QString text;
        // Each of the 16 bytes gives exactly one character, which keeps the fixed positions used
        // below in range.
        for (int i = 16; i < 32; ++i)
            text += contactIdDigit(b[static_cast<std::size_t>(i)]);
        // An "x" in first place means there is no message. That is also the result while the
        // second half still holds its initial zeros, since the first poll cycle reads only 16
        // bytes.
        if (text.startsWith(QChar('x'))) {
            v.contactId = uiText(TextId::ContactIdNone, language);
        } else {
            v.contactId = text;
            v.account = text.mid(0, 4);
            v.partitionZone = text.mid(10, 5);
            // "1234181130010158" gives account "1234", event "E130" and partitionZone "01015".
            // Character 6 chooses the letter; if it is neither 1 nor 3, the event stays empty.
            if (text.at(6) == QChar('1'))
                v.event = QStringLiteral("E") + text.mid(7, 3);
            else if (text.at(6) == QChar('3'))
                v.event = QStringLiteral("R") + text.mid(7, 3);
        }
    }
    return v;
}

QString lampName(Lamp lamp) {
    switch (lamp) {
    case Lamp::Active:
        return QStringLiteral("on");
    case Lamp::Quiet:
        return QStringLiteral("off");
    case Lamp::Neutral:
        break;
    }
    return QStringLiteral("none");
}

QString signalBandName(SignalBand band) {
    switch (band) {
    case SignalBand::Red:
        return QStringLiteral("red");
    case SignalBand::Yellow:
        return QStringLiteral("yellow");
    case SignalBand::Blue:
        return QStringLiteral("blue");
    case SignalBand::Green:
        return QStringLiteral("green");
    case SignalBand::BrightGreen:
        break;
    }
    return QStringLiteral("bright-green");
}

QJsonObject statusJson(const StatusView& v) {
    QJsonObject o;
    QJsonArray inputs;
    for (Lamp lamp : v.inputs)
        inputs.append(lampName(lamp));
    o[QStringLiteral("inputs")] = inputs;
    o[QStringLiteral("tamper")] = lampName(v.tamper);
    o[QStringLiteral("supply")] = lampName(v.supply);
    o[QStringLiteral("output1")] = lampName(v.output1);
    o[QStringLiteral("output2")] = lampName(v.output2);
    o[QStringLiteral("signal")] = v.signal;
    o[QStringLiteral("signalBand")] = signalBandName(v.band);
    o[QStringLiteral("errorCode")] = v.errorCode;
    o[QStringLiteral("memoryFault")] = v.memoryFault;
    o[QStringLiteral("error")] = v.errorText;
    o[QStringLiteral("registrationCode")] = v.registrationCode;
    o[QStringLiteral("registration")] = v.registrationText;
    // The clock, temperature and contactId keys are left out when not shown, so a reader of the
    // JSON must test for them; the other keys are always present.
    if (v.clockShown)
        o[QStringLiteral("clock")] = v.clock;
    if (v.temperatureShown)
        o[QStringLiteral("temperature")] = v.temperature;
    if (v.contactIdShown) {
        QJsonObject cid;
        cid[QStringLiteral("text")] = v.contactId;
        cid[QStringLiteral("account")] = v.account;
        cid[QStringLiteral("event")] = v.event;
        cid[QStringLiteral("partitionZone")] = v.partitionZone;
        o[QStringLiteral("contactId")] = cid;
    }
    return o;
}

} // namespace quorda::gsm
