// The "+CPBR" reply parser, the write plan of the phonebook grid and the .sim file.
#include "gsm/SimPhonebook.h"
#include "gsm/SimPhonebookFile.h"
#include "link/RxBuffer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;
using namespace quorda::gsm;

// Lets the enum travel through the test data table. The macro has to stand outside any namespace
// and needs the full name.
Q_DECLARE_METATYPE(quorda::gsm::CpbrKind)

namespace {

// The modem repeats the command before it answers, and the parser uses this echo to tell which
// command a reply belongs to.
const QByteArray kEcho = "AT+CPBR=003\r";

// Feeds the reply in pieces of `piece` bytes, as the port may deliver it, and returns the
// first result that is not Incomplete (or the last one).
CpbrReply feedInPieces(const QByteArray& reply, int piece) {
    // A fresh buffer for each call, so that the piece sizes do not influence each other.
    link::RxBuffer rx;
    CpbrReply result;
    // The step may run past the end in the last round; mid() then returns just the bytes that are
    // left.
    for (int at = 0; at < reply.size(); at += piece) {
        rx.append(reply.mid(at, piece));
        result = parseCpbrReply(rx.data(), rx.count(), rx.capacity(), kEcho);
        // Stopping at the first verdict is what makes small pieces useful: a parser that decides
        // before the reply is complete returns a wrong kind or a cut field here.
        if (result.kind != CpbrKind::Incomplete)
            return result;
    }
    return result;
}

// A whole names file: row count 3, row 1 named `name` (bytes as given), row 250 "250".
QByteArray namesFile(const QByteArray& name) {
    // Makes 501 lines: the count, two for row 1, two empty ones for each of rows 2 to 249, and two
    // for row 250. The filled last row shows whether a load reaches the end.
    QByteArray out = "3\r\n+3611\r\n" + name + "\r\n";
    for (int r = 2; r <= 250; ++r)
        out += r == 250 ? QByteArray("250\r\nlast\r\n") : QByteArray("\r\n\r\n");
    return out;
}

// Moves past one LF in each round and keeps the bytes up to there. The input must hold at least
// that many line ends: a failed search gives -1, which would start again from 0.
QByteArray firstLines(const QByteArray& bytes, int count) {
    qsizetype at = 0;
    for (int n = 0; n < count; ++n)
        at = bytes.indexOf('\n', at) + 1;
    return bytes.left(at);
}

} // namespace

