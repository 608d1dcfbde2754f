#include "base/Cp1250.h"
#include "config/ContactIdTable.h"
#include "config/PageRules.h"
#include "config/SettingsModel.h"

#include <QSet>
#include <QStringDecoder>
#include <QTest>

using namespace quorda;
using namespace quorda::config;

class ModelTest : public QObject {
    Q_OBJECT
private slots:
    // Walks the whole field table, so a new entry is covered without touching this test. A reused
    // name, a default outside its own range or a choice whose list and maximum disagree fails here
    // with the field's name in the message.
    void tableNamesAreUniqueAndDefaultsInRange() {
        QSet<QString> names;
        const SettingsModel model;
        for (const FieldInfo& info : SettingsModel::fields()) {
            const QString name = QLatin1String(info.name);
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            // Compares addresses, not contents: the lookup by name must hand back this very table
            // entry.
            QCOMPARE(SettingsModel::field(name), &info);
            // Tests the first character, so an empty label fails.
            QVERIFY2(*info.label, qPrintable(name));
            if (info.kind == FieldKind::Number || info.kind == FieldKind::Choice) {
                QVERIFY2(info.defaultNumber >= info.minimum && info.defaultNumber <= info.maximum,
                         qPrintable(name));
            }
            // Choices are stored as indexes from 0, so a list of four items needs a maximum of 3.
            // Adding an item without raising the maximum would make it impossible to select.
            if (info.kind == FieldKind::Choice)
                QCOMPARE(int(info.items.size()), info.maximum + 1);
            // A new model must already hold each field's default; other tests rely on this when
            // they compare with `SettingsModel()`.
            QCOMPARE(model.value(name), SettingsModel::defaultValue(info));
        }
    }

