// The desktop tool's command line.
#include "shell/StartOptions.h"

#include <QTest>

using namespace quorda;

class StartOptionsTest : public QObject {
    Q_OBJECT
private slots:
    // In the rows that are not valid, the edition and port cells are only fillers: startOptions()
    // does not compare them.
    void startOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("port");
        // The default edition is read from the build, so the rows hold whichever edition the tests
        // are built for.
        const int build = Edition::build().code;
        QTest::newRow("none") << QStringList{"quorda"} << true << build << QString();
        QTest::newRow("port") << QStringList{"quorda", "--port", "/dev/pts/4"} << true << build
                              << "/dev/pts/4";
        QTest::newRow("edition") << QStringList{"quorda", "--edition", "50"} << true << 50
                                 << QString();
        QTest::newRow("bad edition")
            << QStringList{"quorda", "--edition", "7"} << false << build << QString();
        // A port name of one space is refused just like an empty one.
        QTest::newRow("empty port")
            << QStringList{"quorda", "--port", " "} << false << build << QString();
        QTest::newRow("stray word")
            << QStringList{"quorda", "probe"} << false << build << QString();
        QTest::newRow("configurator with port")
            << QStringList{"quorda", "--configurator", "71", "--port", "/dev/pts/4"} << true
            << build << "/dev/pts/4";
        QTest::newRow("unknown option")
            << QStringList{"quorda", "--colour"} << false << build << QString();
    }
    // The first argument is the program name, as in a real command line. An empty error text is
    // the sign of success, and the other fields are compared only then.
    void startOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, valid);
        QFETCH(int, edition);
        QFETCH(QString, port);
        const StartOptions options = StartOptions::parse(arguments);
        QCOMPARE(options.error.isEmpty(), valid);
        if (valid) {
            QCOMPARE(options.edition.code, edition);
            QCOMPARE(options.port, port);
        }
    }

    // The placeholders are part of the text searched for, so renaming <NAME>, <N> or <KIND> in the
    // help fails this test too. The option is also passed as the message, so a failure names the
    // one that is missing.
    void helpNamesEveryOption() {
        const StartOptions options = StartOptions::parse({"quorda", "--help"});
        QVERIFY(options.helpRequested);
        for (const char* option : {"--port <NAME>", "--edition <N>", "--configurator <KIND>"})
            QVERIFY2(options.helpText.contains(QLatin1String(option)), option);
    }
};

QTEST_GUILESS_MAIN(StartOptionsTest)
#include "tst_start_options.moc"
