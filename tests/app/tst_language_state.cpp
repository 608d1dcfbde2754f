// The language copies and their rules.
#include "base/LanguageState.h"
#include "support/TempSettings.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace quorda;

class LanguageStateTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

private slots:
    // Qt calls this before every test function and every data row, so a language stored by one
    // does not reach the next.
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    void chooseStoresAndAnnounces() {
        LanguageState language{Edition{1}};
        QSignalSpy changed(&language, &LanguageState::changed);
        QVERIFY(language.choose(LanguageState::kGerman));
        QCOMPARE(m_settings->read(setting::kLanguage), QStringLiteral("2"));
        QCOMPARE(language.selectionCopy(), QStringLiteral("2"));
        QCOMPARE(language.configuratorIndex(), 2);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 2);
        // Index 4 is one past the last language. The call has to return false, leave the stored
        // "2" alone and send no second signal.
        QVERIFY(!language.choose(4));
        QCOMPARE(m_settings->read(setting::kLanguage), QStringLiteral("2"));
        QCOMPARE(changed.size(), 1);
    }

    void configuratorCopy_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        // Whatever is not exactly one of the known numbers falls back to index 0. That includes "
        // 1", so the text may not be trimmed before it is compared.
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("7") << "7" << 0;
        QTest::newRow("text") << "en" << 0;
        QTest::newRow("padded") << " 1" << 0;
    }
    void configuratorCopy() {
        QFETCH(QString, stored);
        QFETCH(int, index);
        // The empty row writes nothing and so tests a setting that is absent, not one stored as an
        // empty text.
        if (!stored.isEmpty())
            m_settings->write(setting::kLanguage, stored);
        const LanguageState language{Edition{1}};
        QCOMPARE(language.configuratorIndex(), index);
        QCOMPARE(language.stored(), stored); // reading never rewrites
    }

    void editionsKeepTheirOwnValue() {
        LanguageState quorda{Edition{1}};
        LanguageState sorvane{Edition{50}};
        quorda.choose(LanguageState::kEnglish);
        // Both objects use the same settings store, yet the choice made for edition 1 must not
        // show up in edition 50.
        QCOMPARE(sorvane.stored(), QString());
    }
};

QTEST_GUILESS_MAIN(LanguageStateTest)
#include "tst_language_state.moc"
