// The port doctor against the walls installers meet: a missing device, a device the user may
// not open, a device another program holds, and services that take serial adapters.
#include "shell/PortDoctor.h"
#include "support/SimProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

using namespace quorda;
using Verdict = DoctorFinding::Verdict;
using Check = DoctorFinding::Check;

namespace {

// Replaces just the list of ports. The lambda holds its own copy, so the caller's list may go
// away. The other members keep their defaults, which look at the real system unless a test sets
// them.
DoctorEnvironment fixedPorts(QList<PortChoice> ports) {
    DoctorEnvironment env;
    env.ports = [ports] { return ports; };
    return env;
}

// The pointer leads into the list passed in, so that list has to be kept in a variable for as long
// as the result is used. nullptr means the doctor made no finding for this check, which some tests
// expect.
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
        // The name lies in a new, empty folder, so it cannot exist, whatever adapters the machine
        // has.
        const QString path = dir.filePath(QStringLiteral("ttyUSB7"));
        const PortDoctor doctor(Language::English,
                                fixedPorts({PortChoice(QStringLiteral("/dev/ttyUSB0"),
                                                       QStringLiteral("FT232R USB UART"))}));
        const QList<DoctorFinding> findings = doctor.examine(path);
        const DoctorFinding* device = findingOf(findings, Check::Device);
        QVERIFY(device);
        QCOMPARE(device->verdict, Verdict::Failure);
        QVERIFY2(device->text.contains(path), qPrintable(device->text));
        // The message has to name both the port that was asked for and the ports that could be
        // used instead, with their descriptions.
        QVERIFY2(device->text.contains(QStringLiteral("/dev/ttyUSB0 — FT232R USB UART")),
                 qPrintable(device->text));
        QVERIFY(PortDoctor::anyFailure(findings));
        // The summary is the text of the failure, even if a service running on this machine has
        // added a warning to the list.
        QCOMPARE(PortDoctor::summary(findings), device->text);
        // Nothing to hold when there is nothing.
        QVERIFY(!findingOf(findings, Check::Holders));
    }

    void missingDeviceWithoutPortsSaysSo() {
        const PortDoctor doctor(Language::German, fixedPorts({}));
        const QString text =
            PortDoctor::summary(doctor.examine(QStringLiteral("/nonexistent/tty")));
        // With an empty list there is nothing to suggest, so the text must say that there is no
        // serial port. This also covers the German wording.
        QVERIFY2(text.contains(QStringLiteral("kein serieller Port")), qPrintable(text));
    }

    // Each reason a port cannot be used gets its own advice. The device and the session are
    // described to the doctor, so no such device (or user) is needed.
    void adviceForEachCase_data() {
        QTest::addColumn<int>("type");
        // The errno of the attempt to open the device, with 0 for success. The value -1 is this
        // table's own sign for a device that opens but is no terminal.
        QTest::addColumn<int>("openError");
        QTest::addColumn<QString>("ownership"); // owner:group:gid:mode(octal)
        QTest::addColumn<QString>("session");   // "in" the group, "listed" only, or ""
        QTest::addColumn<QString>("holder");    // "fd:<uid>", "lock:<uid>" or ""
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("absent");
        const int chr = int(DeviceFacts::Type::CharDevice);
        const int dev = int(Check::Device);
        const int held = int(Check::Holders);
        // With mode 000 the group has no rights, so the usual advice to join it would be useless.
        // The absent column makes sure that usermod is not mentioned.
        QTest::newRow("root:root mode 000")
            << chr << EACCES << "root:root:0:000"
            << ""
            << "" << dev
            << "It belongs to root:root with mode 000: no group may open it, so joining a "
               "group does not help"
            << "usermod";
        // Mode 600 gives read and write to the owner alone. The group is a real one here, so the
        // advice has to depend on the mode and not on the group's name.
        QTest::newRow("a group without read and write")
            << chr << EACCES << "root:dialout:20:600"
            << ""
            << "" << dev << "It belongs to root:dialout with mode 600: no group may open it"
            << "usermod";
        // Mode 660 lets the group in and the session is not a member, the one case in this table
        // where usermod is the right advice.
        QTest::newRow("not in the group")
            << chr << EACCES << "root:dialout:20:660"
            << ""
            << "" << dev
            << "permission denied. Join the group \"dialout\": sudo usermod -aG dialout anna "
               "— then log out and in again."
            << "";
        // The group list of the system names the user, but the running session does not have the
        // group yet, since groups are taken over at login. Joining again would change nothing, so
        // usermod must be absent.
        QTest::newRow("in the group since this login")
            << chr << EACCES << "root:dialout:20:660"
            << "listed"
            << "" << dev
            << "anna is in the group \"dialout\", but this session started before that: log "
               "out and in again."
            << "usermod";
        // The session has the group and the mode allows it, yet opening fails. The text has to say
        // that the usual cause is ruled out and must not send the user to log out again.
        QTest::newRow("the session has the group already")
            << chr << EACCES << "root:dialout:20:660"
            << "in"
            << "" << dev
            << "although this session is in the group \"dialout\" that may open it (mode 660)"
            << "log out";
        QTest::newRow("a regular file")
            << int(DeviceFacts::Type::RegularFile) << 0 << "anna:anna:1000:644"
            << ""
            << "" << dev << "is not a serial port but an ordinary file"
            << "";
        QTest::newRow("a folder") << int(DeviceFacts::Type::Directory) << 0 << "anna:anna:1000:755"
                                  << ""
                                  << "" << dev << "is not a serial port but a folder"
                                  << "";
        // Something does hold this device, but it is no terminal. The test therefore also expects
        // that no finding about holders is made.
        QTest::newRow("a device of another kind (/dev/null)")
            << chr << -1 << "root:root:0:666"
            << ""
            << "fd:1000" << dev << "is not a serial port but a device of another kind"
            << "";
        // Here the device opens without an error, so the holder is found solely through the link
        // in the process folder. The owner's uid, 4242, differs from the session's 1000, which
        // leads to the advice with sudo.
        QTest::newRow("held by another user's program")
            << chr << 0 << "root:dialout:20:660"
            << "in"
            << "fd:4242" << held
            << "a program of another user holds it: minicom (PID 4711, bela). Ask them to "
               "close it, or end it: sudo kill 4711"
            << "";
        // The holder has no visible link to the device, so its number can come only from the lock
        // file.
        QTest::newRow("held exclusively by another user's program, seen in its lock file")
            << chr << EBUSY << "root:dialout:20:660"
            << "in"
            << "lock:4242" << held << "a program of another user holds it: minicom (PID 4711, bela)"
            << "";
        // EBUSY without a trace of a holder is still a failure: the doctor knows that the port is
        // taken and names a command that can tell by whom.
        QTest::newRow("busy, no holder to be seen")
            << chr << EBUSY << "root:dialout:20:660"
            << "in"
            << "" << held
            << "no program of this user holds it: another user's probably does. This names "
               "it: sudo fuser -v /dev/ttyFAKE0"
            << "";
        // The holder's uid is that of the session, so the user can close the program without help,
        // and the text must not speak of another user.
        QTest::newRow("held by this user's program")
            << chr << 0 << "root:dialout:20:660"
            << "in"
            << "fd:1000" << held
            << "is busy, another program holds it: minicom (PID 4711). Close it"
            << "another user";
        QTest::newRow("free") << chr << 0 << "root:dialout:20:660"
                              << "in"
                              << "" << held << "no other program holds it."
                              << "";
    }
    void adviceForEachCase() {
        QFETCH(int, type);
        QFETCH(int, openError);
        QFETCH(QString, ownership);
        QFETCH(QString, session);
        QFETCH(QString, holder);
        QFETCH(int, check);
        QFETCH(QString, expected);
        QFETCH(QString, absent);
        const QString path = QStringLiteral("/dev/ttyFAKE0");
        // "root:dialout:20:660" splits into owner, group, group number and mode, in this order,
        // and the lines below read them by position.
        const QStringList owner = ownership.split(QLatin1Char(':'));
        DeviceFacts facts;
        facts.type = DeviceFacts::Type(type);
        // Turns the table's -1 into its two facts: no error on opening, and no terminal. An error
        // such as EBUSY stays as it is and counts as a terminal.
        facts.openError = openError < 0 ? 0 : openError;
        facts.isTerminal = openError >= 0;
        facts.owner = owner.at(0);
        facts.group = owner.at(1);
        facts.uid = owner.at(0) == QLatin1String("root") ? 0 : 1000;
        facts.gid = owner.at(2).toUInt();
        // Read as octal, so "660" becomes read and write for owner and group. Read as decimal it
        // would set quite different bits.
        facts.mode = owner.at(3).toUInt(nullptr, 8);

        QTemporaryDir root;
        DoctorEnvironment env = fixedPorts({});
        // The process folder and the lock folder both lie in the temporary folder, so programs and
        // locks on the real machine cannot influence the result.
        env.procRoot = root.filePath(QStringLiteral("proc"));
        env.lockFolders = {root.filePath(QStringLiteral("lock"))};
        // The process folder is there in every row, but without a holder it has no name, no status
        // and no open files.
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("proc/4711/fd")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("lock")));
        if (!holder.isEmpty()) {
            const QStringList how = holder.split(QLatin1Char(':'));
            QFile comm(root.filePath(QStringLiteral("proc/4711/comm")));
            QVERIFY(comm.open(QIODevice::WriteOnly));
            comm.write("minicom\n");
            comm.close();
            QFile status(root.filePath(QStringLiteral("proc/4711/status")));
            QVERIFY(status.open(QIODevice::WriteOnly));
            // The first number of the Uid line is the real user and the other three are set to 0.
            // Reading a wrong column would make the holder look like root's.
            status.write("Name:\tminicom\nUid:\t" + how.at(1).toLatin1() + "\t0\t0\t0\n");
            status.close();
            if (how.at(0) == QLatin1String("fd")) {
                // Imitates an open file in /proc, where each descriptor is a symbolic link to what
                // it has open. The target does not exist, which is no hindrance for a link; it can
                // be read but not followed.
                QVERIFY(QFile::link(path, root.filePath(QStringLiteral("proc/4711/fd/3"))));
            } else {
                QFile lock(root.filePath(QStringLiteral("lock/LCK..ttyFAKE0")));
                QVERIFY(lock.open(QIODevice::WriteOnly));
                // A lock file in the usual text form: the process number padded with blanks to ten
                // characters, then a line end. The number has to be read past the leading blanks.
                lock.write("      4711\n");
            }
        }
        // Answers for the one path under test. Any other path gets empty facts, so a question
        // about the wrong device would not pass unnoticed.
        env.device = [facts, path](const QString& asked) {
            return asked == path ? facts : DeviceFacts{};
        };
        env.session = [session] {
            SessionFacts s;
            s.uid = 1000;
            s.user = QStringLiteral("anna");
            s.groups = {1000};
            // Group 20 is dialout's number in the table. It is in the session's own list for "in"
            // alone, while listedIn answers yes for "listed" as well. The difference between the
            // two tells a fresh membership from one already in force.
            if (session == QLatin1String("in"))
                s.groups.append(20);
            const bool listed = !session.isEmpty();
            s.listedIn = [listed](const QString& group) {
                return listed && group == QLatin1String("dialout");
            };
            return s;
        };
        // Resolves the invented uid without asking the system's user database.
        env.userName = [](unsigned uid) {
            return uid == 4242 ? QStringLiteral("bela") : QStringLiteral("uid %1").arg(uid);
        };
        // Keeps the doctor's own process number apart from 4711, so the invented holder cannot be
        // taken for the doctor itself.
        env.ownPid = 1;
        const PortDoctor doctor(Language::English, env);
        const QList<DoctorFinding> findings = doctor.examine(path);
        const DoctorFinding* finding = findingOf(findings, Check(check));
        QVERIFY(finding);
        // The expected verdict is read from the expected text: the row "free" begins with "no
        // other program" and is the only good one. A new row with a good outcome has to begin the
        // same way, or this line has to change.
        QCOMPARE(finding->verdict, expected.startsWith(QLatin1String("no other program"))
                                       ? Verdict::Ok
                                       : Verdict::Failure);
        QVERIFY2(finding->text.contains(expected), qPrintable(finding->text));
        // An empty text is contained in every string, so a row without forbidden words has to skip
        // this check.
        if (!absent.isEmpty())
            QVERIFY2(!finding->text.contains(absent), qPrintable(finding->text));
        // What is no serial port has no holders worth naming.
        if (type != int(DeviceFacts::Type::CharDevice) || openError < 0)
            QVERIFY(!findingOf(findings, Check::Holders));
    }

    // The real system's facts: a file and /dev/null are named as no serial ports, and
    // /dev/null is not "busy" with every process on the machine.
    void notSerialOnThisSystem_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("/dev/null") << "/dev/null"
                                   << "a device of another kind";
        QTest::newRow("a regular file") << "FILE"
                                        << "an ordinary file";
        QTest::newRow("a folder") << "DIR"
                                  << "a folder";
    }
    void notSerialOnThisSystem() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // FILE and DIR stand for paths that exist only while the test runs. The file is called
        // ttyUSB0, so the doctor cannot be right by judging from the name.
        if (path == QLatin1String("FILE")) {
            path = dir.filePath(QStringLiteral("ttyUSB0"));
            QFile file(path);
            // Opening for writing creates the file; it stays empty, as its type is what counts.
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (path == QLatin1String("DIR")) {
            path = dir.path();
        }
        const PortDoctor doctor(Language::English, fixedPorts({}));
        const QList<DoctorFinding> findings = doctor.examine(path);
        const DoctorFinding* device = findingOf(findings, Check::Device);
        QVERIFY(device);
        QCOMPARE(device->verdict, Verdict::Failure);
        QVERIFY2(
            device->text.contains(path + QStringLiteral(" is not a serial port but ") + expected),
            qPrintable(device->text));
        QVERIFY(!findingOf(findings, Check::Holders));
        QVERIFY(PortDoctor::anyFailure(findings));
    }

    void portHeldByAnotherProcessNamesIt() {
        // Close-on-exec: the holder must not inherit the master side and pass for the device.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(master >= 0);
        // Both calls are needed before the other side of the pseudo-terminal can be opened.
        QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
        // ptsname returns a pointer to a buffer that a later call may overwrite, so the name is
        // copied at once.
        const QString slave = QString::fromLocal8Bit(::ptsname(master));
        QProcess holder;
        // The child gets the terminal as its standard input and so holds it open. sleep does not
        // read from it and merely stays alive long enough for the examination.
        holder.setStandardInputFile(slave);
        holder.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        // Without this wait the doctor might look before the child runs and has the device open.
        QVERIFY(holder.waitForStarted());

        const PortDoctor doctor(Language::English, fixedPorts({}));
        const QList<DoctorFinding> findings = doctor.examine(slave);
        // The number is taken before the kill, because QProcess gives 0 once the process has
        // ended. The clean-up comes before the checks, since a failing QVERIFY leaves the function
        // at once and would skip it.
        const qint64 pid = holder.processId();
        holder.kill();
        holder.waitForFinished();
        ::close(master);
        const DoctorFinding* held = findingOf(findings, Check::Holders);
        QVERIFY(held);
        QCOMPARE(held->verdict, Verdict::Failure);
        // The name and the number must belong to the child; the test process, which has the master
        // side open, must not be named in its place.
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
        // The check has to be made and turn out well. A missing finding would not show that the
        // simulator was recognised as the serving side.
        QVERIFY(held);
        QVERIFY2(held->verdict == Verdict::Ok, qPrintable(held->text));
        QCOMPARE(findingOf(findings, Check::Device)->verdict, Verdict::Ok);
    }

    void servicesThatTakeAdapters_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("check");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<QString>("advice");
        // The bar separates alternatives, and one of them in the text is enough, because the
        // advice may name either the rule variable or the rules file.
        QTest::newRow("ModemManager") << "ModemManager" << int(Check::ModemManager) << true
                                      << "ID_MM_DEVICE_IGNORE|60-quorda.rules";
        QTest::newRow("brltty") << "brltty" << int(Check::Brltty) << true << "85-brltty.rules";
        QTest::newRow("other program") << "minicom" << int(Check::ModemManager) << false << "";
        // The name begins like the service's but goes on, so the process name has to be compared
        // as a whole.
        QTest::newRow("name alike") << "ModemManager2" << int(Check::ModemManager) << false << "";
    }
    void servicesThatTakeAdapters() {
        QFETCH(QString, command);
        QFETCH(int, check);
        QFETCH(bool, warned);
        QFETCH(QString, advice);
        QTemporaryDir proc;
        // One invented process is the whole process list, so a real ModemManager or brltty on the
        // machine cannot change the outcome.
        QVERIFY(QDir(proc.path()).mkpath(QStringLiteral("812")));
        QFile comm(proc.filePath(QStringLiteral("812/comm")));
        QVERIFY(comm.open(QIODevice::WriteOnly));
        // The line end belongs to the file as the kernel writes it; the reader has to drop it
        // before comparing names.
        comm.write(command.toUtf8() + '\n');
        comm.close();
        DoctorEnvironment env = fixedPorts({});
        env.procRoot = proc.path();
        const PortDoctor doctor(Language::English, env);
        // The device does not exist, which shows that the services are examined even when the port
        // itself has already failed.
        const QList<DoctorFinding> findings = doctor.examine(QStringLiteral("/nonexistent/tty"));
        const DoctorFinding* finding = findingOf(findings, Check(check));
        QVERIFY(finding);
        // The finding is there in every row and only its verdict changes, so a service that is not
        // running is reported too, without a warning.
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
        // One failed check is enough for exit code 1, so a script can act on the result without
        // reading the text. The report goes to standard output, not to the error stream.
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.out.contains(QStringLiteral("[FAIL] ") + missing +
                                  QStringLiteral(" does not exist")),
                 qPrintable(bad.out));

        SimProcess sim;
        QVERIFY(sim.start({QStringLiteral("--kind"), QStringLiteral("71")}));
        // The simulator stays in scope until the end of the function, so its device exists for as
        // long as the command runs.
        const CliResult good =
            runCli({QStringLiteral("--port"), sim.devicePath(), QStringLiteral("doctor")},
                   dir.filePath(QStringLiteral("s.ini")));
        // The tag "[ok]" is followed by three blanks, which makes it as wide as "[FAIL] " and
        // keeps the texts in one column. The comparison depends on these blanks.
        QVERIFY2(good.out.contains(QStringLiteral("[ok]   ") + sim.devicePath() +
                                   QStringLiteral(" can be opened.")),
                 qPrintable(good.out));
        // A machine with ModemManager or brltty only warns; the port itself is fine.
        QVERIFY2(!good.out.contains(QStringLiteral("[FAIL]")), qPrintable(good.out));
        // Checked after the text, so that an unexpected failure is first shown with the whole
        // report and not just as a wrong number.
        QCOMPARE(good.exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(TestPortDoctor)
#include "tst_port_doctor.moc"
