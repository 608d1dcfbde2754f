// The port doctor against the walls installers meet: a missing device, a device the user may
// not open, a device another program holds, and services that take serial adapters.
#include "app/PortDoctor.h"
#include "support/SimProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorda;
using Verdict = DoctorFinding::Verdict;
using Check = DoctorFinding::Check;

namespace {

DoctorEnvironment fixedPorts(QList<PortChoice> ports) {
    DoctorEnvironment env;
    env.ports = [ports] { return ports; };
    return env;
}

const DoctorFinding* findingOf(const QList<DoctorFinding>& findings, Check check) {
    for (const DoctorFinding& f : findings) {
        if (f.check == check)
            return &f;
    }
    return nullptr;
}

} // namespace

class TestPortDoctor : public QObject {
    Q_OBJECT
private slots:
    void missingDeviceListsWhatIsThere() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ttyUSB7"));
        const PortDoctor doctor(Language::English,
                                fixedPorts({PortChoice(QStringLiteral("/dev/ttyUSB0"),
                                                       QStringLiteral("FT232R USB UART"))}));
        const QList<DoctorFinding> findings = doctor.examine(path);
        const DoctorFinding* device = findingOf(findings, Check::Device);
        QVERIFY(device);
        QCOMPARE(device->verdict, Verdict::Failure);
        QVERIFY2(device->text.contains(path), qPrintable(device->text));
        QVERIFY2(device->text.contains(QStringLiteral("/dev/ttyUSB0 — FT232R USB UART")),
                 qPrintable(device->text));
        QVERIFY(PortDoctor::anyFailure(findings));
        QCOMPARE(PortDoctor::summary(findings), device->text);
        // Nothing to hold when there is nothing.
        QVERIFY(!findingOf(findings, Check::Holders));
    }

    void missingDeviceWithoutPortsSaysSo() {
        const PortDoctor doctor(Language::German, fixedPorts({}));
        const QString text =
            PortDoctor::summary(doctor.examine(QStringLiteral("/nonexistent/tty")));
        QVERIFY2(text.contains(QStringLiteral("kein serieller Port")), qPrintable(text));
    }

    // As root every file opens, so the check runs in a child that became "nobody"; as
    // another user a file of mode 000 does the same.
    void permissionDeniedNamesTheGroupAndTheCommand() {
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString path = dir.filePath(QStringLiteral("ttyACM0"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(::chmod(QFile::encodeName(path).constData(), ::geteuid() == 0 ? 0600 : 0000) == 0);

        int pipeFds[2];
        QVERIFY(::pipe(pipeFds) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(3);
            const PortDoctor doctor(Language::English, fixedPorts({}));
            const QList<DoctorFinding> findings = doctor.examine(path);
            const DoctorFinding* device = findingOf(findings, Check::Device);
            const QByteArray text =
                device && device->verdict == Verdict::Failure ? device->text.toUtf8() : "";
            const ssize_t written = ::write(pipeFds[1], text.constData(), text.size());
            ::_exit(written == text.size() ? 0 : 4);
        }
        ::close(pipeFds[1]);
        QByteArray text;
        char buffer[1024];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<int>(n));
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
            QSKIP("running as root without the right to become nobody (no CAP_SETUID)");
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the child could not run");
        const QString message = QString::fromUtf8(text);
        QVERIFY2(message.contains(QStringLiteral("permission denied")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("sudo usermod -aG ")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("log out and in")), qPrintable(message));
    }

    void portHeldByAnotherProcessNamesIt() {
        // Close-on-exec: the holder must not inherit the master side and pass for the device.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(master >= 0);
        QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
        const QString slave = QString::fromLocal8Bit(::ptsname(master));
        QProcess holder;
        holder.setStandardInputFile(slave);
        holder.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(holder.waitForStarted());

        const PortDoctor doctor(Language::English, fixedPorts({}));
        const QList<DoctorFinding> findings = doctor.examine(slave);
        const qint64 pid = holder.processId();
        holder.kill();
        holder.waitForFinished();
        ::close(master);
        const DoctorFinding* held = findingOf(findings, Check::Holders);
        QVERIFY(held);
        QCOMPARE(held->verdict, Verdict::Failure);
        QVERIFY2(held->text.contains(QStringLiteral("sleep (PID %1)").arg(pid)),
                 qPrintable(held->text));
        QVERIFY(PortDoctor::anyFailure(findings));
    }

    // quorda-sim keeps its own side of the pseudo-terminal open: it is the device, no rival.
    void theProcessServingAPseudoTerminalIsNoRival() {
        SimProcess sim;
        QVERIFY(sim.start({QStringLiteral("--kind"), QStringLiteral("71")}));
        const PortDoctor doctor(Language::English, fixedPorts({}));
        const QList<DoctorFinding> findings = doctor.examine(sim.devicePath());
        const DoctorFinding* held = findingOf(findings, Check::Holders);
        QVERIFY(held);
        QVERIFY2(held->verdict == Verdict::Ok, qPrintable(held->text));
        QCOMPARE(findingOf(findings, Check::Device)->verdict, Verdict::Ok);
    }

    void servicesThatTakeAdapters_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("check");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<QString>("advice");
        QTest::newRow("ModemManager") << "ModemManager" << int(Check::ModemManager) << true
                                      << "ID_MM_DEVICE_IGNORE|60-quorda.rules";
        QTest::newRow("brltty") << "brltty" << int(Check::Brltty) << true << "85-brltty.rules";
        QTest::newRow("other program") << "minicom" << int(Check::ModemManager) << false << "";
        QTest::newRow("name alike") << "ModemManager2" << int(Check::ModemManager) << false << "";
    }
    void servicesThatTakeAdapters() {
        QFETCH(QString, command);
        QFETCH(int, check);
        QFETCH(bool, warned);
        QFETCH(QString, advice);
        QTemporaryDir proc;
        QVERIFY(QDir(proc.path()).mkpath(QStringLiteral("812")));
        QFile comm(proc.filePath(QStringLiteral("812/comm")));
        QVERIFY(comm.open(QIODevice::WriteOnly));
        comm.write(command.toUtf8() + '\n');
        comm.close();
        DoctorEnvironment env = fixedPorts({});
        env.procRoot = proc.path();
        const PortDoctor doctor(Language::English, env);
        const QList<DoctorFinding> findings = doctor.examine(QStringLiteral("/nonexistent/tty"));
        const DoctorFinding* finding = findingOf(findings, Check(check));
        QVERIFY(finding);
        QCOMPARE(finding->verdict == Verdict::Warning, warned);
        if (warned) {
            bool any = false;
            for (const QString& word : advice.split(QLatin1Char('|')))
                any = any || finding->text.contains(word);
            QVERIFY2(any, qPrintable(finding->text));
        }
    }

    void cliDoctorExitsNonZeroOnAFailure() {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("ttyUSB9"));
        const CliResult bad = runCli({QStringLiteral("--port"), missing, QStringLiteral("doctor")},
                                     dir.filePath(QStringLiteral("s.ini")));
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.out.contains(QStringLiteral("[FAIL] ") + missing +
                                  QStringLiteral(" does not exist")),
                 qPrintable(bad.out));

        SimProcess sim;
        QVERIFY(sim.start({QStringLiteral("--kind"), QStringLiteral("71")}));
        const CliResult good =
            runCli({QStringLiteral("--port"), sim.devicePath(), QStringLiteral("doctor")},
                   dir.filePath(QStringLiteral("s.ini")));
        QVERIFY2(good.out.contains(QStringLiteral("[ok]   ") + sim.devicePath() +
                                   QStringLiteral(" can be opened.")),
                 qPrintable(good.out));
        // A machine with ModemManager or brltty only warns; the port itself is fine.
        QVERIFY2(!good.out.contains(QStringLiteral("[FAIL]")), qPrintable(good.out));
        QCOMPARE(good.exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(TestPortDoctor)
#include "tst_port_doctor.moc"
