// quorda-sim: a virtual GSM communicator on a pseudo-terminal.
#include "link/ConfigImage.h"
#include "sim/PtyServer.h"
#include "sim/VirtualModule.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

using namespace quorda::sim;

namespace {

int fail(const QString& text, int code = 2) {
    QTextStream(stderr) << "quorda-sim: " << text << Qt::endl;
    return code;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorda-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Virtual GSM communicator module. Opens a pseudo-terminal, prints its device path on\n"
        "the first line of standard output and serves until killed."));
    parser.addHelpOption();
    const QCommandLineOption kindOpt(QStringLiteral("kind"),
                                     QStringLiteral("Device kind: 70, 71, 80, 90 or 100."),
                                     QStringLiteral("K"), QStringLiteral("71"));
    const QCommandLineOption versionOpt(QStringLiteral("version"),
                                        QStringLiteral("Software version byte, e.g. 28 for 2.8."),
                                        QStringLiteral("V"), QStringLiteral("28"));
    const QCommandLineOption imageOpt(QStringLiteral("image"),
                                      QStringLiteral("Load the memory from FILE (raw image or "
                                                     "profile; read from address 0; the rest "
                                                     "of the memory is 0xFF)."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption blankOpt(
        QStringLiteral("blank"),
        QStringLiteral("Start with an erased memory (all 0xFF) instead of the factory "
                       "configuration of the kind."));
    const QCommandLineOption dropOpt(QStringLiteral("drop"),
                                     QStringLiteral("Share of replies not sent (0..1)."),
                                     QStringLiteral("SHARE"), QStringLiteral("0"));
    const QCommandLineOption corruptOpt(QStringLiteral("corrupt"),
                                        QStringLiteral("Share of replies with a damaged byte."),
                                        QStringLiteral("SHARE"), QStringLiteral("0"));
    const QCommandLineOption chunkOpt(QStringLiteral("chunk"),
                                      QStringLiteral("Send replies in pieces of N bytes."),
                                      QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption delayOpt(QStringLiteral("delay"),
                                      QStringLiteral("Wait MS milliseconds before each reply."),
                                      QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption baudOpt(QStringLiteral("baud"),
                                     QStringLiteral("Emulate the byte time of this line speed."),
                                     QStringLiteral("BAUD"), QStringLiteral("0"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"),
                                     QStringLiteral("Random seed of the fault injection."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption storeFaultOpt(
        QStringLiteral("corrupt-store"),
        QStringLiteral("Store a byte written to ADDRESS with its lowest bit flipped while "
                       "acknowledging it as sent (a failing memory cell)."),
        QStringLiteral("ADDRESS"), QStringLiteral("-1"));
    const QCommandLineOption logOpt(QStringLiteral("log"),
                                    QStringLiteral("Print every received chunk as hex on stderr."));
    parser.addOptions({kindOpt, versionOpt, imageOpt, blankOpt, dropOpt, corruptOpt, chunkOpt,
                       delayOpt, baudOpt, seedOpt, storeFaultOpt, logOpt});
    parser.process(app);

    bool ok = false;
    const int kind = parser.value(kindOpt).toInt(&ok);
    if (!ok || kind < 0 || kind > 255)
        return fail(QStringLiteral("--kind must be a number from 0 to 255"));
    const int version = parser.value(versionOpt).toInt(&ok);
    if (!ok || version < 0 || version > 255)
        return fail(QStringLiteral("--version must be a number from 0 to 255"));

    FaultPlan plan;
    plan.dropShare = parser.value(dropOpt).toDouble();
    plan.corruptShare = parser.value(corruptOpt).toDouble();
    plan.chunkSize = parser.value(chunkOpt).toInt();
    plan.delayMs = parser.value(delayOpt).toInt();
    plan.baud = parser.value(baudOpt).toInt();
    plan.seed = parser.value(seedOpt).toUInt();
    plan.corruptStoredAddress = parser.value(storeFaultOpt).toInt(&ok);
    if (!ok || plan.corruptStoredAddress >= quorda::link::kImageSize)
        return fail(QStringLiteral("--corrupt-store takes an address from 0 to 8191"));
    if (plan.dropShare < 0 || plan.dropShare > 1 || plan.corruptShare < 0 || plan.corruptShare > 1)
        return fail(QStringLiteral("--drop and --corrupt take a share from 0 to 1"));

    // A file or --blank replaces the factory configuration; a file fills an erased memory.
    const bool blank = parser.isSet(blankOpt) || parser.isSet(imageOpt);
    VirtualModule module(kind, version,
                         blank ? VirtualModule::Memory::Blank : VirtualModule::Memory::Factory);
    if (parser.isSet(imageOpt)) {
        QFile file(parser.value(imageOpt));
        if (!file.open(QIODevice::ReadOnly))
            return fail(
                QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()), 1);
        module.loadImage(file.readAll());
    }
    module.setCorruptStoredAddress(plan.corruptStoredAddress);

    PtyServer server(module, plan);
    if (!server.start())
        return fail(QStringLiteral("cannot create a pseudo-terminal: ") + server.errorString(), 1);
    if (parser.isSet(logOpt)) {
        QObject::connect(&server, &PtyServer::received, [](const QByteArray& bytes) {
            QTextStream(stderr) << "< " << bytes.toHex(' ').toUpper() << Qt::endl;
        });
    }
    std::printf("%s\n", server.devicePath().toLocal8Bit().constData());
    std::fflush(stdout);
    return app.exec();
}
