// quorda-sim: a virtual GSM communicator on a pseudo-terminal.
#include "sim/PtyServer.h"
#include "sim/VirtualModule.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

using namespace quorda::sim;

namespace {

int fail(const QString& text, int code = 2) {
    QTextStream(stderr) << "quorda-sim: " << text << Qt::endl;
    return code;
}

// Points link at target by renaming a fresh link over it, so a reader never sees it missing
// while it moves.
bool pointLink(const QString& link, const QString& target) {
    const QString fresh = link + QStringLiteral(".new");
    QFile::remove(fresh);
    return QFile::link(target, fresh) &&
           ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()) == 0;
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
    const QCommandLineOption logOpt(QStringLiteral("log"),
                                    QStringLiteral("Print every received chunk as hex on stderr."));
    const QCommandLineOption linkOpt(
        QStringLiteral("link"),
        QStringLiteral("Keep a symbolic link PATH to the pseudo-terminal, like the stable by-id "
                       "name of a USB adapter; it follows the module when it is plugged back."),
        QStringLiteral("PATH"));
    const QCommandLineOption unplugAfterOpt(
        QStringLiteral("unplug-after"),
        QStringLiteral("Once N bytes have arrived, close the pseudo-terminal as an unplugged "
                       "adapter would be, and plug back after --unplug-for (a new device; "
                       "--link follows it; its path is printed as another line)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption unplugForOpt(QStringLiteral("unplug-for"),
                                          QStringLiteral("How long the module stays unplugged."),
                                          QStringLiteral("MS"), QStringLiteral("1000"));
    parser.addOptions({kindOpt, versionOpt, imageOpt, blankOpt, dropOpt, corruptOpt, chunkOpt,
                       delayOpt, baudOpt, seedOpt, logOpt, linkOpt, unplugAfterOpt, unplugForOpt});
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

    PtyServer server(module, plan);
    if (!server.start())
        return fail(QStringLiteral("cannot create a pseudo-terminal: ") + server.errorString(), 1);
    if (parser.isSet(logOpt)) {
        QObject::connect(&server, &PtyServer::received, [](const QByteArray& bytes) {
            QTextStream(stderr) << "< " << bytes.toHex(' ').toUpper() << Qt::endl;
        });
    }
    const QString linkPath = parser.value(linkOpt);
    if (!linkPath.isEmpty() && !pointLink(linkPath, server.devicePath()))
        return fail(QStringLiteral("cannot make the link %1").arg(linkPath), 1);
    std::printf("%s\n", server.devicePath().toLocal8Bit().constData());
    std::fflush(stdout);

    const qint64 unplugAfter = parser.value(unplugAfterOpt).toLongLong();
    const int unplugFor = parser.value(unplugForOpt).toInt();
    qint64 arrived = 0;
    if (unplugAfter > 0) {
        QObject::connect(&server, &PtyServer::received, &server, [&](const QByteArray& bytes) {
            if (arrived >= unplugAfter)
                return;
            arrived += bytes.size();
            if (arrived < unplugAfter)
                return;
            // Out of the event that read the bytes: the server is not torn down under it.
            QTimer::singleShot(0, &server, [&] {
                server.stop();
                if (!linkPath.isEmpty())
                    QFile::remove(linkPath);
                QTextStream(stderr) << "quorda-sim: unplugged" << Qt::endl;
                QTimer::singleShot(unplugFor, &server, [&] {
                    if (!server.start()) {
                        QTextStream(stderr)
                            << "quorda-sim: cannot plug back: " << server.errorString() << Qt::endl;
                        QCoreApplication::exit(1);
                        return;
                    }
                    if (!linkPath.isEmpty())
                        pointLink(linkPath, server.devicePath());
                    QTextStream(stderr) << "quorda-sim: plugged back" << Qt::endl;
                    std::printf("%s\n", server.devicePath().toLocal8Bit().constData());
                    std::fflush(stdout);
                });
            });
        });
    }
    const int code = app.exec();
    if (!linkPath.isEmpty() && QFileInfo(linkPath).isSymLink())
        QFile::remove(linkPath);
    return code;
}
