// quorda-sim: a virtual GSM communicator on a pseudo-terminal.
#include "sim/DeviceFactory.h"
#include "sim/PtyServer.h"
#include "sim/SimOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace quorda::sim;

namespace {

int fail(const QString& text, int code = 2) {
    QTextStream(stderr) << "quorda-sim: " << text << Qt::endl;
    return code;
}

void printDevicePath(const PtyServer& server) {
    std::printf("%s\n", server.devicePath().toLocal8Bit().constData());
    std::fflush(stdout);
}

// Points link at target by renaming a fresh link over it, so a reader never sees it missing
// while it moves.
bool pointLink(const QString& link, const QString& target) {
    const QString fresh = link + QStringLiteral(".new");
    QFile::remove(fresh);
    return QFile::link(target, fresh) &&
           ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()) == 0;
}

// Block uploads into --upload-dir, and with --log the upload and monitor lines on stderr.
void keepUploads(SimDevices& devices, const QString& uploadDir, bool log) {
    devices.module().setUploadObserver([uploadDir, log](int slot, const QByteArray& bytes) {
        const QString slotText = QStringLiteral("%1").arg(slot, 4, 16, QLatin1Char('0')).toUpper();
        if (log)
            QTextStream(stderr) << "upload " << slotText << ' ' << bytes.size() / 256 << " blocks"
                                << Qt::endl;
        if (uploadDir.isEmpty())
            return;
        QSaveFile file(QDir(uploadDir).filePath(QStringLiteral("slot-%1.bin").arg(slotText)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            QTextStream(stderr) << "quorda-sim: cannot write " << file.fileName() << Qt::endl;
    });
    devices.monitor().setObserver([log](bool on) {
        if (log)
            QTextStream(stderr) << (on ? "monitor on" : "monitor off") << Qt::endl;
    });
}

// --log: every chunk in ("< "), every answer ("> ", "x " when dropped, "fault damaged",
// "fault late" or "fault copy" after it when the fault options changed it), the SMS the modem
// accepted, the monitor stream ("~ ") and the device's own commands ("cmd ").
void logTraffic(PtyServer& server, SimDevices& devices) {
    QObject::connect(&server, &PtyServer::received, [](const QByteArray& bytes) {
        QTextStream(stderr) << "< " << bytes.toHex(' ').toUpper() << Qt::endl;
    });
    QObject::connect(&server, &PtyServer::answered,
                     [&modem = devices.modem(), logged = qsizetype(0)](const QByteArray& reply,
                                                                       bool dropped) mutable {
                         QTextStream err(stderr);
                         err << (dropped ? "x " : "> ") << reply.toHex(' ').toUpper() << Qt::endl;
                         // A test can tell a message that reached the modem twice from one
                         // whose bytes merely passed twice.
                         for (; logged < modem.messages().size(); ++logged) {
                             const VirtualModem::Message& m = modem.messages().at(logged);
                             err << "sms " << m.number << ' ' << m.text << Qt::endl;
                         }
                     });
    QObject::connect(&server, &PtyServer::streamed, [](const QByteArray& bytes) {
        QTextStream(stderr) << "~ " << bytes.toHex(' ').toUpper() << Qt::endl;
    });
    // What else the fault plan did to that answer, so a test with rare faults can tell that
    // they happened.
    QObject::connect(&server, &PtyServer::answered,
                     [&server, damaged = 0, late = 0, copies = 0]() mutable {
                         const ReplyShaper& shaper = server.shaper();
                         QTextStream err(stderr);
                         if (shaper.corrupted() > damaged)
                             err << "fault damaged" << Qt::endl;
                         if (shaper.delayed() > late)
                             err << "fault late" << Qt::endl;
                         if (shaper.duplicated() > copies)
                             err << "fault copy" << Qt::endl;
                         damaged = shaper.corrupted();
                         late = shaper.delayed();
                         copies = shaper.duplicated();
                     });
    VirtualDevice* device = devices.device();
    if (!device)
        return;
    // The frames of the device's own commands (restart, telnet, route), once each as the
    // device took them.
    QObject::connect(&server, &PtyServer::received, &server,
                     [device, &server, logged = std::make_shared<qsizetype>(0)] {
                         QTimer::singleShot(0, &server, [device, logged] {
                             const auto frames = device->commandFrames();
                             for (; *logged < frames.size(); ++*logged)
                                 QTextStream(stderr)
                                     << "cmd " << frames.at(*logged).toHex(' ').toUpper()
                                     << Qt::endl;
                         });
                     });
}

// --unplug-after: once that many bytes came, the pseudo-terminal goes as an unplugged
// adapter's would and comes back as a new device after --unplug-for.
void unplugLater(PtyServer& server, const SimOptions& options) {
    const qint64 after = options.unplugAfterBytes;
    const int forMs = options.unplugForMs;
    const QString linkPath = options.linkPath;
    auto arrived = std::make_shared<qint64>(0);
    QObject::connect(&server, &PtyServer::received, &server, [=, &server](const QByteArray& bytes) {
        if (*arrived >= after)
            return;
        *arrived += bytes.size();
        if (*arrived < after)
            return;
        // Out of the event that read the bytes: the server is not torn down under it.
        QTimer::singleShot(0, &server, [=, &server] {
            server.stop();
            if (!linkPath.isEmpty())
                QFile::remove(linkPath);
            QTextStream(stderr) << "quorda-sim: unplugged" << Qt::endl;
            QTimer::singleShot(forMs, &server, [=, &server] {
                if (!server.start()) {
                    QTextStream(stderr)
                        << "quorda-sim: cannot plug back: " << server.errorString() << Qt::endl;
                    QCoreApplication::exit(1);
                    return;
                }
                if (!linkPath.isEmpty())
                    pointLink(linkPath, server.devicePath());
                QTextStream(stderr) << "quorda-sim: plugged back" << Qt::endl;
                printDevicePath(server);
            });
        });
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorda-sim"));

    SimOptionParser parser;
    parser.parser().process(app);
    QString error;
    const std::optional<SimOptions> options = parser.options(&error);
    if (!options)
        return fail(error);
    const std::unique_ptr<SimDevices> devices = SimDevices::build(*options, &error);
    if (!devices)
        return fail(error, 1);
    if (!options->uploadDir.isEmpty() && !QDir().mkpath(options->uploadDir))
        return fail(QStringLiteral("cannot make the folder %1").arg(options->uploadDir), 1);
    keepUploads(*devices, options->uploadDir, options->log);

    PtyServer server(devices->served(), options->plan);
    if (!server.start())
        return fail(QStringLiteral("cannot create a pseudo-terminal: ") + server.errorString(), 1);
    if (options->log)
        logTraffic(server, *devices);
    // A delayed SMS prompt leaves with the monitor's steps.
    server.setUnsolicitedSource(
        [&devices] { return devices->monitor().step() + devices->modem().due(); },
        VirtualMonitor::kStepMs);
    const QString& linkPath = options->linkPath;
    if (!linkPath.isEmpty() && !pointLink(linkPath, server.devicePath()))
        return fail(QStringLiteral("cannot make the link %1").arg(linkPath), 1);
    printDevicePath(server);
    if (options->unplugAfterBytes > 0)
        unplugLater(server, *options);

    const int code = app.exec();
    if (!linkPath.isEmpty() && QFileInfo(linkPath).isSymLink())
        QFile::remove(linkPath);
    return code;
}