// The temporary directory is shared by the tests of the class and removed with it. The tests use
// different file names in it, so they do not depend on their order.
class SimPhonebookTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void cpbr_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<CpbrKind>("kind");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        // The echo ends in a single CR, and the CR LF that opens the answer follows it.
        const QByteArray e = kEcho + "\r\n";
        QTest::newRow("entry") << e + "+CPBR: 3,\"+36301234567\",145,\"Anna\"\r\n\r\nOK\r\n"
                               << CpbrKind::Entry << "3"
                               << "+36301234567"
                               << "Anna";
        QTest::newRow("entry, national type")
            << e + "+CPBR: 3,\"0612345\",129,\"Iroda 2\"\r\n\r\nOK\r\n"
            << CpbrKind::Entry << "3"
            << "0612345"
            << "Iroda 2";
        QTest::newRow("three-digit index") << e + "+CPBR: 103,\"1\",129,\"x\"\r\n\r\nOK\r\n"
                                           << CpbrKind::Entry << "103"
                                           << "1"
                                           << "x";
        QTest::newRow("name in the code page") << e + "+CPBR: 3,\"1\",129,\"B\xE9la\"\r\n\r\nOK\r\n"
                                               << CpbrKind::Entry << "3"
                                               << "1" << QString::fromUtf8("Béla");
        // Only the first 33 characters are kept. The fields behind the long one must still be
        // found, which the name "Long" proves.
        QTest::newRow("34-character number")
            << e + "+CPBR: 3,\"" + QByteArray(34, '7') + "\",129,\"Long\"\r\n\r\nOK\r\n"
            << CpbrKind::Entry << "3" << QString(33, '7') << "Long";
        QTest::newRow("34-character name")
            << e + "+CPBR: 3,\"5\",129,\"" + QByteArray(34, 'n') + "\"\r\n\r\nOK\r\n"
            << CpbrKind::Entry << "3"
            << "5" << QString(33, 'n');
        QTest::newRow("empty name") << e + "+CPBR: 3,\"5\",129,\"\"\r\n\r\nOK\r\n"
                                    << CpbrKind::Entry << "3"
                                    << "5"
                                    << "";
        // OK without an entry line means the location is free, which is a valid answer and not a
        // refusal.
        QTest::newRow("empty location") << e + "OK\r\n"
                                        << CpbrKind::Empty << ""
                                        << ""
                                        << "";
        QTest::newRow("ERROR") << e + "ERROR\r\n"
                               << CpbrKind::Refused << ""
                               << ""
                               << "";
        QTest::newRow("CME ERROR") << e + "+CME ERROR: 22\r\n"
                                   << CpbrKind::Refused << ""
                                   << ""
                                   << "";
        // This reply is complete, but its echo is for location 2 while 3 was asked. It must not be
        // taken as the answer, so the parser goes on waiting.
        QTest::newRow("reply to another line")
            << QByteArray("AT+CPBR=002\r\r\n+CPBR: 2,\"1\",129,\"x\"\r\n\r\nOK\r\n")
            << CpbrKind::Incomplete << ""
            << ""
            << "";
        // This row and the next two end just short of a complete answer, each at another point. An
        // entry counts only with its blank line and OK, and an ERROR only with its line end.
        QTest::newRow("entry without its blank line yet") << e + "+CPBR: 3,\"1\",129,\"x\"\r\n"
                                                          << CpbrKind::Incomplete << ""
                                                          << ""
                                                          << "";
        QTest::newRow("entry without its OK yet")
            << e + "+CPBR: 3,\"1\",129,\"x\"\r\n\r\nOK" << CpbrKind::Incomplete << ""
            << ""
            << "";
        QTest::newRow("ERROR without its line end yet") << e + "ERROR" << CpbrKind::Incomplete << ""
                                                        << ""
                                                        << "";
        QTest::newRow("echo alone") << kEcho << CpbrKind::Incomplete << ""
                                    << ""
                                    << "";
    }
    void cpbr() {
        QFETCH(QByteArray, reply);
        QFETCH(CpbrKind, kind);
        QFETCH(QString, location);
        QFETCH(QString, number);
        QFETCH(QString, name);
        // The whole reply at once, then pieces of 1, 3 and 7 bytes, so that line ends and fields
        // are cut at different places. The cast is there because the values in the braces must
        // have one type.
        for (int piece : {static_cast<int>(reply.size()), 1, 3, 7}) {
            const CpbrReply r = feedInPieces(reply, piece);
            QCOMPARE(r.kind, kind);
            QCOMPARE(r.entry.location, location);
            QCOMPARE(r.entry.number, number);
            QCOMPARE(r.entry.name, name);
        }
    }

    void cpbrNeverReadsPastWhatArrived() {
        // Stale bytes of an earlier, longer reply lie behind the count: they must not be
        // taken for this reply's end.
        link::RxBuffer rx;
        rx.append(kEcho + "\r\n+CPBR: 3,\"1\",129,\"x\"\r\n\r\nOK\r\n");
        // Sets the count back but leaves the old bytes in memory, which is what the test relies
        // on.
        rx.restart();
        // The new bytes equal the start of the old reply, so the stale rest behind them would
        // complete it perfectly. Only the count tells the parser to stop after the number.
        rx.append(kEcho + "\r\n+CPBR: 3,\"1\"");
        QCOMPARE(parseCpbrReply(rx.data(), rx.count(), rx.capacity(), kEcho).kind,
                 CpbrKind::Incomplete);
        // A count beyond the buffer (bytes dropped on overflow) reads only what is stored.
        link::RxBuffer full;
        // 12 bytes of echo, 2 of line end, 10 up to the quote and 300 digits make 324, more than
        // the 256 bytes of the receive buffer.
        full.append(kEcho + "\r\n+CPBR: 3,\"" + QByteArray(300, '1'));
        QCOMPARE(parseCpbrReply(full.data(), full.count(), full.capacity(), kEcho).kind,
                 CpbrKind::Incomplete);
    }

    void writePlanMakesTheSimEqualTheGrid() {
        SimPhonebook book;
        // As read from a SIM with locations 3 and 5 used.
        book.setRow(1, {QStringLiteral("3"), QStringLiteral("111"), QStringLiteral("A")});
        book.setRow(2, {QStringLiteral("5"), QStringLiteral("555"), QString()});
        // The row count includes the header, so 3 means two rows of entries.
        book.setRowCount(3);
        // The locations the SIM had in use at the read. The plan needs them to know which ones to
        // erase.
        book.setOccupied({3, 5});
        const SimPhonebook::WritePlan plan = book.writePlan();
        QVERIFY(plan.ok());
        QStringList lines;
        for (const auto& step : plan.steps)
            lines << QString::fromLatin1(step.line);
        // Rows go to locations by their position, whatever column 0 says: row 1 to 001 and row 2
        // to 002, the latter named SIM2 because it has no name. Locations 3 and 5 were in use and
        // have no row now, so a command without number erases each. The writes come before the
        // erasures.
        QCOMPARE(lines, (QStringList{"AT+CPBW=001,\"111\",129,\"A\"\r",
                                     "AT+CPBW=002,\"555\",129,\"SIM2\"\r", "AT+CPBW=003\r",
                                     "AT+CPBW=005\r"}));
    }

    void writePlanSkipsRowsWithoutNumberAndStopsAt99() {
        SimPhonebook book;
        // Without a number there is nothing to store, so a name alone gives no step and no fault.
        book.setRow(4, {QString(), QString(), QStringLiteral("name only")});
        book.setRow(99, {QString(), QStringLiteral("99"), QString()});
        // Row 100 is filled correctly and still left out: 99 is the last location the plan writes,
        // although the grid and the file go up to 250.
        book.setRow(100, {QString(), QStringLiteral("100"), QString()});
        const SimPhonebook::WritePlan plan = book.writePlan();
        QCOMPARE(plan.steps.size(), 1);
        QCOMPARE(plan.steps.first().location, 99);
    }

    void writePlanRefusesABadRowAndSendsNothing_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        // Kept as int because the fault enum is not declared as a type for the test data table.
        QTest::addColumn<int>("fault");
        QTest::newRow("quote in name") << "123"
                                       << "a\"b" << int(InputFault::BadName);
        // A CR ends an AT command line, so inside a name it would cut the command in two.
        QTest::newRow("CR in name") << "123"
                                    << "a\rb" << int(InputFault::BadName);
        QTest::newRow("letter in number") << "12a"
                                          << "ok" << int(InputFault::BadNumber);
        QTest::newRow("number of 21") << QString(21, '1') << "ok" << int(InputFault::BadNumber);
    }
    void writePlanRefusesABadRowAndSendsNothing() {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(int, fault);
        SimPhonebook book;
        // A good row ahead of the bad one. The steps must be empty all the same, which shows that
        // the fault discards what was already planned.
        book.setRow(1, {QString(), QStringLiteral("111"), QStringLiteral("fine")});
        book.setRow(6, {QString(), number, name});
        const SimPhonebook::WritePlan plan = book.writePlan();
        QVERIFY(!plan.ok());
        // The row number is the grid's own, counted from 1, so it can be shown to the user as it
        // is.
        QCOMPARE(plan.badRow, 6);
        QCOMPARE(int(plan.fault), fault);
        QVERIFY(plan.steps.isEmpty());
    }

    void fileHas501CrLfLines() {
        SimPhonebook book;
        book.setRowCount(3);
        book.setRow(1, {QStringLiteral("3"), QStringLiteral("+3611"), QString::fromUtf8("Béla")});
        book.setRow(2, {QStringLiteral("5"), QStringLiteral("22"), QString()});
        const QString path = m_dir.filePath(QStringLiteral("three.sim"));
        QVERIFY(SimPhonebookFile::save(path, book).ok());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.count("\r\n"), 501);
        // Equal to the count of CR LF above, so no line ends in a bare LF.
        QCOMPARE(bytes.count('\n'), 501);
        // Each row is a number line and a name line. Row 2 has no name, so an empty line follows
        // 22, and the empty row 3 starts after it.
        QVERIFY(bytes.startsWith("3\r\n+3611\r\nB\xE9la\r\n22\r\n\r\n\r\n"));

        // Loaded into a fresh phonebook, so that every value found comes from the file.
        SimPhonebook loaded;
        QVERIFY(SimPhonebookFile::load(path, loaded).ok());
        QCOMPARE(loaded.rowCount(), 3);
        QCOMPARE(loaded.row(1).number, QStringLiteral("+3611"));
        QCOMPARE(loaded.row(1).name, QString::fromUtf8("Béla"));
        QCOMPARE(loaded.row(1).location, QString()); // column 0 is not stored
        QCOMPARE(loaded.row(2).number, QStringLiteral("22"));
    }

    void shortFileGivesEmptyCells() {
        SimPhonebook book;
        // Old content in a row the file does not reach; it must be emptied, not kept.
        book.setRow(2, {QString(), QStringLiteral("old"), QStringLiteral("old")});
        // decode() accepts a text with too few lines and fills up with empty cells. Refusing a
        // short file is the task of load(), which fileCheckedWhole tests.
        QVERIFY(SimPhonebookFile::decode("7\r\n111\r\nOne\r\n", book).ok());
        QCOMPARE(book.rowCount(), 7);
        QCOMPARE(book.row(1).name, QStringLiteral("One"));
        QCOMPARE(book.row(2), PhonebookRow{});
    }

    void nonNumericFirstLineKeepsTheGrid() {
        SimPhonebook book;
        book.setRowCount(4);
        book.setRow(1, {QString(), QStringLiteral("111"), QStringLiteral("keep")});
        const QString path = m_dir.filePath(QStringLiteral("bad.sim"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The lines after the bad count are well formed, so a loader that skips the count would
        // replace "keep" with "New".
        file.write("abc\r\n999\r\nNew\r\n");
        file.close();
        const quorda::FileResult result = SimPhonebookFile::load(path, book);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(QStringLiteral("abc")), qPrintable(result.error));
        QCOMPARE(book.rowCount(), 4);
        QCOMPARE(book.row(1).name, QStringLiteral("keep"));
    }

    // The whole file is checked before the grid (and so the SIM) takes any of it.
    void fileCheckedWhole_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal"); // empty: loads
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<bool>("converted");
        // The name is in code page bytes, as save() writes it, so this form loads without a
        // conversion notice.
        const QByteArray whole = namesFile("B\xE9la");
        QTest::newRow("as saved") << whole << ""
                                  << "Béla" << false;
        // Takes off the final CR LF. The last line still counts, so the total stays 501.
        QTest::newRow("without the last line end") << whole.chopped(2) << ""
                                                   << "Béla" << false;
        // Blank lines at the end are ignored, while a line with text there is refused, as the row
        // with "extra" shows.
        QTest::newRow("with blank lines after") << whole + "\r\n\r\n"
                                                << ""
                                                << "Béla" << false;
        // replace() changes the array itself, so it works on a copy and the other rows still get
        // the original.
        QTest::newRow("LF line ends") << QByteArray(whole).replace("\r\n", "\n") << ""
                                      << "Béla" << false;
        QTest::newRow("cut after 100 lines")
            << firstLines(whole, 100) << "it has 100 lines, a SIM names file has 501"
            << "" << false;
        QTest::newRow("cut in the middle of a line")
            << whole.left(whole.size() / 2) << "lines, a SIM names file has 501"
            << "" << false;
        QTest::newRow("a line too many") << whole + "extra\r\n"
                                         << "it has 502 lines, a SIM names file has 501"
                                         << "" << false;
        QTest::newRow("NUL bytes")
            << QByteArray(whole).replace("B\xE9la", QByteArray("B\0la", 4)) << "line 3 is not text"
            << "" << false;
        // The same kind of file with the name as UTF-8. All its letters exist in the code page, so
        // it loads and the notice tells about the conversion.
        QTest::newRow("UTF-8") << namesFile("Béla Őry") << ""
                               << "Béla Őry" << true;
        QTest::newRow("UTF-8 with a byte-order mark") << "\xEF\xBB\xBF" + namesFile("Žan Čeh") << ""
                                                      << "Žan Čeh" << true;
        // Cyrillic letters have no place in the code page, so the file is refused. The message
        // lists each such letter once: Анна has н twice and gives Ана.
        QTest::newRow("UTF-8 beyond the code page")
            << namesFile("Анна") << "line 3 holds UTF-8 characters (Ана)"
            << "" << false;
    }
    void fileCheckedWhole() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QFETCH(QString, firstName);
        QFETCH(bool, converted);
        const QString path = m_dir.filePath(QStringLiteral("checked.sim"));
        QFile file(path);
        // The same path serves all the rows, so the file is emptied first; a longer file from the
        // row before would leave its tail.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        SimPhonebook book;
        // Known content that differs from every test file, so a partial load shows up in the count
        // or the name.
        book.setRowCount(4);
        book.setRow(1, {QString(), QStringLiteral("111"), QStringLiteral("keep")});
        QString notice;
        const quorda::FileResult result =
            SimPhonebookFile::load(path, book, &notice, Language::English);
        // An empty refusal text stands for a file that must load.
        QCOMPARE(result.ok(), refusal.isEmpty());
        if (!result.ok()) {
            QVERIFY2(result.error.contains(refusal), qPrintable(result.error));
            QCOMPARE(book.rowCount(), 4);
            QCOMPARE(book.row(1).name, QStringLiteral("keep"));
            return;
        }
        QCOMPARE(book.rowCount(), 3);
        QCOMPARE(book.row(1).name, firstName);
        // Row 250 is far beyond the row count of 3, yet it is loaded: the count sets the visible
        // size and does not limit what is read.
        QCOMPARE(book.row(250).number, QStringLiteral("250"));
        QCOMPARE(notice.contains(QStringLiteral("converted to the Central European code page")),
                 converted);
    }

    void missingFileIsReported() {
        SimPhonebook book;
        QVERIFY(!SimPhonebookFile::load(m_dir.filePath(QStringLiteral("none.sim")), book).ok());
    }
};

// The parser, plan and file code need no window, so the test runs on a core application without a
// display.
QTEST_GUILESS_MAIN(SimPhonebookTest)
#include "tst_sim_phonebook.moc"
