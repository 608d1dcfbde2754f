// The AT line builder: exact bytes of every line and the values it refuses.
#include "gsm/AtCommand.h"

#include <QTest>

using namespace quorda;
using namespace quorda::gsm;

// Makes the enum storable in a QVariant, which the "fault" test column needs. The macro has to
// stand at global scope and before the first use of the type as a column.
Q_DECLARE_METATYPE(quorda::gsm::InputFault)

namespace {

// Maps the "kind" column to one builder call, so that a single table can cover every line. Only
// "cpbw" uses both texts and the location; the other kinds ignore what they do not need. A kind
// that is not listed falls through to the plain AT line, so a misspelt one fails with "AT\r" in
// the comparison.
AtLine build(const QString& kind, const QString& a, const QString& b, int location) {
    if (kind == QLatin1String("pin"))
        return AtCommand::pinEntry(a);
    if (kind == QLatin1String("clck"))
        return AtCommand::pinLockOff(a);
    if (kind == QLatin1String("data"))
        return AtCommand::dial(a, false);
    if (kind == QLatin1String("voice"))
        return AtCommand::dial(a, true);
    if (kind == QLatin1String("cmgs"))
        return AtCommand::smsStart(a);
    if (kind == QLatin1String("body"))
        return AtCommand::smsBody(a);
    if (kind == QLatin1String("cpbr"))
        return AtCommand::phonebookRead(location);
    if (kind == QLatin1String("cpbw"))
        return AtCommand::phonebookWrite(location, a, b);
    if (kind == QLatin1String("clear"))
        return AtCommand::phonebookClear(location);
    if (kind == QLatin1String("imei"))
        return AtCommand::imei();
    return AtCommand::attention();
}

} // namespace

// Pure checks with no modem or port: the table in lines_data goes through build() and is compared
// by lines(), while the remaining tests look at line lengths and at the wording of faults.
class AtCommandTest : public QObject {
    Q_OBJECT
private slots:
    // Columns are kind, first text, second text, location, expected bytes and expected fault.
    // Refused input expects empty bytes, so that nothing can be sent by a caller that overlooks
    // the fault. Plain literals are stored as QString, so expected bytes must be written as
    // QByteArray to match the column type.
    void lines_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("location");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<InputFault>("fault");
        const auto ok = InputFault::None;

