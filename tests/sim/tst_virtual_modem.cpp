// The virtual module's modem pass-through, alone and against the tool's modem operations,
// on a clean line, with split replies and with dropped replies.
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "sim/SimulatedLink.h"
#include "sim/VirtualModem.h"
#include "sim/VirtualModule.h"
#include "support/SequencerBench.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorda;
using namespace quorda::gsm;
using namespace quorda::sim;

namespace {

// Switches the module to modem pass-through; the module confirms it with a frame that carries the
// same last byte.
const QByteArray kModeCommand = link::makeFrame(0, 0xFD, 0, 0x5A);
// Ends pass-through, and counts as a restart of the module.
const QByteArray kRestart = link::makeFrame(0, 0xFF, 0xAA, 0);

// A module with its modem and the tool's session on an in-process line.
struct Bench {
    // The modem is attached before the session exists, so the first mode command already finds it.
    explicit Bench(FaultPlan plan = {}, const QString& pin = {}) : modem(pin) {
        module.attachModem(&modem);
        auto simulated = std::make_unique<SimulatedLink>(module, plan);
        // The plain pointer must be taken before the move, which leaves the unique pointer empty.
        // The session owns the link from then on.
        link = simulated.get();
        session = std::make_unique<ModuleSession>(std::move(simulated));
        session->sequencer().setLanguage(Language::English);
    }
    // Runs the sequencer until idle; false when it never got there.
    bool run(int limit = 20000) {
        // Simulated replies are handed over only when deliver() is called, so the idle loop gets
        // it as its step; without it the sequencer would see no answers.
        return runUntilIdle(session->sequencer(), limit, [this] { link->deliver(); });
    }
    // Members are destroyed in reverse order, so the session and its link go before the modem and
    // the module they work on. Keep the session last.
    VirtualModule module{71, 28};
    VirtualModem modem;
    SimulatedLink* link = nullptr;
    std::unique_ptr<ModuleSession> session;
};

} // namespace

// Covers the modem fed directly, the module switching to it, and the tool's session driving both
// over a simulated line.
class VirtualModemTest : public QObject {
    Q_OBJECT
private slots:
    // Signal spies store arguments as QVariant, which needs these types registered before the
    // first spy is created.
    void initTestCase() {
        qRegisterMetaType<ModemOperation>();
        qRegisterMetaType<ModemResult>();
    }

    void passThroughUntilRestart() {
        VirtualModule module(71, 28);
        VirtualModem modem;
        // Without a modem the command is not answered.
        QCOMPARE(module.feed(kModeCommand), QByteArray());
        module.attachModem(&modem);
        QCOMPARE(module.feed(kModeCommand), link::makeFrame(0xAB, 0xAC, 0, 0x5A));
        QVERIFY(module.inModemMode());
        // The modem echoes the line with its carriage return, then sends the answer between line
        // breaks.
        QCOMPARE(module.feed("AT\r"), QByteArray("AT\r\r\nOK\r\n"));
        // Split lines are collected; the version command is modem text now.
        QCOMPARE(module.feed("AT+CG"), QByteArray());
        // The two pieces join to AT+CGSN. The echo comes with the completed line, so the first
        // piece returned nothing.
        QCOMPARE(module.feed("SN\r"), QByteArray("AT+CGSN\r\r\n356938035643809\r\n\r\nOK\r\n"));
        // A repeated mode command is answered again; the restart frame ends pass-through,
        // and what follows it is a module command again.
        QCOMPARE(module.feed(kModeCommand), link::makeFrame(0xAB, 0xAC, 0, 0x5A));
        // Both frames arrive in one call. The restart adds nothing to the reply, so only the
        // answer for address 254 (0xFE) comes back, with version 28 from the constructor.
        const QByteArray after = module.feed(kRestart + link::makeReadFrame(254));
        QVERIFY(!module.inModemMode());
        QCOMPARE(module.restarts(), 1);
        QCOMPARE(after, link::makeFrame(0xAB, 0x00, 0xFE, 28));
    }

