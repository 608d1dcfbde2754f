/*
 * Checks the texts and the settings key that go with an edition code. facts_data supplies the
 * rows, and facts compares each with both the Edition class and the config::ui functions. Those
 * functions take the bare code, so the two sides must agree on it, even for a code that Edition
 * does not accept.
 */
#include "base/Edition.h"
#include "ui/common/WindowMessage.h"
#include "ui/module/EditionBranding.h"

#include <QtTest>

using namespace quorda;

// Every edition's facts, row by row, as the tool has always given them; a code no edition
// carries is refused and reads like edition 1.
class EditionTableTest : public QObject {
    Q_OBJECT

private slots:
    void facts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("settingsKey");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("versionMessage");
        QTest::addColumn<QString>("title");
        // The brand label for the company text "Acme".
        QTest::addColumn<QString>("brand");

        // Editions 1, 10, 20 and 30 and the unknown codes share this key; 40 and 50 have their
        // own.
        const QString vlnk = QStringLiteral("\\software\\GSM\\VLNK");
        const QString mirtTitle = QStringLiteral("MirtRead programer_ V2.3");
        const QString mirtVersion = QStringLiteral("MirtRead Program version 2.3");
        QTest::newRow("1") << 1 << true << vlnk << "VLNK" << mirtVersion << mirtTitle << "Acme";
        // The brand column shows that the company text is replaced: Acme goes in, Kambrix is
        // expected.
        QTest::newRow("10") << 10 << true << vlnk << "*KamBrix"
                            << "Kambrix Programska različica 2.1"
                            << "Kambrix PRG"
                            << "Kambrix";
        // No brand text at all, whatever the company. A null and an empty QString compare equal,
        // so either passes.
        QTest::newRow("20") << 20 << true << vlnk << "*Gravlyn GSM"
                            << "Program version 2.1"
                            << "Gravlyn GSM" << QString();
        // The brand has a capital H that the company default lacks, and the comparison is
        // case-sensitive.
        QTest::newRow("30") << 30 << true << vlnk << "*Brisk-haven"
                            << "Brisk-haven Program version 2.2"
                            << "Dunix PRG"
                            << "Brisk-Haven";
        // Own key, company and version message, but the title and brand behaviour of edition 1.
        QTest::newRow("40") << 40 << true << QStringLiteral("\\software\\GSM\\Quorda") << "Quorda"
                            << "T-ORB Read program version 2.3" << mirtTitle << "Acme";
        QTest::newRow("50") << 50 << true << QStringLiteral("\\software\\Sorvane\\Sorvane") << "Vek"
                            << "Sorvane program version 2.3"
                            << "Sorvane software"
                            << "Acme";
        // The values lie below the valid codes, between them and above 50. Except for valid, the
        // expectations are those of row 1.
        for (const int unknown : {0, 2, 11, 60, -1})
            QTest::addRow("unknown %d", unknown)
                << unknown << false << vlnk << "VLNK" << mirtVersion << mirtTitle << "Acme";
    }

    void facts() {
        QFETCH(int, code);
        QFETCH(bool, valid);
        QFETCH(QString, settingsKey);
        QFETCH(QString, company);
        QFETCH(QString, versionMessage);
        QFETCH(QString, title);
        QFETCH(QString, brand);
        // The object is built before the code is checked, so construction must cope with a refused
        // code too.
        const Edition edition{code};
        QCOMPARE(Edition::isValid(code), valid);
        QCOMPARE(edition.settingsKey(), settingsKey);
        QCOMPARE(edition.companyDefault(), company);
        QCOMPARE(config::ui::versionMenuMessage(code), versionMessage);
        QCOMPARE(config::ui::editionTitle(code), title);
        QCOMPARE(config::ui::editionBrandText(code, QStringLiteral("Acme")), brand);
    }
};

QTEST_GUILESS_MAIN(EditionTableTest)
#include "tst_edition_table.moc"
