// The names of the settings in four languages: every field of every kind's table (the module
// settings and the fields of kinds 30, 50, 60 and 61) has one in each language, the
// translations are no copies of the English, and the dump, the change list, the verify report
// and the installation report use them, while the JSON form keeps the stable English keys.
#include "config/ImageCodec.h"
#include "config/InstallationReport.h"
#include "config/SettingLabels.h"
#include "config/SettingsDiff.h"
#include "config/WriteVerifier.h"
#include "devices/DeviceLabels.h"
#include "devices/MemoryMap.h"
#include "devices/TrackerMemoryMap.h"
#include "support/ImageContexts.h"

#include <QJsonObject>
#include <QSet>
#include <QTest>
#include <functional>
#include <span>

using namespace quorda;
using namespace quorda::config;

namespace {

// The order matches the values languageName() relies on: Hungarian 0, English 1, German 2,
// Slovenian 3.
constexpr Language kLanguages[] = {Language::Hungarian, Language::English, Language::German,
                                   Language::Slovenian};

// Names that read the same in every language on purpose, as "<kind>/<key>".
const QSet<QString> kSameInEveryLanguage = {QStringLiteral("60/APN")};

// The enum value is used straight as an index into the array, so the array must keep the order of
// Language. A fifth language needs a fifth name here, or the read runs past the end.
const char* languageName(Language language) {
    static const char* const names[] = {"Hungarian", "English", "German", "Slovenian"};
    return names[static_cast<int>(language)];
}

// One setting's names: all four there, the English one as expected, the others translated,
// none with ": " (a dump line is "name: value", and readers split it at the first ": ").
void checkNames(const QString& where, const QString& english,
                const std::function<QString(Language)>& name) {
    // QCOMPARE and QVERIFY2 only return from this helper, not from the test slot that called it. A
    // caller that wants to stop at the first bad setting has to ask QTest::currentTestFailed()
    // itself.
    QCOMPARE(name(Language::English), english);
    for (const Language language : kLanguages) {
        const QString text = name(language);
        const QString cell = where + QLatin1Char('/') + QLatin1String(languageName(language));
        QVERIFY2(!text.trimmed().isEmpty(), qPrintable(cell + QStringLiteral(" is empty")));
        QVERIFY2(!text.contains(QStringLiteral(": ")),
                 qPrintable(cell + QStringLiteral(": ") + text));
        // The exception is looked up by the whole "where" text, so "60/APN" frees the APN field of
        // kind 60 and no other kind's. English is left out because it would be compared with
        // itself.
        if (language != Language::English && !kSameInEveryLanguage.contains(where))
            QVERIFY2(text != english, qPrintable(cell + QStringLiteral(" is the English ") + text));
    }
}

} // namespace

// Qt Test runs each private slot as one test, except that a slot ending in "_data" supplies the
// rows for the slot of the same name. The tests share no members, so each one builds its own
// models and images.
class SettingLabelsTest : public QObject {
    Q_OBJECT
private slots:
    void everyModuleSettingIsNamedInFourLanguages() {
        for (const FieldInfo& info : SettingsModel::fields()) {
            const QString key = QLatin1String(info.name);
            // The expected English name is the label in the field table, so the label table and
            // the field table cannot drift apart in English without failing here.
            checkNames(key, QString::fromUtf8(info.label),
                       [&](Language language) { return settingLabel(info, language); });
            // A failed check inside checkNames() only left the helper. Without this the loop would
            // go on and report the later settings as well.
            if (QTest::currentTestFailed())
                return;
        }
        // No two settings share a name in any language: the change list and "--only" tell
        // them apart by it.
        for (const Language language : kLanguages) {
            // A new set for each language: names must differ within one language, while the same
            // word may well turn up in two languages.
            QSet<QString> seen;
            for (const FieldInfo& info : SettingsModel::fields()) {
                const QString text = settingLabel(info, language);
                QVERIFY2(
                    !seen.contains(text),
                    qPrintable(QStringLiteral("%1 twice in %2").arg(text, languageName(language))));
                seen.insert(text);
            }
        }
    }

