#pragma once

#include "base/DeviceKind.h"
#include "sim/FaultPlan.h"
#include "sim/ProbeFault.h"
#include "sim/VirtualDevice.h"
#include "sim/VirtualDiagnostics.h"
#include "sim/VirtualModule.h"
#include "sim/VirtualTracker.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace quorda::sim {

// What quorda-sim was asked to serve, checked; nothing here has touched a file yet.
struct SimOptions {
    int kind = kindCode(DeviceKind::Gsm4Voice);
    // The kind's own version unless --version names one.
    int version = 28;
    // --image: the memory comes from this file (on an erased memory).
    std::optional<QString> imagePath;
    // Erased memory instead of the factory configuration (--blank, or --image).
    bool blank = false;
    FaultPlan plan;
    DeviceFaults deviceFaults;
    ProbeFault probeFault = ProbeFault::None;
    VirtualTracker::Variant variant = VirtualTracker::Variant::New;
    std::vector<VirtualModule::Poke> pokes;

    // The modem behind the module.
    QString pin;
    QByteArray imei = QByteArrayLiteral("356938035643809");
    QString phonebookPath;
    QStringList refusals;
    QByteArray refusalAnswer = QByteArrayLiteral("ERROR");
    QStringList lostAnswers;
    int promptDelayMs = 0;
    bool modeAnswerLost = false;

    DiagnosticsOptions diagnostics;

    QString uploadDir;
    int wrongAckBlock = -1;
    int lostAckBlock = -1;

    bool log = false;
    QString linkPath;
    qint64 unplugAfterBytes = 0;
    int unplugForMs = 1000;

    bool trackerKind() const { return isTrackerKind(kind); }
};

// quorda-sim's command line: the option table, and the rules each value must keep.
class SimOptionParser {
public:
    SimOptionParser();
    ~SimOptionParser();

    // The parser the options are declared on; QCommandLineParser::process answers --help and
    // an unknown option as it always does.
    QCommandLineParser& parser();
    // After process or parse: the options, or nothing with the first rule a value breaks in
    // *error (quorda-sim then stops with exit code 2).
    std::optional<SimOptions> options(QString* error) const;

private:
    struct Table;
    std::unique_ptr<Table> m_table;
};

// Parses arguments (without the program name) as quorda-sim does; an unknown option or one
// without its value fails with the parser's own text.
std::optional<SimOptions> parseSimOptions(const QStringList& arguments, QString* error);

} // namespace quorda::sim
