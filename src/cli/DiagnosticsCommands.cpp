#include "cli/DiagnosticsCommands.h"

#include "cli/ModuleRun.h"
#include "gsm/DiagnosticsGate.h"
#include "gsm/EventLogReader.h"
#include "gsm/MeasurementRingReader.h"
#include "gsm/StatusPoll.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace quorda::cli {
namespace {

const QString kCyclesOption = QStringLiteral("cycles");
const QString kWatchOption = QStringLiteral("watch");
const QString kCsvOption = QStringLiteral("csv");
// addDiagnosticsOptions() adds the other three options but not this one, so --json must be put on
// the same parser elsewhere.
const QString kJsonOption = QStringLiteral("json");

// Reads the version as the window does on activation, checks the gate, then runs start.
// start returns nothing; the operation calls session.finish() itself.
int runGated(CommandContext& c, int kind, gsm::Diagnostic what, const QString& verb,
             const std::function<void(ModuleRun&)>& start) {
    kind = kind >= 0 ? kind : probeKind(c); // given, or asked from the device
    if (kind < 0)
        return kExitNoReply;
    ModuleRun session(c);
    auto& seq = session.sequencer();
    seq.setDeviceKind(kind);
    QObject::connect(&seq, &link::CommandSequencer::finished, &session, [&](link::Outcome outcome) {
        if (outcome != link::Outcome::VersionRead)
            return;
        const QString refusal =
            gsm::diagnosticRefusal(what, kind, seq.moduleSoftwareVersion(), seq.language());
        if (!refusal.isEmpty()) {
            session.err() << "quorda-cli: " << verb << ": " << refusal << Qt::endl;
            session.finish(kExitFailure);
            return;
        }
        start(session);
    });
    return session.run([&] { session.commands().activate(); });
}

QString lampWord(gsm::Lamp lamp) {
    return gsm::lampName(lamp);
}

void printStatus(QTextStream& out, int cycle, const gsm::StatusView& v) {
    out << "cycle " << cycle << '\n';
    out << "inputs: 1 " << lampWord(v.inputs[0]) << ", 2 " << lampWord(v.inputs[1]) << ", 3 "
        << lampWord(v.inputs[2]) << ", 4 " << lampWord(v.inputs[3]) << '\n';
    out << "tamper: " << lampWord(v.tamper) << ", supply: " << lampWord(v.supply)
        << ", output 1: " << lampWord(v.output1) << ", output 2: " << lampWord(v.output2) << '\n';
    out << "signal: " << v.signal << " (" << gsm::signalBandName(v.band) << ")\n";
    out << "error: " << v.errorCode;
    if (!v.errorText.isEmpty())
        out << ' ' << v.errorText;
    out << '\n';
    out << "registration: " << v.registrationCode << ' ' << v.registrationText << '\n';
    // The clock, temperature and contact id lines are left out when the view does not show them,
    // so a script must find a line by its label and not by its position.
    if (v.clockShown)
        out << "clock: " << v.clock << '\n';
    if (v.temperatureShown)
        out << "temperature: " << v.temperature << '\n';
    if (v.contactIdShown) {
        out << "contact id: " << v.contactId;
        // The account, event and partition+zone are added only when an account is present;
        // otherwise the contact id stands alone.
        if (!v.account.isEmpty())
            out << " (account " << v.account << ", event " << v.event << ", partition+zone "
                << v.partitionZone << ')';
        out << '\n';
    }
    // Flushed after each cycle, or under --watch the text could sit in the buffer long after the
    // poll that produced it.
    out.flush();
}

// An absent option gives the fallback, and anything unusable gives -1 for the caller to refuse.
// "5" gives 5, while "0", "-3", "abc" and a number too large for int all give -1.
int positiveOption(const CommandContext& c, const QString& name, int fallback) {
    if (!c.parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = c.parser.value(name).toInt(&ok);
    return ok && value > 0 ? value : -1;
}

} // namespace

void addDiagnosticsOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        kCyclesOption, QStringLiteral("status: number of complete status cycles (default 1)."),
        QStringLiteral("N")));
    parser.addOption(QCommandLineOption(
        kWatchOption, QStringLiteral("status: poll until Ctrl+C, printing every cycle.")));
    parser.addOption(
        QCommandLineOption(kCsvOption, QStringLiteral("log, chart: print CSV (';' separated).")));
}