    // The label table names the settings of the field table and nothing else.
    void labelTableHasOneRowPerSetting() {
        const QStringList keys = labelledSettings();
        // The three checks work together. Equal sizes alone would let one row given twice hide a
        // missing one: with 100 fields, 99 different keys and one repeat still make 100. The
        // lookup rules out unknown keys and the set further down rules out repeats.
        QCOMPARE(keys.size(), qsizetype(SettingsModel::fields().size()));
        for (const QString& key : keys)
            QVERIFY2(SettingsModel::field(key), qPrintable(key));
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        // An unknown key gives an empty label, not the key itself, so a caller can tell that there
        // is no name.
        QVERIFY(settingLabel(QStringLiteral("NoSuchField"), Language::German).isEmpty());
    }

    void everyDeviceFieldIsNamedInFourLanguages() {
        // Kinds 30 and 50: every field of the memory map, and the switch of each message.
        for (const int kind : devices::deviceKinds()) {
            // The result of memoryMap() is dereferenced unchecked, so every kind that
            // deviceKinds() lists must have a memory map.
            for (const devices::MemoryField& field : devices::memoryMap(kind)->fields) {
                // A field with a switch brings two keys, its own name and the name of the switch,
                // and both go through the same checks.
                QStringList keys{QString::fromLatin1(field.name)};
                if (devices::hasSwitch(field))
                    keys << devices::switchName(field);
                for (const QString& key : keys) {
                    const QString where = QStringLiteral("%1/%2").arg(kind).arg(key);
                    // The English name comes from the same function that is under test, so the
                    // English comparison in checkNames() holds by itself here. What counts is that
                    // this name is not empty and that the other languages differ from it.
                    const QString english = devices::deviceFieldLabel(kind, key, Language::English);
                    QVERIFY2(!english.isEmpty(), qPrintable(where));
                    checkNames(where, english, [&](Language language) {
                        return devices::deviceFieldLabel(kind, key, language);
                    });
                    QVERIFY2(devices::deviceFieldKeys(kind).contains(key), qPrintable(where));
                }
            }
        }
        // Kinds 60 and 61: every named field of every map; the English name is the field's.
        const struct {
            int kind;
            // The span only views the table and copies nothing, so the table behind it must
            // outlive the loop below.
            std::span<const devices::TrackerField> map;
        } trackers[] = {{61, devices::areaTrackerMap()},
                        {60, devices::gprsTrackerMap()},
                        {60, devices::gprsTrackerBlockMap()}};
        for (const auto& tracker : trackers) {
            for (const devices::TrackerField& field : tracker.map) {
                // Entries without an item need no name and would only fail the checks below.
                if (field.item == devices::TrackerItem::None)
                    continue;
                const QString key = QString::fromLatin1(field.name);
                const QString where = QStringLiteral("%1/%2").arg(tracker.kind).arg(key);
                checkNames(where, key, [&](Language language) {
                    return devices::trackerFieldLabel(field.name, language);
                });
                // The general lookup by kind and the tracker's own lookup must agree. One
                // translated language is compared, as the English name is just the key.
                QCOMPARE(devices::deviceFieldLabel(tracker.kind, key, Language::German),
                         devices::trackerFieldLabel(field.name, Language::German));
                QVERIFY2(devices::deviceFieldKeys(tracker.kind).contains(key), qPrintable(where));
            }
        }
        // One switch is pinned to its exact text, number included, since the loops above only
        // prove that a name exists and differs from English. The next check shows that an input
        // number the kind does not have gets an empty name and not a made-up one.
        QCOMPARE(devices::deviceFieldLabel(30, QStringLiteral("inputAlarm3On"), Language::German),
                 QStringLiteral("Eingang 3 Alarm ein"));
        QVERIFY(devices::deviceFieldLabel(30, QStringLiteral("inputAlarm9"), Language::German)
                    .isEmpty());
    }