    void modemAnswers_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("pin");
        // An unknown command gives a plain ERROR even while the SIM is locked, so syntax is not
        // hidden behind the PIN.
        QTest::newRow("unknown") << QByteArray("ATX9\r") << QByteArray("ATX9\r\r\nERROR\r\n")
                                 << QString("1234");
        QTest::newRow("wrong PIN")
            << QByteArray("AT+CPIN=\"0000\"\r")
            << QByteArray("AT+CPIN=\"0000\"\r\r\n+CME ERROR: 16\r\n") << QString("1234");
        // The PIN has to be entered before its lock can be switched off; the right digits in this
        // command alone still give error 11.
        QTest::newRow("lock off while locked")
            << QByteArray("AT+CLCK=\"SC\",0,\"1234\"\r")
            << QByteArray("AT+CLCK=\"SC\",0,\"1234\"\r\r\n+CME ERROR: 11\r\n") << QString("1234");
        QTest::newRow("right PIN") << QByteArray("AT+CPIN=\"1234\"\r")
                                   << QByteArray("AT+CPIN=\"1234\"\r\r\nOK\r\n") << QString("1234");
        QTest::newRow("phonebook of a locked SIM")
            << QByteArray("AT+CPBR=004\r") << QByteArray("AT+CPBR=004\r\r\n+CME ERROR: 11\r\n")
            << QString("1234");
        // An empty location is no error: the answer is a bare OK without an entry line. The same
        // command on the locked SIM above gives error 11.
        QTest::newRow("empty location")
            << QByteArray("AT+CPBR=004\r") << QByteArray("AT+CPBR=004\r\r\nOK\r\n") << QString("");
        QTest::newRow("location 300")
            << QByteArray("AT+CPBR=300\r") << QByteArray("AT+CPBR=300\r\r\n+CME ERROR: 21\r\n")
            << QString("");
        QTest::newRow("write bad number")
            << QByteArray("AT+CPBW=1,\"12a\",129,\"x\"\r")
            << QByteArray("AT+CPBW=1,\"12a\",129,\"x\"\r\r\nERROR\r\n") << QString("");
    }
    // Each row gets a fresh modem, so a PIN accepted in one row does not unlock the next.
    void modemAnswers() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, answer);
        QFETCH(QString, pin);
        VirtualModem modem(pin);
        QCOMPARE(modem.feed(line), answer);
    }

    void smsAfterPromptAndEscape() {
        VirtualModem modem;
        QCOMPARE(modem.feed("AT+CMGS=\"+3630\"\r"), QByteArray("AT+CMGS=\"+3630\"\r\r\n> "));
        // The escape character drops the message without any answer, so a caller must not wait for
        // one.
        QCOMPARE(modem.feed("Hello\x1B"), QByteArray());
        QVERIFY(modem.messages().isEmpty());
        QCOMPARE(modem.feed("AT+CMGS=\"+3630\"\r").right(2), QByteArray("> "));
        // 0x1A ends the text and sends it, and is not echoed. The number is 1 because the
        // cancelled message was never counted.
        QCOMPARE(modem.feed("Test SMS\x1A"), QByteArray("Test SMS\r\n+CMGS: 1\r\n\r\nOK\r\n"));
        QCOMPARE(modem.messages().size(), 1);
        QCOMPARE(modem.messages().first().number, QByteArray("+3630"));
        QCOMPARE(modem.messages().first().text, QByteArray("Test SMS"));
    }

    void refusalsAnswerTheGivenError() {
        VirtualModem modem;
        // The refusal is given in lower case and still matches, by the start of the command, so it
        // can single out location 002.
        modem.setRefusals({QStringLiteral("at+cpbw=002")}, "+CME ERROR: 21");
        QCOMPARE(modem.feed("AT+CPBW=001,\"1\",129,\"a\"\r").right(6), QByteArray("\r\nOK\r\n"));
        QCOMPARE(modem.feed("AT+CPBW=002,\"2\",129,\"b\"\r").right(18),
                 QByteArray("\r\n+CME ERROR: 21\r\n"));
        // The refused write leaves the phonebook unchanged; only location 1 was stored.
        QCOMPARE(modem.phonebook().size(), std::size_t(1));
    }

    // Faults for the tool's repeat logic: an answer lost after the command was carried out,
    // a mode answer lost although the module switched, a prompt that comes late.
    void lostAnswersAndLatePrompt() {
        VirtualModem modem(QStringLiteral("1234"));
        modem.setLostAnswers({QStringLiteral("at+cpin")});
        // Nothing comes back, not even the echo, yet the PIN is accepted. A caller that repeats
        // the line would be entering the PIN a second time.
        QCOMPARE(modem.feed("AT+CPIN=\"1234\"\r"), QByteArray());
        QVERIFY(modem.pinAccepted());
        QCOMPARE(modem.feed("AT\r"), QByteArray("AT\r\r\nOK\r\n"));

        VirtualModule module(71, 28);
        module.attachModem(&modem);
        module.setModeAnswerLost(true);
        QCOMPARE(module.feed(kModeCommand), QByteArray());
        QVERIFY(module.inModemMode());
        // The repeat reaches the modem, which does not answer it nor take it for text.
        QCOMPARE(module.feed(kModeCommand), QByteArray());
        // The exact echo shows that no bytes of the repeated mode command were left in the line
        // buffer.
        QCOMPARE(module.feed("AT\r"), QByteArray("AT\r\r\nOK\r\n"));

        VirtualModem late;
        // The delay is far longer than the test runs, so the echo comes alone and due() has
        // nothing to hand over yet.
        late.setPromptDelay(60000);
        QCOMPARE(late.feed("AT+CMGS=\"+3630\"\r"), QByteArray("AT+CMGS=\"+3630\"\r"));
        QCOMPARE(late.due(), QByteArray());
    }

    // A chunk size of 0 leaves replies whole, 1 passes them on byte by byte, and 3 cuts them
    // inside words and line ends.
    void toolAgainstModem_data() {
        QTest::addColumn<double>("drop");
        QTest::addColumn<int>("chunk");
        QTest::newRow("clean") << 0.0 << 0;
        QTest::newRow("split at every byte") << 0.0 << 1;
        QTest::newRow("20% dropped") << 0.2 << 0;
        QTest::newRow("20% dropped, split by 3") << 0.2 << 3;
    }
    void toolAgainstModem() {
        QFETCH(double, drop);
        QFETCH(int, chunk);
        // Dropped replies depend on the seed, so three fixed seeds try different loss patterns and
        // still repeat exactly. A new bench for each keeps the runs apart.
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            FaultPlan plan;
            plan.dropShare = drop;
            plan.chunkSize = chunk;
            plan.seed = seed;
            Bench bench(plan, QStringLiteral("4321"));
            QSignalSpy done(&bench.session->modem(), &ModemPassThrough::finished);
            ModemPassThrough& modem = bench.session->modem();
            // Locations 3 and 5 leave gaps on purpose, so that row numbers and SIM locations
            // differ when the tool reads them.
            bench.modem.phonebook()[3] = {"+3611", "Anna"};
            bench.modem.phonebook()[5] = {"0655", "Bela"};

            // A SIM that still asks for its PIN refuses the phonebook: unlock it first. A lost
            // answer leaves the result unknown and the line is not sent again; the user
            // checks the SIM and switches it off once more.
            int actions = 0;
            while (bench.modem.pinLockEnabled()) {
                // The limit keeps the loop from running forever if the lock is never lifted.
                QVERIFY(++actions <= 5);
                modem.switchPinOff(QStringLiteral("4321"));
                QVERIFY(bench.run());
                const ModemResult result = done.last().at(1).value<ModemResult>();
                // Unconfirmed is allowed because the answer may be lost; the modem's own lock
                // state, not this result, decides whether to go on.
                QVERIFY(result == ModemResult::Done || result == ModemResult::Unconfirmed);
                int pinLines = 0;
                for (const QByteArray& line : bench.modem.commandLines())
                    pinLines += line.startsWith("AT+CPIN=") ? 1 : 0;
                // Counted over the whole run: one PIN line per user action. An automatic repeat
                // would raise the count and, with a wrong PIN, use up the SIM's few tries.
                QCOMPARE(pinLines, actions);
            }
            // On a line without losses the first attempt has to be enough, even when replies are
            // split.
            if (drop == 0.0)
                QCOMPARE(actions, 1);

            modem.queryImei();
            QVERIFY(bench.run());
            QCOMPARE(modem.imei(), QStringLiteral("356938035643809"));

            SimPhonebook& book = bench.session->phonebook();
            modem.readPhonebook();
            QVERIFY(bench.run());
            QCOMPARE(book.rowCount(), 3);
            // Used locations are packed into successive rows, and the first cell keeps the
            // location: 3 in row 1 and 5 in row 2.
            QCOMPARE(book.row(1), (PhonebookRow{"3", "+3611", "Anna"}));
            QCOMPARE(book.row(2), (PhonebookRow{"5", "0655", "Bela"}));

            // Clearing row 2 and filling row 3 leaves a gap, which must survive the write.
            book.setRow(2, {});
            book.setRow(3, {"", "+3677", "Cili"});
            QVERIFY(modem.writePhonebook().ok());
            QVERIFY(bench.run());
            QCOMPARE(done.last().at(2).toString(), QStringLiteral("Phonebook write OK"));
            // The row number becomes the location: Anna moves from 3 to 1, Cili takes 3, and the
            // old entry at 5 is gone.
            const std::map<int, VirtualModem::Entry> expected = {{1, {"+3611", "Anna"}},
                                                                 {3, {"+3677", "Cili"}}};
            QCOMPARE(bench.modem.phonebook(), expected);

            modem.readPhonebook();
            QVERIFY(bench.run());
            // Reading back packs the rows again, so Cili is in row 2 with location 3 and row 3 is
            // empty.
            QCOMPARE(book.row(1), (PhonebookRow{"1", "+3611", "Anna"}));
            QCOMPARE(book.row(2), (PhonebookRow{"3", "+3677", "Cili"}));
            QCOMPARE(book.row(3), PhonebookRow{});
        }
    }

    void smsAndCallsAgainstModem() {
        // No PIN is set, so messages and calls work without unlocking first.
        Bench bench;
        QSignalSpy done(&bench.session->modem(), &ModemPassThrough::finished);
        bench.session->modem().testSms(QStringLiteral("+36301234567"));
        QVERIFY(bench.run());
        QCOMPARE(done.last().at(2).toString(), QStringLiteral("Test SMS sent (+CMGS: 1)"));
        QCOMPARE(bench.modem.messages().first().text, QByteArray("Test SMS"));
        bench.session->modem().testCall(QStringLiteral("+3612"), true);
        QVERIFY(bench.run());
        bench.session->modem().testCall(QStringLiteral("+3613"), false);
        QVERIFY(bench.run());
        // The flag decides the semicolon after the number, which in a dial command asks for a
        // voice call. Both numbers are kept in the order they were dialed.
        QCOMPARE(bench.modem.dialed(), (QVector<QByteArray>{"+3612;", "+3613"}));
    }
};

QTEST_GUILESS_MAIN(VirtualModemTest)
#include "tst_virtual_modem.moc"