int statusCommand(CommandContext& c, int kind) {
    const int cycles = positiveOption(c, kCyclesOption, 1);
    if (cycles < 0)
        return fail(QStringLiteral("--cycles takes a number of 1 or more"), kExitUsage);
    const bool watch = c.parser.isSet(kWatchOption);
    const bool json = c.parser.isSet(kJsonOption);
    std::unique_ptr<gsm::StatusPoll> poll;
    int seen = 0;
    return runGated(c, kind, gsm::Diagnostic::Status, QStringLiteral("status"), [&](ModuleRun& s) {
        poll = std::make_unique<gsm::StatusPoll>(s.sequencer());
        QObject::connect(poll.get(), &gsm::StatusPoll::cycleComplete, &s, [&] {
            ++seen;
            const gsm::StatusView view = poll->view();
            if (json) {
                QJsonObject o = gsm::statusJson(view);
                o[QStringLiteral("cycle")] = seen;
                s.out() << QJsonDocument(o).toJson(QJsonDocument::Compact) << '\n' << Qt::flush;
            } else {
                printStatus(s.out(), seen, view);
            }
            if (!watch && seen >= cycles) {
                poll->stop();
                s.finish(kExitOk);
            }
        });
        poll->prepare();
        poll->start();
    });
}

int logCommand(CommandContext& c, int kind) {
    const bool json = c.parser.isSet(kJsonOption);
    const bool csv = c.parser.isSet(kCsvOption);
    if (json && csv)
        return fail(QStringLiteral("log: --csv and --json exclude each other"), kExitUsage);
    std::unique_ptr<gsm::EventLogReader> reader;
    return runGated(c, kind, gsm::Diagnostic::EventLog, QStringLiteral("log"), [&](ModuleRun& s) {
        reader = std::make_unique<gsm::EventLogReader>(s.sequencer());
        QObject::connect(reader.get(), &gsm::EventLogReader::finished, &s, [&] {
            QTextStream& out = s.out();
            if (json) {
                QJsonArray rows;
                for (const gsm::EventRow& row : reader->rows())
                    rows.append(gsm::eventRowJson(row));
                out << QJsonDocument(rows).toJson(QJsonDocument::Indented);
            } else if (csv) {
                out << gsm::eventCsvHeader() << '\n';
                for (const gsm::EventRow& row : reader->rows())
                    out << gsm::eventCsvLine(row) << '\n';
            } else {
                out << QStringLiteral("%1  %2  %3  %4  %5\n")
                           .arg(QStringLiteral("#"), 2)
                           .arg(QStringLiteral("JELZÉS"), -16)
                           .arg(QStringLiteral("DÁTUM"), -6)
                           .arg(QStringLiteral("GSM térerő"), 10)
                           .arg(QString());
                for (const gsm::EventRow& row : reader->rows())
                    out << QStringLiteral("%1  %2  %3  %4  %5\n")
                               .arg(row.index, 2)
                               .arg(row.source, -16)
                               .arg(row.time, -6)
                               .arg(row.signal, 10)
                               .arg(row.value);
            }
            out.flush();
            s.finish(kExitOk);
        });
        reader->start();
    });
}

int chartCommand(CommandContext& c, int kind) {
    const bool json = c.parser.isSet(kJsonOption);
    const bool csv = c.parser.isSet(kCsvOption);
    if (json && csv)
        return fail(QStringLiteral("chart: --csv and --json exclude each other"), kExitUsage);
    std::unique_ptr<gsm::MeasurementRingReader> reader;
    using End = gsm::MeasurementRingReader::End;
    return runGated(
        c, kind, gsm::Diagnostic::SignalChart, QStringLiteral("chart"), [&](ModuleRun& s) {
            reader = std::make_unique<gsm::MeasurementRingReader>(s.sequencer());
            QObject::connect(reader.get(), &gsm::MeasurementRingReader::finished, &s, [&](End end) {
                const auto& seq = s.sequencer();
                if (end == End::InvalidPointer)
                    s.err() << "quorda-cli: chart: "
                            << uiText(TextId::RingPointerInvalid, seq.language())
                                   .arg(reader->positionByte())
                                   .arg(reader->blockByte())
                            << Qt::endl;
                else if (end == End::NoData)
                    s.err() << "quorda-cli: chart: " << uiText(TextId::RingNoData, seq.language())
                            << Qt::endl;
                const auto& samples = reader->walk().samples();
                QTextStream& out = s.out();
                if (json) {
                    QJsonArray points;
                    for (const gsm::RingSample& p : samples)
                        points.append(QJsonObject{{"label", p.label}, {"value", p.value}});
                    out << QJsonDocument(points).toJson(QJsonDocument::Compact) << '\n';
                } else {
                    if (csv)
                        out << "label;signal\n";
                    for (const gsm::RingSample& p : samples)
                        out << p.label << (csv ? ";" : " ") << p.value << '\n';
                }
                out.flush();
                s.finish(kExitOk);
            });
            reader->start();
        });
}

} // namespace quorda::cli