    void dumpInGermanJsonInEnglish() {
        SettingsModel model;
        model.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36301112233"));
        model.setValue(QStringLiteral("CheckBox11"), true);
        // A bit mask of phones, with bit 0 for phone 1: 0b101 has bits 0 and 2 set, which the dump
        // must show as phones 1 and 3.
        model.setValue(QStringLiteral("SMSst1"), 0b101);
        const QStringList german = dumpLines(model, 71, Language::German);
        // Each line is looked for by itself, so other lines and their order do not matter. "keine"
        // and "7 Tage" come from settings left untouched above, so they also pin the starting
        // values of a new model.
        for (const QString& line :
             {QStringLiteral("Gerätetyp: 71"), QStringLiteral("[Rufnummern]"),
              QStringLiteral("Rufnummer 1: \"+36301112233\""), QStringLiteral("[Eingang 1]"),
              QStringLiteral("Eingang 1 – Rufnummern für SMS: Rufnummern 1, 3"),
              QStringLiteral("Eingang 1 – Rufnummern für Anrufe: keine"),
              QStringLiteral("Lebenszeichen senden: ja"),
              QStringLiteral("Lebenszeichen – Intervall: 7 Tage")})
            QVERIFY2(german.contains(line), qPrintable(line + QStringLiteral(" not in\n") +
                                                       german.join(QLatin1Char('\n'))));
        // English stays the default, word for word.
        const QStringList english = dumpLines(model, 71);
        QCOMPARE(english, dumpLines(model, 71, Language::English));
        QVERIFY(english.contains(QStringLiteral("Phone number 1: \"+36301112233\"")));
        QVERIFY(english.contains(QStringLiteral("Input 1 SMS recipients: phones 1, 3")));
        QVERIFY(english.contains(QStringLiteral("Life signal period: 7 days")));
        const QJsonObject json = dumpJson(model, 71);
        // QJsonObject::value() and toObject() give an empty result for a missing key. If a level
        // is absent, the label ends up empty and the comparison fails without a crash.
        const QJsonObject phone = json.value(QStringLiteral("settings"))
                                      .toObject()
                                      .value(QStringLiteral("MaskEdit1"))
                                      .toObject();
        QCOMPARE(phone.value(QStringLiteral("label")).toString(), QStringLiteral("Phone number 1"));
    }

