// The command line that opens the configurator on its own.
#include "ui/configurator/ConfiguratorLauncher.h"

#include <QTest>

using namespace quorda;
using namespace quorda::config::ui;

// Checks how the arguments are turned into a request and which exit code a refused request gives.
// Errors are reported in the request's error text, while the other members still hold what could
// be read.
class LauncherTest : public QObject {
    Q_OBJECT

private slots:
    void arguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("valid");
        // The edition of this build is the expected value wherever no valid edition is given, so
        // the rows hold for a build of any edition.
        const int built = Edition::build().code;
        QTest::newRow("kind only")
            << QStringList{"quorda", "--configurator", "71"} << 71 << QString() << built << true;
        QTest::newRow("port and edition")
            << QStringList{"quorda",     "--configurator", "100", "--port",
                           "/dev/pts/7", "--edition",      "20"}
            << 100 << QStringLiteral("/dev/pts/7") << 20 << true;
        QTest::newRow("options in any order")
            << QStringList{"quorda", "--edition", "50", "--configurator", "80"} << 80 << QString()
            << 50 << true;
        // A number that parses but is not accepted here is still returned as the kind; just the
        // error text marks the request as refused.
        QTest::newRow("kind of another window")
            << QStringList{"quorda", "--configurator", "61"} << 61 << QString() << built << false;
        // The unknown edition 2 is not passed on: the request falls back to the built edition and
        // carries an error.
        QTest::newRow("unknown edition")
            << QStringList{"quorda", "--configurator", "70", "--edition", "2"} << 70 << QString()
            << built << false;
        QTest::newRow("missing value") << QStringList{"quorda", "--configurator", "70", "--port"}
                                       << 70 << QString() << built << false;
        // Without the option the kind is 0, but the port is parsed all the same.
        QTest::newRow("no kind") << QStringList{"quorda", "--port", "COM3"} << 0
                                 << QStringLiteral("COM3") << built << false;
    }
    void arguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, kind);
        QFETCH(QString, port);
        QFETCH(int, edition);
        QFETCH(bool, valid);
        const ConfiguratorRequest request = parseConfiguratorArguments(arguments);
        QCOMPARE(request.error.isEmpty(), valid);
        QCOMPARE(request.kind, kind);
        QCOMPARE(request.port, port);
        QCOMPARE(request.edition.code, edition);
        // The check looks for the option alone, so it is true even when the rest of the line is
        // invalid. The error then comes from parsing, not from a silent start of something else.
        QCOMPARE(wantsConfigurator(arguments),
                 arguments.contains(QStringLiteral("--configurator")));
    }

    // Kind 30 is refused, and the caller sees that as the process exit code 2.
    void badArgumentsGiveExitCode2() {
        QCOMPARE(runConfigurator({QStringLiteral("quorda"), QStringLiteral("--configurator"),
                                  QStringLiteral("30")}),
                 2);
    }
};

QTEST_MAIN(LauncherTest)
#include "tst_launcher.moc"
