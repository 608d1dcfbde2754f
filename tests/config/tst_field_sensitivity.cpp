/*
 * Pins down which settings fields carry a sensitivity mark. One test checks the level of each
 * listed field and the other counts the marked fields in the whole table, so a field marked in
 * addition is noticed as well. A change to the marks therefore needs both the rows and the count
 * adjusted.
 */
#include "config/SettingsModel.h"

#include <QtTest>

using namespace quorda::config;

// Lets the enum travel through a QVariant, which QTest columns and QFETCH rely on.
Q_DECLARE_METATYPE(quorda::config::Sensitivity)

// The fields the diagnostics bundle and the installation report mask, and only those.
class FieldSensitivityTest : public QObject {
    Q_OBJECT

private slots:
    void marked_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Sensitivity>("sensitivity");
        for (int i = 1; i <= 8; ++i)
            QTest::addRow("MaskEdit%d", i)
                << QStringLiteral("MaskEdit%1").arg(i) << Sensitivity::Secret;
        QTest::newRow("security code") << "Edit1" << Sensitivity::Code;
        QTest::newRow("access point") << "Edit10" << Sensitivity::Secret;
        QTest::newRow("client GSM number") << "Edit4" << Sensitivity::Secret;
        QTest::newRow("client name") << "Edit2" << Sensitivity::Client;
        QTest::newRow("client address") << "Edit3" << Sensitivity::Client;
        QTest::newRow("client Edit5") << "Edit5" << Sensitivity::Client;
    }

    void marked() {
        QFETCH(QString, name);
        QFETCH(Sensitivity, sensitivity);
        const FieldInfo* info = SettingsModel::field(name);
        // Stops the test here for an unknown name, before the pointer is used below.
        QVERIFY(info != nullptr);
        QCOMPARE(info->sensitivity, sensitivity);
    }

    void noOtherFieldIsMarked() {
        int marked = 0;
        for (const FieldInfo& info : SettingsModel::fields()) {
            if (info.sensitivity != Sensitivity::None)
                ++marked;
        }
        // Eight MaskEdit fields plus the six named rows of marked_data make 14.
        QCOMPARE(marked, 14);
    }
};

QTEST_GUILESS_MAIN(FieldSensitivityTest)
#include "tst_field_sensitivity.moc"
