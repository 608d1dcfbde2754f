// Rules the window and quorda-cli both take from the core: the company text's flag and
// BrandLabel, and the values a new configuration starts with.
#include "base/Cp1250.h"
#include "base/SettingsStore.h"
#include "config/CompanySetting.h"
#include "config/ImageCodec.h"
#include "config/StartingValues.h"
#include "support/TempSettings.h"

#include <QTest>

using namespace quorda;
using namespace quorda::config;

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row, so
// a new case for either table below is a new row, not a new function.
class RulesTest : public QObject {
    Q_OBJECT

private slots:
    // The rows hold three rules. An empty text is replaced by the edition's default and keeps the
    // previous flag. A stored text sets the flag by its leading asterisk alone, whatever the flag
    // was before. The brand is the stored text without that asterisk. The label follows the text
    // after an asterisk; for a plain text it is a fixed name of the edition, such as "Quorda" for
    // 40 and "Mavlet" for 50.
    void companyActivation_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("company"); // as stored before the activation
        QTest::addColumn<bool>("previousFlag");
        QTest::addColumn<QString>("stored"); // after the activation
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("label"); // BrandLabel text EncodeImage writes
        QTest::newRow("1, empty") << 1 << "" << false << "VLNK" << false << "VLNK"
                                  << "Quorda";
        QTest::newRow("10, empty") << 10 << "" << false << "*KamBrix" << false << "KamBrix"
                                   << "KamBrix";
        QTest::newRow("20, empty") << 20 << "" << false << "*Gravlyn GSM" << false << "Gravlyn GSM"
                                   << "Gravlyn GSM";
        QTest::newRow("30, empty") << 30 << "" << false << "*Brisk-haven" << false << "Brisk-haven"
                                   << "Brisk-haven";
        QTest::newRow("40, empty") << 40 << "" << false << "Quorda" << false << "Quorda"
                                   << "Quorda";
        QTest::newRow("50, empty") << 50 << "" << false << "Vek" << false << "Vek"
                                   << "Mavlet";
        // The text equals the edition's own default, yet the flag comes out true because it was
        // already in the store. The "10, empty" row ends with the same stored text and a false
        // flag.
        QTest::newRow("10, default stored earlier")
            << 10 << "*KamBrix" << false << "*KamBrix" << true << "KamBrix"
            << "KamBrix";
        // Filling in the default does not clear a flag that was already set; compare the "10,
        // empty" row, which differs only in previousFlag.
        QTest::newRow("10, empty keeps an earlier flag")
            << 10 << "" << true << "*KamBrix" << true << "KamBrix"
            << "KamBrix";
        // The accented letter is one byte in Cp1250, so the label takes 11 bytes, then one 0xFF,
        // and four bytes of the field stay untouched.
        QTest::newRow("1, own company")
            << 1 << "*Riasztó Kft" << false << "*Riasztó Kft" << true << "Riasztó Kft"
            << "Riasztó Kft";
        // The previous flag is true here and is still dropped: a text without an asterisk turns it
        // off.
        QTest::newRow("40, plain name") << 40 << "Acme" << true << "Acme" << false << "Acme"
                                        << "Quorda";
        QTest::newRow("50, plain name") << 50 << "Acme" << false << "Acme" << false << "Acme"
                                        << "Mavlet";
        // A lone asterisk counts as a text, so no default replaces it. The brand is empty and the
        // label field holds just the 0xFF in its first byte.
        QTest::newRow("asterisk only") << 1 << "*" << false << "*" << true << ""
                                       << "";
        // Only the label in the image is cut. The name has 20 characters, so "Biztonsagtechnik"
        // fills the 16 bytes with no 0xFF after it, while the stored text and the brand keep their
        // full length.
        QTest::newRow("cut to 16") << 1 << "*Biztonsagtechnika Bt" << false
                                   << "*Biztonsagtechnika Bt" << true << "Biztonsagtechnika Bt"
                                   << "Biztonsagtechnika Bt";
    }
    void companyActivation() {
        QFETCH(int, edition);
        QFETCH(QString, company);
        QFETCH(bool, previousFlag);
        QFETCH(QString, stored);
        QFETCH(bool, flag);
        QFETCH(QString, brand);
        QFETCH(QString, label);
        TempSettings settings;
        // activateCompany gets no text as an argument and takes it from the settings store, so the
        // text has to be written before the call, under the same edition.
        settings.write(setting::kCompany, company, Edition{edition});

        const CompanySetting result = activateCompany(Edition{edition}, previousFlag);
        QCOMPARE(result.stored, stored);
        // The result must also be in the store, not just in the returned struct, or the next start
        // would begin from the old text.
        QCOMPARE(settings.read(setting::kCompany, Edition{edition}), stored);
        QCOMPARE(result.flag, flag);
        QCOMPARE(result.brand, brand);

        ImageContext context;
        context.edition = edition;
        // The encoder gets the stored text with its asterisk, not the brand, since the asterisk
        // decides between the company's text and the edition's fixed label.
        context.company = result.stored;
        SettingsModel model;
        link::ConfigImage image;
        // 0xAA marks bytes the encoder leaves alone. Filling with 0xFF would hide them, because
        // the end of the text is marked with 0xFF too.
        image.fill(0xAA);
        EncodeImage(model, image, context);
        // The text, one 0xFF unless it fills the field, and the rest left as it was.
        QByteArray expected = Cp1250::encode(label).left(16);
        if (expected.size() < 16)
            expected.append(char(0xFF));
        // For "Quorda" this gives 6 text bytes, one 0xFF and 9 bytes of 0xAA; for a text of 16
        // bytes or more the count is 0 and nothing is added.
        expected.append(QByteArray(16 - expected.size(), char(0xAA)));
        const QByteArray bytes(reinterpret_cast<const char*>(image.data()) + 384, 16);
        QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    }

    // Only the settings named in a row are compared. Editions 1 and 30 share the numbered input
    // texts and the values 1 and 50, while edition 20 has area texts and numbers of its own.
    void startingValues_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("values"); // name=value
        QTest::newRow("1, Hungarian")
            << 1 << 0
            << QStringList{"riasztas=1 bemenet riasztas", "riasztas10=Belso taphiba riasztas",
                           "Edit8=Visszaallas:", "ComboBox1=1", "CheckBox1=false"};
        QTest::newRow("1, English")
            << 1 << 1
            << QStringList{"riasztas=1st input alarm", "riasztas13b=Min temperature alarm",
                           "Edit8=Restore:", "SpinEdit5=50"};
        QTest::newRow("20, English") << 20 << 1
                                     << QStringList{"riasztas=Area #1",
                                                    "riasztas4=Area #4",
                                                    "riasztas9=Area #3 or Tamper",
                                                    "riasztas10=Internal power alarm",
                                                    "ComboBox1=3",
                                                    "ComboBox9=3",
                                                    "CheckBox4=true",
                                                    "CheckBox9=true",
                                                    "SpinKI1=1",
                                                    "SpinEdit5=2"};
        // The area texts of edition 20 are the same in Hungarian as in English; the other texts of
        // this row do follow the language.
        QTest::newRow("20, Hungarian")
            << 20 << 0
            << QStringList{"riasztas2=Area #2", "riasztas11=Eletjel kuldes, minden rendben..",
                           "Edit8=Visszaallas:", "CheckBox1=true"};
        QTest::newRow("30, English")
            << 30 << 1 << QStringList{"riasztas=1st input alarm", "ComboBox1=1", "SpinEdit5=50"};
    }
    void startingValues() {
        QFETCH(int, edition);
        QFETCH(int, language);
        QFETCH(QStringList, values);
        SettingsModel model;
        applyStartingValues(model, edition, languageFromIndex(language));
        for (const QString& pair : values) {
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            // Everything after the first equals sign is the value, so a text may itself contain
            // one.
            const QString value = pair.section(QLatin1Char('='), 1);
            // Values are compared as text, so a bool must read "true" or "false" and a number its
            // plain digits.
            QVERIFY2(model.value(name).toString() == value,
                     qPrintable(name + QStringLiteral(": ") + model.value(name).toString()));
        }
    }

    // German and Slovenian have texts of their own (plain ASCII: they go to phones), so a new
    // configuration never starts with another language's SMS texts.
    void everyLanguageHasItsTexts() {
        // The model starts with a text of its own to show that applying the starting values
        // overwrites what is there. The Slovenian pass then has to replace the German texts in the
        // same model.
        SettingsModel model;
        model.setValue(QStringLiteral("riasztas"), QStringLiteral("Einbruch"));
        applyStartingValues(model, 1, Language::German);
        QCOMPARE(model.text(QStringLiteral("riasztas")), QStringLiteral("Eingang 1 Alarm"));
        applyStartingValues(model, 1, Language::Slovenian);
        QCOMPARE(model.text(QStringLiteral("Edit8")), QStringLiteral("Povrnitev:"));
        for (const Language language :
             {Language::Hungarian, Language::English, Language::German, Language::Slovenian})
            QCOMPARE(dataDefaults(language).size(), std::size_t(11));
    }
};

QTEST_GUILESS_MAIN(RulesTest)
#include "tst_rules.moc"
