// The SIM phonebook: the modem's "+CPBR" answers, ".sim" files that users mail to each other,
// and the checks that keep what either of them holds out of the modem's syntax.
//
// Input: one byte choosing what is fed, the rest as that part reads it.
//   0  a "+CPBR" answer: a location byte, a byte for how many bytes of the buffer are
//      filled beyond what arrived, then the answer as it arrived (every prefix is tried)
//   1  a .sim file: loaded, saved and loaded again (through files when bit 7 is set, else in
//      memory); then the write plan of the grid
//   2  values for the AT line builder: a PIN, a number, a name and an SMS text, each
//      a length byte and that many bytes of the code page
#include "FuzzSupport.h"
#include "base/Cp1250.h"
#include "gsm/AtCommand.h"
#include "gsm/SimPhonebook.h"
#include "gsm/SimPhonebookFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <vector>

using namespace quorda;
using namespace quorda::gsm;
using quorda::fuzz::FuzzInput;

namespace {

// Longest answer tried: an entry with both fields at their limit and some noise fits.
constexpr int kMaxReply = 256;

QString scratchPath(const char* which) {
    return QDir::temp().filePath(QStringLiteral("quorda-fuzz-phonebook-%1-%2.sim")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QLatin1String(which)));
}

// A value the builder took must not carry anything the modem reads as syntax.
void checkValueBytes(const QByteArray& line, int from, int to) {
    for (int i = from; i < to; ++i) {
        const char c = line.at(i);
        FUZZ_CHECK(c != '"' && c != '\r' && c != '\n' && c != AtCommand::kCtrlZ &&
                   c != AtCommand::kEscape);
    }
}

// The line ends once, with its CR (or Ctrl-Z for an SMS), and holds no other end.
void checkOneLine(const AtLine& line, char end) {
    if (!line.ok()) {
        FUZZ_CHECK(line.bytes.isEmpty());
        return;
    }
    FUZZ_CHECK(!line.bytes.isEmpty() && line.bytes.endsWith(end));
    const QByteArray body = line.bytes.chopped(1);
    FUZZ_CHECK(!body.contains('\r') && !body.contains('\n'));
    FUZZ_CHECK(!body.contains(AtCommand::kCtrlZ) && !body.contains(AtCommand::kEscape));
}

void fuzzCpbr(FuzzInput& in) {
    const int location = AtCommand::kFirstLocation + in.byte() % AtCommand::kLastLocation;
    const int stale = in.byte();
    const QByteArray echo = AtCommand::phonebookRead(location).bytes;
    FUZZ_CHECK(!echo.isEmpty());
    const QByteArray reply = in.bytes(kMaxReply);
    // Every prefix as it may stand in the buffer while the answer arrives. Stored exactly, a
    // look beyond it is a finding of the sanitizer, also with a count beyond what is stored
    // (the receive buffer overflowed); with the rest of the answer lying behind the count (a
    // longer earlier answer), the result must not change.
    for (int count = 0; count <= reply.size(); ++count) {
        std::vector<std::uint8_t> stored(reply.constData(), reply.constData() + count);
        const CpbrReply r = parseCpbrReply(stored.empty() ? nullptr : stored.data(),
                                           count + (stale & 0x7F), count, echo);
        const CpbrReply behind =
            parseCpbrReply(reinterpret_cast<const std::uint8_t*>(reply.constData()), count,
                           int(reply.size()), echo);
        FUZZ_CHECK(behind.kind == r.kind && behind.entry == r.entry);
        if (r.kind != CpbrKind::Entry)
            FUZZ_CHECK(r.entry.isEmpty());
        if (r.kind == CpbrKind::Entry) {
            FUZZ_CHECK(r.entry.location.size() <= 3);
            FUZZ_CHECK(r.entry.number.size() <= AtCommand::kMaxNameLength);
            FUZZ_CHECK(r.entry.name.size() <= AtCommand::kMaxNameLength);
            FUZZ_CHECK(!r.entry.number.contains(QLatin1Char('"')));
            FUZZ_CHECK(!r.entry.name.contains(QLatin1Char('"')));
        }
    }
}

// Through real files (written atomically, so slow) or the same decoding in memory.
quorda::FileResult loadSim(const QByteArray& bytes, bool throughFiles, const char* which,
                           SimPhonebook& phonebook) {
    if (!throughFiles)
        return SimPhonebookFile::decode(bytes, phonebook);
    const QString path = scratchPath(which);
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    return SimPhonebookFile::load(path, phonebook);
}