        QTest::newRow("AT") << "at"
                            << ""
                            << "" << 0 << QByteArray("AT\r") << ok;
        // The count is 8 for AT+CPIN=, 6 for the quoted PIN and 1 for the CR.
        QTest::newRow("CPIN, 15 bytes") << "pin"
                                        << "1234"
                                        << "" << 0 << QByteArray("AT+CPIN=\"1234\"\r") << ok;
        // The count is 8 for AT+CLCK=, 4 for the quoted SC, 3 for the comma, zero and comma, 6 for
        // the quoted PIN and 1 for the CR.
        QTest::newRow("CLCK, 22 bytes")
            << "clck"
            << "0000"
            << "" << 0 << QByteArray("AT+CLCK=\"SC\",0,\"0000\"\r") << ok;
        // A PIN has exactly four digits, so lengths on both sides of 4 are refused, here and in
        // the next row.
        QTest::newRow("PIN of 3") << "pin"
                                  << "123"
                                  << "" << 0 << QByteArray() << InputFault::BadPin;
        QTest::newRow("PIN of 5") << "clck"
                                  << "12345"
                                  << "" << 0 << QByteArray() << InputFault::BadPin;
        // Four characters long, so the length check alone would let it pass. The quote would close
        // the PIN field early.
        QTest::newRow("PIN with a quote") << "pin"
                                          << "12\"4"
                                          << "" << 0 << QByteArray() << InputFault::BadPin;
        QTest::newRow("PIN with letters") << "pin"
                                          << "12ab"
                                          << "" << 0 << QByteArray() << InputFault::BadPin;
        QTest::newRow("data call") << "data"
                                   << "+36301234567"
                                   << "" << 0 << QByteArray("ATD+36301234567\r") << ok;
        // Star and hash are valid dial characters. The voice form differs from the data form by
        // the semicolon before the CR.
        QTest::newRow("voice call") << "voice"
                                    << "*100#"
                                    << "" << 0 << QByteArray("ATD*100#;\r") << ok;
        QTest::newRow("empty number") << "data"
                                      << ""
                                      << "" << 0 << QByteArray() << InputFault::BadNumber;
        // The CR would end the dial line after 123, and the modem would take ATH as a command of
        // its own and hang up.
        QTest::newRow("number with a CR") << "voice"
                                          << "123\rATH"
                                          << "" << 0 << QByteArray() << InputFault::BadNumber;
        QTest::newRow("number with a space") << "data"
                                             << "06 30"
                                             << "" << 0 << QByteArray() << InputFault::BadNumber;
        // A plus may stand only at the front, and the next row shows that at least one digit has
        // to follow it.
        QTest::newRow("plus inside") << "data"
                                     << "36+30"
                                     << "" << 0 << QByteArray() << InputFault::BadNumber;
        QTest::newRow("plus alone") << "data"
                                    << "+"
                                    << "" << 0 << QByteArray() << InputFault::BadNumber;
        // The limit of 20 counts the plus: one sign and 19 digits still pass, while the 21 digits
        // of the next row do not.
        QTest::newRow("20 characters")
            << "cmgs"
            << "+1234567890123456789"
            << "" << 0 << QByteArray("AT+CMGS=\"+1234567890123456789\"\r") << ok;
        QTest::newRow("21 characters") << "cmgs"
                                       << "123456789012345678901"
                                       << "" << 0 << QByteArray() << InputFault::BadNumber;
        QTest::newRow("number with a quote") << "cmgs"
                                             << "12\"3"
                                             << "" << 0 << QByteArray() << InputFault::BadNumber;
        // A message body ends with Ctrl-Z instead of a CR.
        QTest::newRow("SMS body") << "body"
                                  << "Teszt SMS"
                                  << "" << 0 << QByteArray("Teszt SMS\x1A") << ok;
        // A Ctrl-Z inside the text would send the message after "a" and leave "b" to be read as
        // the start of a command. The literal is split because b is a hex digit and would
        // otherwise join the escape.
        QTest::newRow("SMS body with Ctrl-Z") << "body"
                                              << QString("a\x1A"
                                                         "b")
                                              << "" << 0 << QByteArray() << InputFault::BadText;
        QTest::newRow("IMEI") << "imei"
                              << ""
                              << "" << 0 << QByteArray("AT+CGSN\r") << ok;
        // Locations are padded to three digits, so 1 is sent as 001.
        QTest::newRow("CPBR 1") << "cpbr"
                                << ""
                                << "" << 1 << QByteArray("AT+CPBR=001\r") << ok;
        QTest::newRow("CPBR 99") << "cpbr"
                                 << ""
                                 << "" << 99 << QByteArray("AT+CPBR=099\r") << ok;
        // Valid locations run from 1 to 99. This row and the next test the first value outside at
        // each end.
        QTest::newRow("CPBR 100") << "cpbr"
                                  << ""
                                  << "" << 100 << QByteArray() << InputFault::BadLocation;
        QTest::newRow("CPBR 0") << "cpbr"
                                << ""
                                << "" << 0 << QByteArray() << InputFault::BadLocation;
        // The name goes out in the single-byte code page, á as E1 and é as E9. The expected
        // literal is split after \xE1 because the c that follows is a hex digit.
        QTest::newRow("CPBW") << "cpbw"
                              << "+36201112233"
                              << "Kovács Béla" << 3
                              << QByteArray("AT+CPBW=003,\"+36201112233\",129,\"Kov\xE1"
                                            "cs B\xE9la\"\r")
                              << ok;
        // An empty name is not an error: the entry is named SIM plus its location without padding,
        // so location 7 gives SIM7.
        QTest::newRow("CPBW empty name")
            << "cpbw"
            << "0612"
            << "" << 7 << QByteArray("AT+CPBW=007,\"0612\",129,\"SIM7\"\r") << ok;
        // 33 characters is the longest name accepted. The next row has one more and is refused,
        // not cut short.
        QTest::newRow("CPBW name of 33")
            << "cpbw"
            << "1" << QString(33, 'n') << 12
            << QByteArray("AT+CPBW=012,\"1\",129,\"" + QByteArray(33, 'n') + "\"\r") << ok;
        QTest::newRow("CPBW name of 34")
            << "cpbw"
            << "1" << QString(34, 'n') << 12 << QByteArray() << InputFault::BadName;
        // Unchecked, this name would close its own field and add a further parameter to the line.
        QTest::newRow("CPBW name with a quote")
            << "cpbw"
            << "1"
            << "a\",1" << 2 << QByteArray() << InputFault::BadName;
        // The line break would end the write line, and ATD1 would then be run as a dial command.
        QTest::newRow("CPBW name with CR LF")
            << "cpbw"
            << "1"
            << "a\r\nATD1" << 2 << QByteArray() << InputFault::BadName;
        // ESC and Ctrl-Z are control characters that cancel or end a modem's text entry, so
        // neither may appear in a name.
        QTest::newRow("CPBW name with ESC") << "cpbw"
                                            << "1"
                                            << "a\x1B" << 2 << QByteArray() << InputFault::BadName;
        QTest::newRow("CPBW name with Ctrl-Z")
            << "cpbw"
            << "1"
            << "a\x1A" << 2 << QByteArray() << InputFault::BadName;
        // Characters with no byte in the code page are refused rather than replaced, so the SIM
        // cannot end up with a different name from the one typed.
        QTest::newRow("CPBW name outside the code page")
            << "cpbw"
            << "1" << QString::fromUtf8("日本") << 2 << QByteArray() << InputFault::BadName;
        QTest::newRow("CPBW bad number") << "cpbw"
                                         << "1-2"
                                         << "x" << 2 << QByteArray() << InputFault::BadNumber;
        QTest::newRow("CPBW location 100") << "cpbw"
                                           << "1"
                                           << "x" << 100 << QByteArray() << InputFault::BadLocation;
        // Writing a location without number and name deletes the entry, so the line stops after
        // the location.
        QTest::newRow("clear") << "clear"
                               << ""
                               << "" << 5 << QByteArray("AT+CPBW=005\r") << ok;
    }
    // The fault is compared first, so an input wrongly accepted or refused is reported as such and
    // not as a difference in bytes.
    void lines() {
        QFETCH(QString, kind);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, location);
        QFETCH(QByteArray, bytes);
        QFETCH(InputFault, fault);
        const AtLine line = build(kind, a, b, location);
        QCOMPARE(line.fault, fault);
        QCOMPARE(line.bytes, bytes);
    }

    // Lengths include the closing CR: AT+CGSN is 7 characters and one CR, which makes 8. The
    // phonebook read is 8 for AT+CPBR=, 3 for the padded 042 and 1 for the CR, which makes 12.
    void lengthsAsTheModemCountsThem() {
        QCOMPARE(AtCommand::pinEntry(QStringLiteral("1234")).bytes.size(), 15);
        QCOMPARE(AtCommand::pinLockOff(QStringLiteral("1234")).bytes.size(), 22);
        QCOMPARE(AtCommand::imei().bytes.size(), 8);
        QCOMPARE(AtCommand::phonebookRead(42).bytes.size(), 12);
    }

    // One row for each language index from 0 to 3, named after the index.
    void faultsAreWorded_data() {
        QTest::addColumn<int>("language");
        for (int i = 0; i < 4; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }
    void faultsAreWorded() {
        QFETCH(int, language);
        const Language l = languageFromIndex(language);
        // These faults must quote the rejected value, so that the user sees which entry is meant.
        // BadPin is left out because its wording is checked separately below and carries no value.
        for (InputFault f : {InputFault::BadNumber, InputFault::BadName, InputFault::BadText,
                             InputFault::BadLocation}) {
            // X9Z is a marker that is unlikely to occur in the wording of any language, so finding
            // it shows that the value was inserted.
            const QString text = describeInputFault(f, QStringLiteral("X9Z"), l);
            QVERIFY2(text.contains(QStringLiteral("X9Z")), qPrintable(text));
        }
        QCOMPARE(describeInputFault(InputFault::BadPin, {}, Language::German),
                 QStringLiteral("Falscher PIN"));
        // With no fault the text stays empty even though a value is passed.
        QVERIFY(describeInputFault(InputFault::None, QStringLiteral("x"), l).isEmpty());
    }
};

// The builder needs no widgets, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(AtCommandTest)
#include "tst_at_command.moc"