    // The change list before a send, as the window and "write" show it, in each language.
    void changeListInTheLanguage_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("lines");
        // Only groups with a change have a heading, and their changes follow indented by two
        // spaces. Text values stand in quotes even when empty, while numbers carry their unit.
        QTest::newRow("German") << Language::German
                                << QStringList{"[Rufnummern]",
                                               "  Rufnummer 2: \"\" -> \"+36707778899\"",
                                               "[Eingang 1]",
                                               "  Eingang 1 – invertierte Funktion: nein -> ja",
                                               "[Lebenszeichen]",
                                               "  Lebenszeichen – Intervall: 7 Tage -> 3 Tage"};
        QTest::newRow("Hungarian")
            << Language::Hungarian
            << QStringList{"[Telefonszámok]", "  2. telefonszám: \"\" -> \"+36707778899\"",
                           "[1. bemenet]",    "  1. bemenet – invertált működés: nem -> igen",
                           "[Életjel]",       "  Életjel gyakorisága: 7 nap -> 3 nap"};
        QTest::newRow("English") << Language::English
                                 << QStringList{"[Phone numbers]",
                                                "  Phone number 2: \"\" -> \"+36707778899\"",
                                                "[Input 1]",
                                                "  Input 1 inverted operation: no -> yes",
                                                "[Life signal]",
                                                "  Life signal period: 7 days -> 3 days"};
    }
    void changeListInTheLanguage() {
        QFETCH(Language, language);
        QFETCH(QStringList, lines);
        SettingsModel before;
        // Set before the copy is taken, so it is the same in both models and must not show in the
        // list. The three settings changed afterwards are the whole expected difference.
        before.setValue(QStringLiteral("CheckBox11"), true);
        SettingsModel after = before;
        after.setValue(QStringLiteral("MaskEdit2"), QStringLiteral("+36707778899"));
        after.setValue(QStringLiteral("CheckBox1"), true);
        after.setValue(QStringLiteral("SpinEdit1"), 3);
        // Both images start zeroed, so a byte that encoding might leave alone is equal in both and
        // cannot show as a change.
        link::ConfigImage a{};
        link::ConfigImage b{};
        EncodeImage(before, a, contextOf(71));
        EncodeImage(after, b, contextOf(71));
        // The changes are worked out from the two encoded images, not from the models. The order
        // of the arguments sets the direction of the arrow: the first image gives the old value,
        // the second the new one.
        const QList<SettingChange> changes = imageChanges(a, b, contextOf(71), language);
        QCOMPARE(groupedChangeLines(changes, language), lines);
        // The names stay the stable keys whatever the language.
        QCOMPARE(changes.first().name, QStringLiteral("MaskEdit2"));
        // A key with a slash names one row of a table, and the number after it goes into the label
        // unchanged: "/12" becomes "Zeile 12".
        QCOMPARE(changeLabel(QStringLiteral("StringGrid3/12"), Language::German),
                 QStringLiteral("Ereigniscode Zeile 12"));
    }

    void verifyReportNamesTheSettingsInTheLanguage() {
        SettingsModel model;
        link::ConfigImage sent{};
        EncodeImage(model, sent, contextOf(71));
        // A copy with a single byte changed, so the report must count exactly one difference. The
        // byte at 78 goes from 30, the starting value, to 31, and the report gives both the
        // setting's name and the raw address.
        link::ConfigImage readBack = sent;
        readBack[78] = 31; // the ring time did not take
        const VerifyResult result =
            verifyWrite(sent, readBack, contextOf(71), false, Language::German);
        QCOMPARE(verifyReport(result, Language::German),
                 (QStringList{"NICHT geprüft: 1 Byte(s) werden anders zurückgelesen",
                              "  Klingelzeit: gesendet 30 s, im Modul 31 s", "  Adresse(n) 78"}));
        // Without a language the report stays English.
        QCOMPARE(verifyReport(verifyWrite(sent, readBack, contextOf(71), false)),
                 (QStringList{"NOT verified: 1 byte(s) read back otherwise",
                              "  Ring time: sent 30 s, module has 31 s", "  address(es) 78"}));
    }

    void installationReportInGerman() {
        SettingsModel model;
        model.setValue(QStringLiteral("Edit2"), QStringLiteral("Kovács Éva"));
        model.setValue(QStringLiteral("Edit1"), QStringLiteral("5829"));
        model.setValue(QStringLiteral("CheckBox11"), true);
        // The date is fixed so that the report does not depend on the day the test runs.
        const InstallationReport report =
            buildInstallationReport(model, 71, 28, QDate(2026, 12, 14), Language::German);
        // No row may carry an English label. This can be checked against the whole field table
        // because the translations are required to differ from the English names.
        QSet<QString> english;
        for (const FieldInfo& info : SettingsModel::fields())
            english.insert(QString::fromUtf8(info.label));
        QHash<QString, QString> rows;
        for (const ReportSection& section : report.sections) {
            for (const auto& [label, value] : section.rows) {
                QVERIFY2(!english.contains(label), qPrintable(label));
                rows.insert(label, value);
            }
        }
        // value() gives an empty string for a label that is not there, so a missing or renamed row
        // fails the comparison. The security code set above must show only as hidden, never as its
        // digits.
        QCOMPARE(rows.value(QStringLiteral("Kundenname")), QStringLiteral("Kovács Éva"));
        QCOMPARE(rows.value(QStringLiteral("SMS-Sicherheitscode")),
                 QStringLiteral("**** (verborgen)"));
        QCOMPARE(rows.value(QStringLiteral("Lebenszeichen senden")), QStringLiteral("ja"));
        QCOMPARE(rows.value(QStringLiteral("Eingang 1 – Rufnummern für SMS")),
                 QStringLiteral("keine"));
    }
};

// No widgets are used, so a main without a GUI is enough and the test runs without a display. The
// .moc include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(SettingLabelsTest)
#include "tst_setting_labels.moc"
