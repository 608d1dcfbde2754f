/*
 * Holds the kind table against the functions that should agree with it. facts compares each known
 * kind's entry, then the family tests, the dispatch target and the profile sizes worked out from
 * its code. everyKindOnce pins the content and order of the table, and unknownKind the fallback
 * for codes outside it.
 */
#include "base/DeviceKind.h"
#include "config/ProfileFile.h"
#include "shell/DispatchPlan.h"

#include <QtTest>

using namespace quorda;

// Test columns and QFETCH need these enums as meta types; the macros must stand outside any
// namespace.
Q_DECLARE_METATYPE(quorda::KindFamily)
Q_DECLARE_METATYPE(quorda::KindLink)
Q_DECLARE_METATYPE(quorda::DispatchTarget)

// Every kind's facts as the tool branches on them, and what a code no device reports gets.
class KindTableTest : public QObject {
    Q_OBJECT

private slots:
    // The last two columns are the sizes stored in the table. For a module the file is 768 bytes
    // longer than the image: 1024 gives 1792 and 8192 gives 8960.
    void facts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<KindFamily>("family");
        QTest::addColumn<KindLink>("link");
        QTest::addColumn<DispatchTarget>("window");
        QTest::addColumn<int>("imageLength");
        QTest::addColumn<int>("fileSize");

        using F = KindFamily;
        using L = KindLink;
        using W = DispatchTarget;
        QTest::newRow("70") << 70 << "four-input GSM communicator" << F::Module << L::Module
                            << W::ModuleConfigurator << 1024 << 1792;
        QTest::newRow("71") << 71 << "V-LNK GSM communicator" << F::Module << L::Module
                            << W::ModuleConfigurator << 1024 << 1792;
        QTest::newRow("80") << 80 << "one-input GSM communicator" << F::Module << L::Module
                            << W::ModuleConfigurator << 1024 << 1792;
        QTest::newRow("90") << 90 << "GSM communicator with GPS" << F::Module << L::Module
                            << W::ModuleConfigurator << 1024 << 1792;
        QTest::newRow("100") << 100 << "ContactID/SMS communicator" << F::Module << L::Module
                             << W::ModuleConfigurator << 8192 << 8960;
        // From here on the stored sizes are 0, although the profile functions still return usable
        // sizes for these kinds.
        QTest::newRow("30") << 30 << "GPRS ContactID communicator" << F::Device << L::Device
                            << W::MainWindow << 0 << 0;
        QTest::newRow("50") << 50 << "GPRS-to-ContactID converter" << F::Device << L::Device
                            << W::ConverterWindow << 0 << 0;
        QTest::newRow("60") << 60 << "GPS tracker (GPRS server)" << F::Tracker << L::Tracker
                            << W::GprsTrackerWindow << 0 << 0;
        QTest::newRow("61") << 61 << "GPS tracker (area grid)" << F::Tracker << L::Tracker
                            << W::AreaTrackerWindow << 0 << 0;
    }

    void facts() {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(KindFamily, family);
        QFETCH(KindLink, link);
        QFETCH(DispatchTarget, window);
        QFETCH(int, imageLength);
        QFETCH(int, fileSize);
        const KindFacts* facts = kindFacts(code);
        // QVERIFY leaves the test on failure, so the null pointer is never followed below.
        QVERIFY(facts != nullptr);
        QCOMPARE(facts->code(), code);
        // Comparing addresses proves that lookup by number and by enum reach the same entry, not
        // two equal copies.
        QCOMPARE(&kindFacts(static_cast<DeviceKind>(code)), facts);
        QCOMPARE(QString::fromLatin1(facts->name), name);
        QCOMPARE(facts->family, family);
        QCOMPARE(facts->link, link);
        QCOMPARE(facts->window, window);
        QCOMPARE(facts->imageLength, imageLength);
        QCOMPARE(facts->profileFileSize, fileSize);

        QVERIFY(isKnownKind(code));
        // The three family tests are derived from one column, so exactly one of them must be true
        // for a kind.
        QCOMPARE(isModuleKind(code), family == KindFamily::Module);
        QCOMPARE(isDeviceKind(code), family == KindFamily::Device);
        QCOMPARE(isTrackerKind(code), family == KindFamily::Tracker);
        QCOMPARE(hasExtendedImage(code), code == 100);
        // Basic and extended split the module kinds: 80 is basic, 100 is extended, and 50 is
        // neither.
        QCOMPARE(hasBasicImage(code), family == KindFamily::Module && code != 100);
        // The window is stored in the table and also given by the dispatch row; this keeps the two
        // in step.
        QCOMPARE(dispatchRow(code, Edition{}).target, window);
        // A profile of a device kind is read with the four-input module's layout.
        const int profileImage = family == KindFamily::Module ? imageLength : 1024;
        // For kind 50 the table says 0, yet both calls must return 1024, and the file size is then
        // 1024 + 768 = 1792.
        QCOMPARE(profileImageLength(code), profileImage);
        QCOMPARE(config::ProfileFile::imageLength(code), profileImage);
        QCOMPARE(config::ProfileFile::fileSize(code), profileImage + 768);
    }

    void everyKindOnce() {
        QList<int> codes;
        for (const KindFacts& facts : kindTable())
            codes.append(facts.code());
        // The list comparison fails on a missing kind, a duplicate or a changed order. A new kind
        // has to be added here and as a row in facts_data.
        QCOMPARE(codes, (QList<int>{70, 71, 80, 90, 100, 30, 50, 60, 61}));
    }

    void unknownKind_data() {
        QTest::addColumn<int>("code");
        // Several of these sit right beside a real code, such as 31, 62, 72, 99 and 101, so a
        // range check in place of an exact match would fail.
        for (const int code : {0, -1, 1, 31, 62, 72, 99, 101, 255})
            QTest::addRow("%d", code) << code;
    }

    void unknownKind() {
        QFETCH(int, code);
        QCOMPARE(kindFacts(code), nullptr);
        QVERIFY(!isKnownKind(code));
        QVERIFY(!isModuleKind(code));
        QVERIFY(!isDeviceKind(code));
        QVERIFY(!isTrackerKind(code));
        QVERIFY(!hasExtendedImage(code));
        QVERIFY(!hasBasicImage(code));
        QCOMPARE(dispatchRow(code, Edition{}).target, DispatchTarget::None);
        // With no entry to read from, the sizes still fall back to 1024 and 1792 rather than 0.
        QCOMPARE(profileImageLength(code), 1024);
        QCOMPARE(profileFileSize(code), 1792);
    }
};

QTEST_GUILESS_MAIN(KindTableTest)
#include "tst_kind_table.moc"