    // Literal values rather than values from the table, so that an accidental change of a default
    // in the table is noticed.
    void defaults_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("security code") << "Edit1" << QVariant(QStringLiteral("8147"));
        QTest::newRow("input 1 type") << "ComboBox1" << QVariant(1);
        QTest::newRow("input 3 type") << "ComboBox3" << QVariant(0);
        QTest::newRow("siren checked") << "best13" << QVariant(true);
        QTest::newRow("filter Normál") << "ComboBox12" << QVariant(2);
        QTest::newRow("GPS used") << "GPSbit0" << QVariant(true);
        QTest::newRow("output time") << "KI1Held" << QVariant(2);
        QTest::newRow("life period") << "SpinEdit1" << QVariant(7);
        QTest::newRow("hour") << "SpinEdit2" << QVariant(12);
        QTest::newRow("speed") << "SpinEdit8" << QVariant(120);
        QTest::newRow("tamper text")
            << "riasztas9" << QVariant(QStringLiteral("Belso szabotazs riasztas"));
        QTest::newRow("phone") << "MaskEdit1" << QVariant(QString());
    }
    void defaults() {
        QFETCH(QString, name);
        QFETCH(QVariant, expected);
        QCOMPARE(SettingsModel().value(name), expected);
    }

    // Out-of-range input is treated by kind of field: numbers move to the nearest limit, choices
    // become -1, masks lose their upper bits and texts are cut at their own length.
    void setValueClampsAndConverts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("below minimum") << "SpinEdit4" << QVariant(0) << QVariant(3);
        QTest::newRow("above maximum") << "SpinEdit4" << QVariant(999) << QVariant(180);
        QTest::newRow("text number")
            << "SpinEdit5" << QVariant(QStringLiteral("12")) << QVariant(12);
        // An index outside the list is not moved to the nearest item, which would select something
        // nobody chose; 6 and -5 both become -1, no selection.
        QTest::newRow("choice outside list") << "ComboBox1" << QVariant(6) << QVariant(-1);
        QTest::newRow("choice below list") << "ComboBox12" << QVariant(-5) << QVariant(-1);
        QTest::newRow("mask keeps 8 bits") << "SMSst1" << QVariant(0x1FF) << QVariant(0xFF);
        QTest::newRow("text cut to 32") << "riasztas" << QVariant(QString(40, QLatin1Char('a')))
                                        << QVariant(QString(32, QLatin1Char('a')));
        QTest::newRow("security code cut to 4")
            << "Edit1" << QVariant(QStringLiteral("12345")) << QVariant(QStringLiteral("1234"));
        QTest::newRow("phone cut to 16") << "MaskEdit8" << QVariant(QString(20, QLatin1Char('1')))
                                         << QVariant(QString(16, QLatin1Char('1')));
        QTest::newRow("flag from int") << "CheckBox1" << QVariant(1) << QVariant(true);
        QTest::newRow("first-days at most 254") << "SpinEdit3" << QVariant(255) << QVariant(254);
    }
    void setValueClampsAndConverts() {
        QFETCH(QString, name);
        QFETCH(QVariant, input);
        QFETCH(QVariant, stored);
        SettingsModel model;
        // True means that the name is known and the value could be converted, not that it was
        // stored unchanged: 999 for `SpinEdit4` succeeds and is kept as 180.
        QVERIFY(model.setValue(name, input));
        QCOMPARE(model.value(name), stored);
    }

    // Three ways to be refused: no such field, text that is no number for a numeric field, and an
    // invalid variant even for a text field.
    void rejectedValuesChangeNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("input");
        QTest::newRow("unknown name") << "NoSuchControl" << QVariant(1);
        QTest::newRow("not a number") << "SpinEdit4" << QVariant(QStringLiteral("abc"));
        QTest::newRow("invalid variant") << "riasztas" << QVariant();
    }
    void rejectedValuesChangeNothing() {
        QFETCH(QString, name);
        QFETCH(QVariant, input);
        SettingsModel model;
        QVERIFY(!model.setValue(name, input));
        // The whole model is compared, so a refused value may not leave a trace in another field
        // either.
        QCOMPARE(model, SettingsModel());
        // Reading an unknown name gives an invalid variant, which differs from the valid but empty
        // string of an empty text field.
        QVERIFY(!SettingsModel().value(QStringLiteral("NoSuchControl")).isValid());
    }

    // Going to minutes divides by 60 and drops the remainder, with 1 as the lowest result. 90 s
    // gives 1 minute, 30 s gives 0 raised to 1, and 65535 s gives 1092 minutes, which is 65520 s.
    void outputUnits_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("minutesShown");
        QTest::addColumn<int>("heldInMinutes");
        QTest::addColumn<int>("secondsShownAfter");
        QTest::newRow("90 s") << 90 << 1 << 60 << 60;
        QTest::newRow("30 s") << 30 << 1 << 60 << 60;
        QTest::newRow("65535 s") << 65535 << 1092 << 65520 << 65520;
        QTest::newRow("600 s") << 600 << 10 << 600 << 600;
    }
    void outputUnits() {
        QFETCH(int, seconds);
        QFETCH(int, minutesShown);
        QFETCH(int, heldInMinutes);
        QFETCH(int, secondsShownAfter);
        for (const int output : {1, 2}) {
            // Puts the output number into a control name: for output 2, `KI%1Held` becomes
            // `KI2Held`.
            const auto n = [&](const char* p) { return QString::fromLatin1(p).arg(output); };
            SettingsModel model;
            model.setValue(n("SpinKI%1"), seconds);
            QCOMPARE(model.number(n("KI%1Held")), seconds);
            // Changing the unit alone rewrites the held seconds to whole minutes, so that the
            // stored time agrees with the shown one.
            model.setValue(n("KI%1SECMIN"), 1);
            QCOMPARE(model.number(n("SpinKI%1")), minutesShown);
            QCOMPARE(model.number(n("KI%1Held")), heldInMinutes);
            // The upper limit follows the unit: 65535 / 60 leaves 1092 whole minutes.
            QCOMPARE(model.range(n("SpinKI%1")), std::make_pair(1, 1092));
            // Returning to seconds does not bring the first value back. After 90 s was rounded to
            // 1 minute, both the shown and the held value are 60.
            model.setValue(n("KI%1SECMIN"), 0);
            QCOMPARE(model.number(n("SpinKI%1")), secondsShownAfter);
            QCOMPARE(model.number(n("KI%1Held")), secondsShownAfter);
            QCOMPARE(model.range(n("SpinKI%1")), std::make_pair(1, 65535));
        }
    }

    void typingMinutesStoresSeconds() {
        SettingsModel model;
        // The unit must be set before the number, since `SpinKI1` is read in the unit valid at
        // that moment; 2 then means 120 s.
        model.setValue(QStringLiteral("KI1SECMIN"), 1);
        model.setValue(QStringLiteral("SpinKI1"), 2);
        QCOMPARE(model.number(QStringLiteral("KI1Held")), 120);
        model.setValue(QStringLiteral("SpinKI1"), 5000); // clamped to the minutes range
        QCOMPARE(model.number(QStringLiteral("SpinKI1")), 1092);
        QCOMPARE(model.number(QStringLiteral("KI1Held")), 65520);
        // Output 2 is independent.
        QCOMPARE(model.number(QStringLiteral("KI2Held")), 2);
    }

    // Grids can also be moved as plain values: the cells as one flat string list and the masks as
    // a second list under their own name. Copying a code grid completely takes both.
    void gridsThroughGenericValues() {
        SettingsModel model;
        model.setCodeRow(3, {QStringLiteral("E130"), QStringLiteral("Betores")});
        model.setCodeMask(3, 0x12);
        const QStringList cells = model.value(QStringLiteral("StringGrid3")).toStringList();
        // Each row gives two cells, code then name, and rows count from 1. Row r therefore starts
        // at index 2 * (r - 1), which puts row 3 at cells 4 and 5, while its mask is at index 2.
        QCOMPARE(cells.size(), 2 * SettingsModel::kCodeRows);
        QCOMPARE(cells.at(4), QStringLiteral("E130"));
        QCOMPARE(cells.at(5), QStringLiteral("Betores"));
        QCOMPARE(model.value(QStringLiteral("StringGrid3Masks")).toList().at(2).toInt(), 0x12);

        SettingsModel copy;
        QVERIFY(copy.setValue(QStringLiteral("StringGrid3"), cells));
        QVERIFY(copy.setValue(QStringLiteral("StringGrid3Masks"),
                              model.value(QStringLiteral("StringGrid3Masks"))));
        // No difference at all shows that the two generic values together carry everything that
        // was set through `setCodeRow` and `setCodeMask`.
        QCOMPARE(copy.differences(model), QStringList());
        copy.setPartitionRow(16, {QStringLiteral("?????"), QString()});
        // A changed grid is reported once, under the name of the whole grid and not of the row;
        // the partition rows belong to `StringGrid2`.
        QCOMPARE(copy.differences(model), QStringList{QStringLiteral("StringGrid2")});
        // Rows outside the grid are ignored.
        copy.setCodeRow(0, {QStringLiteral("E1"), QString()});
        // Reading outside the grid is allowed too and gives an empty row, so callers need no range
        // check of their own.
        copy.setCodeRow(162, {QStringLiteral("E1"), QString()});
        QCOMPARE(copy.codeRow(162), GridRow{});
    }

    // A space in first place makes the number count as absent even when digits follow, as "
    // 6301234567" shows.
    void phonePresence_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("present");
        QTest::newRow("digits") << "06301234567" << true;
        QTest::newRow("plus") << "+3630" << true;
        QTest::newRow("leading space") << " 6301234567" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("all spaces") << "                " << false;
    }
    void phonePresence() {
        QFETCH(QString, number);
        QFETCH(bool, present);
        SettingsModel model;
        model.setValue(QStringLiteral("MaskEdit6"), number);
        // Phone indexes start at 0 while the control names start at 1, so `MaskEdit6` is index 5.
        // Its bit in the mask is 1 << 5, that is 0x20.
        QCOMPARE(phonePresent(model, 5), present);
        QCOMPARE(presentPhoneMask(model), std::uint8_t(present ? 0x20 : 0));
    }

    // A stored number is its own caption, and an empty place gets a numbered text. On the two kind
    // 80 pages tested as restricted, places 5 to 8 get an empty caption instead; the same kind on
    // `Page::Input3` shows all eight.
    void pickListCaptions_data() {
        QTest::addColumn<int>("deviceKind");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("captions");
        // Numbers 1 and 2 are the ones stored by the test below; 3 and 4 are empty places that
        // this kind still names.
        const QStringList kind80{"0630111", "0630222", "3. telefonszám", "4. telefonszám", "", "",
                                 "",        ""};
        const QStringList normal{"0630111",        "0630222",        "3. telefonszám",
                                 "4. telefonszám", "5. telefonszám", "6. telefonszám",
                                 "7. telefonszám", "8. telefonszám"};
        QTest::newRow("kind 80, Be1") << 80 << int(Page::Input1) << kind80;
        QTest::newRow("kind 80, life signal") << 80 << int(Page::LifeSignal) << kind80;
        QTest::newRow("kind 80, Be3 has no rule") << 80 << int(Page::Input3) << normal;
        QTest::newRow("kind 70, Be1") << 70 << int(Page::Input1) << normal;
    }
    void pickListCaptions() {
        QFETCH(int, deviceKind);
        QFETCH(int, page);
        QFETCH(QStringList, captions);
        SettingsModel model;
        model.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("0630111"));
        model.setValue(QStringLiteral("MaskEdit2"), QStringLiteral("0630222"));
        QStringList shown;
        for (int i = 0; i < 8; ++i)
            shown << pickListCaption(model, i, deviceKind, Page(page));
        QCOMPARE(shown, captions);
        // Presence depends on the stored numbers alone, so the mask is 0x03 on every row, whatever
        // the kind and page.
        QCOMPARE(presentPhoneMask(model), std::uint8_t(0x03));
        // An empty place is named in the window's language.
        QCOMPARE(pickListCaption(model, 2, 70, Page(page), quorda::Language::German),
                 QStringLiteral("Rufnummer 3"));
        QCOMPARE(pickListCaption(model, 3, 70, Page(page), quorda::Language::English),
                 QStringLiteral("Phone number 4"));
    }

    // Recipients without a phone number are removed from the pick lists named by
    // `cleanedPickLists()`, while two other sets of recipients have to survive the same call.
    void uncheckingLeavesTemperatureAndCodeMasks() {
        SettingsModel model;
        // Only the second number is present, so the presence mask is 0x02 and a list set to 0xFF
        // must come out as 0xFF & 0x02 = 0x02.
        model.setValue(QStringLiteral("MaskEdit2"), QStringLiteral("0630"));
        for (const char* list : cleanedPickLists())
            model.setValue(QLatin1String(list), 0xFF);
        model.setValue(QStringLiteral("VOICEst13"), 0xFF);
        model.setCodeMask(1, 0xFF);
        uncheckAbsentPhones(model);
        for (const char* list : cleanedPickLists())
            QCOMPARE(model.number(QLatin1String(list)), 0x02);
        // `VOICEst13` and the code masks keep bits for absent phones. Adding them to the cleaned
        // lists would change what is stored and fail here.
        QCOMPARE(model.number(QStringLiteral("VOICEst13")), 0xFF);
        QCOMPARE(model.codeMask(1), std::uint8_t(0xFF));
    }

    // Choosing a mode also rewrites the access point and server: mode 1 fills in the presets,
    // modes 0 and 2 leave both empty when they are entered from mode 1.
    void gprsModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("apn");
        QTest::addColumn<QString>("server");
        QTest::newRow("Datanet") << 1 << "p.apn"
                                 << "p.server";
        QTest::newRow("off") << 0 << ""
                             << "";
        QTest::newRow("own APN empties both") << 2 << ""
                                              << "";
    }
    void gprsModes() {
        QFETCH(int, mode);
        QFETCH(QString, apn);
        QFETCH(QString, server);
        const GprsPresets presets{QStringLiteral("p.apn"), QStringLiteral("p.server")};
        SettingsModel model;
        // Mode 1 goes first so that both fields hold text; on a fresh model the rows that expect
        // empty fields would not show that anything was cleared.
        selectGprsMode(model, 1, presets);
        selectGprsMode(model, mode, presets);
        QCOMPARE(model.number(QStringLiteral("ComboBox14")), mode);
        QCOMPARE(model.text(QStringLiteral("Edit10")), apn);
        QCOMPARE(model.text(QStringLiteral("Edit11")), server);
        // The mode is worked out from the two texts, and empty ones mean 0. Mode 2 just after it
        // was chosen therefore reads back as 0, although `ComboBox14` holds 2.
        QCOMPARE(gprsModeFor(apn, server, presets), mode == 1 ? 1 : 0);
    }

    // Derives the mode from texts as they might be read from a module: nothing in either gives 0,
    // both presets give 1, and everything else tested gives 2.
    void gprsModeOfReadValues_data() {
        QTest::addColumn<QString>("apn");
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("mode");
        QTest::newRow("both empty") << ""
                                    << "" << 0;
        // A single space has to count as empty, otherwise it would pass for an access point of the
        // user's own and give mode 2.
        QTest::newRow("erased module reads blank") << " "
                                                   << "" << 0;
        QTest::newRow("presets") << "p.apn"
                                 << "p.server" << 1;
        QTest::newRow("own access point and server") << "my.apn"
                                                     << "10.0.0.9" << 2;
        // One matching preset is not enough for mode 1; both texts must match.
        QTest::newRow("preset access point, own server") << "p.apn"
                                                         << "10.0.0.9" << 2;
        QTest::newRow("server only") << ""
                                     << "10.0.0.9" << 2;
    }
    void gprsModeOfReadValues() {
        QFETCH(QString, apn);
        QFETCH(QString, server);
        QFETCH(int, mode);
        const GprsPresets presets{QStringLiteral("p.apn"), QStringLiteral("p.server")};
        QCOMPARE(gprsModeFor(apn, server, presets), mode);
        // The two fields are open for typing only in mode 2, as the other modes determine their
        // contents.
        QCOMPARE(gprsFieldsEditable(mode), mode == 2);
    }

    // Choosing "Egyéni APN" again (the selector reports every choice) keeps what was typed.
    void ownGprsModeChosenAgainKeepsValues() {
        const GprsPresets presets{QStringLiteral("p.apn"), QStringLiteral("p.server")};
        SettingsModel model;
        // Entering mode 2 has to come before the typing, because entering it from another mode
        // empties both fields.
        selectGprsMode(model, 2, presets);
        model.setValue(QStringLiteral("Edit10"), QStringLiteral("my.apn"));
        model.setValue(QStringLiteral("Edit11"), QStringLiteral("10.0.0.9"));
        // No change of mode, so nothing may be cleared; the step to mode 0 below is a change and
        // does clear both.
        selectGprsMode(model, 2, presets);
        QCOMPARE(model.text(QStringLiteral("Edit10")), QStringLiteral("my.apn"));
        QCOMPARE(model.text(QStringLiteral("Edit11")), QStringLiteral("10.0.0.9"));
        selectGprsMode(model, 0, presets);
        QCOMPARE(model.text(QStringLiteral("Edit10")), QString());
        QCOMPARE(model.text(QStringLiteral("Edit11")), QString());
    }

    // Either no code or a complete one of four characters may be sent; the lengths between are
    // refused.
    void securityCodeLengthRule_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("sendable");
        QTest::newRow("empty keeps the module's code") << "" << true;
        QTest::newRow("one character") << "1" << false;
        QTest::newRow("three characters") << "123" << false;
        QTest::newRow("four characters") << "8147" << true;
    }
    void securityCodeLengthRule() {
        QFETCH(QString, code);
        QFETCH(bool, sendable);
        QCOMPARE(securityCodeSendable(code), sendable);
    }

    // One typed text goes through both editors, which differ in length: event codes have 4
    // characters, partition codes 5. Text that reaches the length is cut to it and put in upper
    // case, shorter text is left as typed.
    void cellEdits_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("eventCode");
        QTest::addColumn<QString>("partitionCode");
        QTest::newRow("five characters") << "e130x"
                                         << "E130"
                                         << "E130X";
        // Four characters complete an event code but not a partition code, so only the first
        // result changes to upper case.
        QTest::newRow("four lower") << "r401"
                                    << "R401"
                                    << "r401";
        QTest::newRow("partition letters") << "01a05"
                                           << "01A0"
                                           << "01A05";
        QTest::newRow("short stays") << "e1"
                                     << "e1"
                                     << "e1";
        // Surplus characters are dropped from the end: `01a05zz` becomes `01A0` as an event code
        // and `01A05` as a partition code.
        QTest::newRow("six characters") << "01a05zz"
                                        << "01A0"
                                        << "01A05";
    }
    void cellEdits() {
        QFETCH(QString, typed);
        QFETCH(QString, eventCode);
        QFETCH(QString, partitionCode);
        QCOMPARE(eventCodeEdited(typed), eventCode);
        QCOMPARE(partitionCodeEdited(typed), partitionCode);
    }

    // Names longer than 26 characters lose their end; unlike codes, they keep their letter case.
    void namesCutTo26() {
        QCOMPARE(gridNameEdited(QString(30, QLatin1Char('n'))), QString(26, QLatin1Char('n')));
        QCOMPARE(gridNameEdited(QStringLiteral("short")), QStringLiteral("short"));
    }

    // Only the last character decides, so "ás" gives no warning. The letters come from a fixed
    // list that covers capitals such as Ű but not every accented letter: ä is missing from it.
    void accentWarning_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warn");
        QTest::newRow("Riasztá") << QStringLiteral("Riasztá") << true;
        QTest::newRow("capital Ű") << QStringLiteral("AŰ") << true;
        QTest::newRow("accent not last") << QStringLiteral("ás") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("German ä is not on the list") << QStringLiteral("ä") << false;
    }
    void accentWarning() {
        QFETCH(QString, text);
        QFETCH(bool, warn);
        QCOMPARE(endsWithAccentedLetter(text), warn);
    }

    // Which pages exist depends on the device kind. The rows pair a hidden page with a shown one
    // for kinds 80 and 100, so a rule that hides too much fails as well.
    void pageAvailability_data() {
        QTest::addColumn<int>("deviceKind");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("shown");
        QTest::newRow("80 has no Be3") << 80 << int(Page::Input3) << false;
        QTest::newRow("80 has Be2") << 80 << int(Page::Input2) << true;
        QTest::newRow("100 has no outputs") << 100 << int(Page::Output) << false;
        QTest::newRow("100 has GPRS") << 100 << int(Page::Gprs) << true;
        QTest::newRow("90 has speed") << 90 << int(Page::Speed) << true;
        QTest::newRow("71 has no temperature") << 71 << int(Page::Temperature) << false;
    }
    void pageAvailability() {
        QFETCH(int, deviceKind);
        QFETCH(int, page);
        QFETCH(bool, shown);
        QCOMPARE(pageShown(Page(page), deviceKind), shown);
    }

    // Visibility is also decided field by field: kind 80 keeps phone number 4 but not 5, and lacks
    // the second output's time, which kind 70 shows. `SpinEdit11` appears for kind 100 and not for
    // 70.
    void kind80HidesNumbersFiveToEightAndOutputTwo() {
        QVERIFY(!fieldShown(*SettingsModel::field(QStringLiteral("MaskEdit5")), 80));
        QVERIFY(fieldShown(*SettingsModel::field(QStringLiteral("MaskEdit4")), 80));
        QVERIFY(!fieldShown(*SettingsModel::field(QStringLiteral("KI2Held")), 80));
        QVERIFY(fieldShown(*SettingsModel::field(QStringLiteral("KI2Held")), 70));
        QVERIFY(fieldShown(*SettingsModel::field(QStringLiteral("SpinEdit11")), 100));
        QVERIFY(!fieldShown(*SettingsModel::field(QStringLiteral("SpinEdit11")), 70));
    }

    void defaultCodeTable() {
        SettingsModel model;
        // Every row gets recipients beforehand, so that the check on row 50 can tell whether
        // loading the table touched the masks.
        for (int row = 1; row <= SettingsModel::kCodeRows; ++row)
            model.setCodeMask(row, 0x05);
        // Row 101 is the first one after the 100 default codes; loading must stop before it and
        // leave the user's text there.
        model.setCodeRow(101, {QStringLiteral("E999"), QStringLiteral("keep")});
        loadDefaultCodeTable(model);
        QCOMPARE(defaultContactIdCodes().size(), std::size_t(100));
        QCOMPARE(model.codeRow(1), (GridRow{QStringLiteral("E130"), QStringLiteral("Betores")}));
        // Rows 11 and 23 share E302, so a code does not identify a row. Rows 45 and 46 are even
        // equal in full, and 36 and 37 share a name with different codes. Removing repeated
        // entries would shift all later rows away from their recipients.
        QCOMPARE(model.codeRow(11).code, QStringLiteral("E302"));
        QCOMPARE(model.codeRow(23).code, QStringLiteral("E302"));
        QCOMPARE(model.codeRow(45), model.codeRow(46));
        QCOMPARE(model.codeRow(36).name, model.codeRow(37).name);
        QVERIFY(model.codeRow(36).code != model.codeRow(37).code);
        QCOMPARE(model.codeRow(100),
                 (GridRow{QStringLiteral("E628"), QStringLiteral("Kilep PRG modbol")}));
        QCOMPARE(model.codeRow(101).name, QStringLiteral("keep"));
        QCOMPARE(model.codeMask(50), std::uint8_t(0x05)); // recipients stay on their rows
        for (const CodeTableRow& row : defaultContactIdCodes()) {
            const QString code = QString::fromUtf8(row.code);
            QCOMPARE(eventCodeEdited(code), code); // every default code is a valid cell
            // A character outside the code page would be encoded as a question mark, so default
            // names must not contain one.
            for (const QChar c : QString::fromUtf8(row.name))
                QVERIFY2(Cp1250::canEncode(c), row.name);
        }
    }

    // Loading the template a second time must change nothing, which means that it sets fixed
    // contents and does not append to or depend on what is there.
    void partitionTemplateTwiceIsTheSame() {
        SettingsModel model;
        model.setCodeRow(1, {QStringLiteral("E130"), QStringLiteral("x")});
        loadPartitionTemplate(model);
        // A full copy by value, so the second load cannot alter it.
        const SettingsModel once = model;
        loadPartitionTemplate(model);
        QCOMPARE(model.differences(once), QStringList());
        QCOMPARE(model.partitionRow(1),
                 (GridRow{QStringLiteral("01001"), QStringLiteral("Zona 1")}));
        // The code is 01 followed by the row number in three digits: row 15 gives 01015. Row 16 is
        // the exception, a catch-all of question marks.
        QCOMPARE(model.partitionRow(15),
                 (GridRow{QStringLiteral("01015"), QStringLiteral("Zona 15")}));
        QCOMPARE(model.partitionRow(16),
                 (GridRow{QStringLiteral("?????"), QStringLiteral("Egyeb Zóna")}));
        // The template fills the partition grid only; the event code set before loading stays.
        QCOMPARE(model.codeRow(1).name, QStringLiteral("x"));
    }

    // One call does the work of three: it selects GPRS mode 1 with the given presets, loads the
    // partition template and loads the default codes. One value from the far end of each table
    // stands for the rest.
    void memoryLoadFillsEverything() {
        SettingsModel model;
        const GprsPresets presets{QStringLiteral("a"), QStringLiteral("s")};
        memoryLoad(model, presets);
        QCOMPARE(model.number(QStringLiteral("ComboBox14")), 1);
        QCOMPARE(model.text(QStringLiteral("Edit10")), QStringLiteral("a"));
        QCOMPARE(model.partitionRow(16).code, QStringLiteral("?????"));
        QCOMPARE(model.codeRow(100).code, QStringLiteral("E628"));
    }

    // Every byte needs a character of its own, including the bytes the code page leaves undefined.
    // If two bytes shared a character, one of them would not come back and stored data would
    // change on a read and save.
    void cp1250RoundTripsEveryByte() {
        for (int byte = 0; byte < 256; ++byte) {
            const QChar c = Cp1250::toUnicode(std::uint8_t(byte));
            QCOMPARE(int(Cp1250::fromUnicode(c)), byte);
        }
        QCOMPARE(Cp1250::encode(QStringLiteral("őŐűŰ€")), QByteArray("\xF5\xD5\xFB\xDB\x80"));
        // A character without a place in the code page turns into one question mark; `canEncode`
        // tells beforehand.
        QCOMPARE(Cp1250::encode(QStringLiteral("中")), QByteArray("?"));
        QVERIFY(!Cp1250::canEncode(QChar(0x4E2D)));
    }

    void cp1250AgreesWithThePlatformConverter() {
        QStringDecoder decoder("windows-1250");
        // Qt looks up this encoding by name, and whether it is found depends on how Qt was built.
        // Without it there is nothing to compare, so the test is skipped, not failed.
        if (!decoder.isValid())
            QSKIP("this Qt build has no windows-1250 converter to compare with");
        for (int byte = 0; byte < 256; ++byte) {
            if (byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98)
                continue; // undefined in the code page
            const char raw = char(byte);
            // One byte at a time is enough, as each byte of this code page is a complete character
            // and the decoder carries nothing over to the next call.
            const QString platform = decoder.decode(QByteArrayView(&raw, 1));
            QCOMPARE(QString(Cp1250::toUnicode(std::uint8_t(byte))), platform);
        }
    }
};

// Runs without a GUI application object, so code tested here must not need windows or fonts.
QTEST_GUILESS_MAIN(ModelTest)
#include "tst_model.moc"