QByteArray saveSim(const SimPhonebook& phonebook, bool throughFiles) {
    if (!throughFiles)
        return SimPhonebookFile::encode(phonebook);
    const QString path = scratchPath("saved");
    FUZZ_CHECK(SimPhonebookFile::save(path, phonebook).ok());
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void fuzzSimFile(FuzzInput& in, bool throughFiles) {
    const QByteArray bytes = in.rest();
    SimPhonebook before;
    before.setRow(1, {QStringLiteral("1"), QStringLiteral("+3611"), QStringLiteral("Előző")});
    SimPhonebook loaded = before;
    const quorda::FileResult result = loadSim(bytes, throughFiles, "in", loaded);
    if (!result) {
        // Refused says why and loses nothing.
        FUZZ_CHECK(!result.error.isEmpty());
        FUZZ_CHECK(loaded.rowCount() == before.rowCount());
        for (int r = 1; r <= SimPhonebook::kMaxRows; ++r)
            FUZZ_CHECK(loaded.row(r) == before.row(r));
        return;
    }
    FUZZ_CHECK(loaded.rowCount() >= 2 && loaded.rowCount() <= SimPhonebook::kMaxRows + 1);

    // Saved and loaded again: the same grid, and saving that gives the same file.
    const QByteArray saved = saveSim(loaded, throughFiles);
    FUZZ_CHECK(saved == SimPhonebookFile::encode(loaded));
    SimPhonebook reloaded;
    const quorda::FileResult second = loadSim(saved, throughFiles, "again", reloaded);
    FUZZ_CHECK(second.ok());
    FUZZ_CHECK(reloaded.rowCount() == loaded.rowCount());
    for (int r = 1; r <= SimPhonebook::kMaxRows; ++r) {
        if (!(reloaded.row(r) == loaded.row(r))) {
            std::fprintf(stderr, "row %d: \"%s\" / \"%s\" loaded again as \"%s\" / \"%s\"\n", r,
                         qPrintable(loaded.row(r).number), qPrintable(loaded.row(r).name),
                         qPrintable(reloaded.row(r).number), qPrintable(reloaded.row(r).name));
        }
        FUZZ_CHECK(reloaded.row(r) == loaded.row(r));
    }
    FUZZ_CHECK(SimPhonebookFile::encode(reloaded) == SimPhonebookFile::encode(loaded));

    // Whatever the file held goes to the SIM only through checked lines.
    const SimPhonebook::WritePlan plan = loaded.writePlan();
    if (!plan.ok()) {
        FUZZ_CHECK(plan.steps.isEmpty());
        FUZZ_CHECK(plan.fault != InputFault::None);
        FUZZ_CHECK(plan.badRow >= 1 && plan.badRow <= SimPhonebook::kWrittenRows);
        return;
    }
    for (const SimPhonebook::WriteStep& step : plan.steps) {
        FUZZ_CHECK(step.location >= AtCommand::kFirstLocation &&
                   step.location <= AtCommand::kLastLocation);
        const PhonebookRow row = loaded.row(step.location);
        FUZZ_CHECK(step.line.startsWith("AT+CPBW=") && step.line.endsWith('\r'));
        if (row.number.isEmpty())
            continue;
        FUZZ_CHECK(row.number.size() <= AtCommand::kMaxNumberLength);
        FUZZ_CHECK(row.name.size() <= AtCommand::kMaxNameLength);
        // AT+CPBW=nnn,"number",129,"name" CR
        const int numberFrom = 13;
        const int numberTo = numberFrom + int(row.number.size());
        FUZZ_CHECK(step.line.size() > numberTo);
        checkValueBytes(step.line, numberFrom, numberTo);
        const int nameFrom = numberTo + 7;
        checkValueBytes(step.line, nameFrom, int(step.line.size()) - 2);
        FUZZ_CHECK(step.line.at(step.line.size() - 2) == '"');
    }
}

QString takeText(FuzzInput& in) {
    return quorda::Cp1250::decode(in.bytes(in.byte() % 200));
}

void fuzzLineBuilder(FuzzInput& in) {
    const QString pin = takeText(in);
    const QString number = takeText(in);
    const QString name = takeText(in);
    const QString sms = takeText(in);
    const int location = int(in.byte()) - 20;

    checkOneLine(AtCommand::pinEntry(pin), '\r');
    checkOneLine(AtCommand::pinLockOff(pin), '\r');
    checkOneLine(AtCommand::dial(number, true), '\r');
    checkOneLine(AtCommand::smsStart(number), '\r');
    checkOneLine(AtCommand::smsBody(sms), AtCommand::kCtrlZ);
    checkOneLine(AtCommand::phonebookRead(location), '\r');
    checkOneLine(AtCommand::phonebookClear(location), '\r');
    const AtLine write = AtCommand::phonebookWrite(location, number, name);
    checkOneLine(write, '\r');
    if (write.ok()) {
        FUZZ_CHECK(AtCommand::checkNumber(number) == InputFault::None);
        FUZZ_CHECK(AtCommand::checkName(name) == InputFault::None);
        FUZZ_CHECK(number.size() <= AtCommand::kMaxNumberLength);
        FUZZ_CHECK(name.size() <= AtCommand::kMaxNameLength);
        // Exactly the four quotes around the two values.
        FUZZ_CHECK(write.bytes.count('"') == 4);
    }
    if (AtCommand::pinEntry(pin).ok())
        FUZZ_CHECK(pin.size() == AtCommand::kPinLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t part = in.byte();
    switch (part % 3) {
    case 0:
        fuzzCpbr(in);
        break;
    case 1:
        fuzzSimFile(in, (part & 0x80) != 0);
        break;
    default:
        fuzzLineBuilder(in);
        break;
    }
    return 0;
}
