// The text tables as a whole: every row in four languages, data defaults in plain ASCII, the
// copy rules and the "–" cells in every language, and a language applied after another one
// leaving nothing of the one before. The checks walk the whole tables, so rows added later
// are checked too.
#include "base/UiText.h"
#include "config/StartingValues.h"
#include "support/WindowFixture.h"
#include "ui/common/CaptionTable.h"
#include "ui/common/WindowMessage.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>

using namespace quorda;
using namespace quorda::config;
using namespace quorda::config::ui;

namespace {

// Tests that switch one window through this list do so in this order, so each language is applied
// on top of the one before it.
constexpr Language kLanguages[] = {Language::Hungarian, Language::English, Language::German,
                                   Language::Slovenian};

// The enum value is the index, so the names must stay in the order of Language.
const char* languageName(Language language) {
    static const char* const names[] = {"Hungarian", "English", "German", "Slovenian"};
    return names[static_cast<int>(language)];
}

// The cells that are "–" on purpose: the language sets nothing there.
//   "Contact1" in Slovenian: the hidden contact item keeps the text it has.
const QSet<QString> kCaptionDashes = {QStringLiteral("Contact1/Slovenian")};

// The form "<key>/<language>" is also the form of the entries in kCaptionDashes, which are
// compared with it as whole strings. If one changes, the other must follow.
QString cellName(const QString& key, Language language) {
    return key + QLatin1Char('/') + QLatin1String(languageName(language));
}

bool isAscii(const QString& text) {
    for (const QChar c : text) {
        // Only the printable range from space to "~" passes. Accented letters fail ("é" is 0xE9),
        // and so do tabs and line breaks, which are below 0x20. An empty text passes.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// The text a caption key shows in the window (a control, or one item of a list).
QString shownCaption(QWidget* root, const QString& key) {
    if (key.endsWith(QLatin1String(":toolTip"))) {
        // ":toolTip" has 8 characters, so chopping 8 leaves the object name of the widget.
        auto* widget = root->findChild<QWidget*>(key.chopped(8));
        return widget ? widget->toolTip() : QString();
    }
    // "ComboBox6#4" means the item with index 4, counted from 0, of the list "ComboBox6". A
    // missing list or an index past its end gives an empty text.
    const int hash = key.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        auto* combo = root->findChild<QComboBox*>(key.left(hash));
        const int item = key.mid(hash + 1).toInt();
        return combo && item < combo->count() ? combo->itemText(item) : QString();
    }
    // The search is for QObject and not QWidget because actions are no widgets. An unknown name
    // gives null, every cast below then gives null too, and the function ends with an empty text.
    QObject* object = root->findChild<QObject*>(key);
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    if (auto* action = qobject_cast<QAction*>(object))
        return action->text();
    if (auto* menu = qobject_cast<QMenu*>(object))
        return menu->title();
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return group->title();
    // Labels, buttons, menus and group boxes are widgets as well, so this general case has to come
    // after them. What gets here is taken for a page, whose caption is on the tab and not on the
    // page itself.
    if (auto* page = qobject_cast<QWidget*>(object)) {
        // QTabWidget keeps its pages in an inner stacked widget, so the direct parent of a page is
        // not the tab widget and the chain has to be climbed. The nearest tab widget decides: if
        // the object is not one of its pages, indexOf() is -1 and the text stays empty.
        for (QWidget* w = page->parentWidget(); w; w = w->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                return tabs->indexOf(page) >= 0 ? tabs->tabText(tabs->indexOf(page)) : QString();
        }
    }
    return {};
}

// Every caption of the table and of the copy targets as the window shows them now.
QMap<QString, QString> shownCaptions(QWidget* root) {
    // A key for which root has no control gives an empty text each time, so it compares equal and
    // does no harm.
    QStringList keys = captionKeys();
    for (const CaptionCopy& copy : captionCopies()) {
        for (const QString& target : copy.targets) {
            // A target that is a list is taken apart into its items, "name#0", "name#1" and so on,
            // the form shownCaption() understands. Any other target goes in under its own name.
            // The null test inside the loop condition skips the loop for those.
            auto* combo = root->findChild<QComboBox*>(target);
            for (int i = 0; combo && i < combo->count(); ++i)
                keys << target + QStringLiteral("#%1").arg(i);
            if (!combo)
                keys << target;
        }
    }
    QMap<QString, QString> shown;
    for (const QString& key : keys)
        shown.insert(key, shownCaption(root, key));
    // The window title belongs to no child object, so it is added under a key of its own, with
    // brackets to keep it apart from object names.
    shown.insert(QStringLiteral("(title)"), root->windowTitle());
    return shown;
}

} // namespace

// Some tests only read the tables, others open a real window through WindowFixture. Each test
// makes its own window, so the language chosen in one cannot reach the next.
class TextTablesTest : public QObject {
    Q_OBJECT

private slots:
    void everyCaptionHasFourLanguages() {
        // With an empty table the loop below would check nothing and pass.
        QVERIFY(!captionKeys().isEmpty());
        QSet<QString> seen;
        for (const QString& key : captionKeys()) {
            QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("key twice: ") + key));
            seen.insert(key);
            for (const Language language : kLanguages) {
                const QString cell = cellName(key, language);
                const bool dash = caption(key, language).isEmpty();
                // The check goes both ways. An empty cell that is not in kCaptionDashes fails, and
                // so does a listed cell that has a text by now, so the list cannot grow stale.
                QVERIFY2(dash == kCaptionDashes.contains(cell),
                         qPrintable(cell + (dash ? QStringLiteral(" has no text")
                                                 : QStringLiteral(" is no longer a dash"))));
            }
        }
    }

    void everyMessageHasFourLanguages() {
        // The ids are walked by number from 0 up to Count, so Count must stay the last entry of
        // TextId and the values must have no gaps.
        for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
            const auto id = static_cast<TextId>(i);
            for (const Language language : kLanguages) {
                // "Nincs hiba" too: an empty error field in the other languages said nothing.
                QVERIFY2(!uiText(id, language).isEmpty(),
                         qPrintable(cellName(QStringLiteral("text id %1").arg(i), language)));
            }
        }
        // These ids are written out one by one, so a new window message has to be added here and
        // in noHungarianInOtherLanguages() to be checked.
        for (const WindowMessage id : {WindowMessage::AccentWarning, WindowMessage::SecurityCode,
                                       WindowMessage::HelpMissing, WindowMessage::NotYetRead}) {
            for (const Language language : kLanguages)
                QVERIFY(!windowMessage(id, language).isEmpty());
        }
    }

    // Misspelt texts and texts that said something else than their row means.
    void mendedTexts_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        // The texts are read from the tables while the rows are built, so these cases need no
        // window.
        const auto text = [](TextId id, Language l) { return uiText(id, l); };
        QTest::newRow("send done de")
            << text(TextId::SendDone, Language::German) << "Daten erfolgreich gesendet!";
        QTest::newRow("sending de")
            << text(TextId::SendRunning, Language::German) << "Daten werden gesendet...";
        QTest::newRow("sending sl")
            << text(TextId::SendRunning, Language::Slovenian) << "Pošiljanje podatkov v teku ...";
        // The blank at the end of a prefix is part of the expected text: the comparison is exact,
        // and losing it would fail the row.
        QTest::newRow("version hu")
            << text(TextId::VersionPrefix, Language::Hungarian) << "Modul szoftver verzió: ";
        QTest::newRow("check hu") << text(TextId::VersionCheck, Language::Hungarian)
                                  << "GSM ellenőrzése";
        QTest::newRow("check de") << text(TextId::VersionCheck, Language::German) << "GSM-Prüfung";
        QTest::newRow("imei de") << text(TextId::ImeiPrefix, Language::German) << "IMEI-Nummer: ";
        QTest::newRow("imei prompt de") << text(TextId::ImeiPrompt, Language::German)
                                        << "Bitte geben Sie die IMEI-Nummer des Geräts ein";
        QTest::newRow("quit de") << text(TextId::QuitQuestion, Language::German)
                                 << "Vorgang läuft, wirklich beenden???";
        QTest::newRow("network hu") << text(TextId::RegistrationNone, Language::Hungarian)
                                    << "Hálózatra nincs feljelentkezve";
        QTest::newRow("temperature hu")
            << text(TextId::EventSourceTemperatureMax, Language::Hungarian) << "Hőmérséklet max";
        QTest::newRow("unknown error en")
            << text(TextId::StatusUnknownError, Language::English) << "Unknown error: ";
        QTest::newRow("not read de") << windowMessage(WindowMessage::NotYetRead, Language::German)
                                     << "Modul noch nicht ausgelesen, bitte zuerst auslesen";
        QTest::newRow("error code sl")
            << caption(QStringLiteral("ModuleStatusWindow.Label7"), Language::Slovenian)
            << "Koda napake:";
        QTest::newRow("delayed input hu")
            << caption(QStringLiteral("ComboBox6#4"), Language::Hungarian)
            << "04/ Késleltetett bemenet";
        QTest::newRow("test report hu") << caption(QStringLiteral("Label98"), Language::Hungarian)
                                        << "Test jelentés ideje [sec]";
        QTest::newRow("monitor file filter en")
            << caption(QStringLiteral("MonitorWindow.SaveFilter"), Language::English)
            << "Text file (*.TXT)";
        // The message names a page in quotes, and that name must be the caption of the tab.
        // section() with 1, 1 takes what stands between the first and the second quote: from 'Open
        // "Voice" first' it takes 'Voice'. Without quotes the result is empty and the row fails.
        QTest::newRow("voice page name de")
            << text(TextId::VoiceUploadLeft, Language::German).section(QLatin1Char('"'), 1, 1)
            << caption(QStringLiteral("TabSheet22"), Language::German);
        QTest::newRow("voice page name sl")
            << text(TextId::VoiceUploadLeft, Language::Slovenian).section(QLatin1Char('"'), 1, 1)
            << caption(QStringLiteral("TabSheet22"), Language::Slovenian);
    }
    // Runs once for each row of mendedTexts_data(), so one wrong text does not hide the others.
    void mendedTexts() {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    // No Hungarian shows in another language. A cell the same as its Hungarian one must be a
    // term the languages share (names, device data, technical words the Hungarian texts
    // already give in English), each listed here; and no letter only Hungarian has appears
    // outside Hungarian. Both checks walk every row, so rows added later are checked too.
    void noHungarianInOtherLanguages() {
        // Whole texts are compared, with case, colon and trailing blank, so "Tamper" and "Tamper:"
        // or "Telnet mode" and "TELNET mode" each need an entry. An entry excuses a text only from
        // the check for equality, not from the check for letters.
        static const QSet<QString> shared = {"GSM modem mode!",
                                             "GSM Route check...",
                                             "GSM modem mode OK!",
                                             "Magyar|English|Deutsch|Slovenščina",
                                             "Modul",
                                             "Tamper",
                                             "Tamper:",
                                             "GPS",
                                             "GPRS",
                                             "CID/SMS",
                                             "Bad PIN",
                                             "SIM PIN CODE OFF, Waiting...",
                                             "SIM PIN CODE OFF, ERROR",
                                             "PIN CODE OK",
                                             "PIN CODE OFF",
                                             "SMS test",
                                             "Test send...",
                                             "IMEI number: ",
                                             "IMEI number",
                                             "GSM phonebook read...",
                                             "GSM phonebook write...",
                                             "Phonebook write OK",
                                             "GSM monitor mode",
                                             "MEMORY FAULT",
                                             "GSM Time: ",
                                             "REG ok",
                                             "COM OK",
                                             "COM ERROR",
                                             "Not",
                                             "Reset",
                                             "Help",
                                             "Extra",
                                             "Telnet mode",
                                             "TELNET mode",
                                             "GSM Route",
                                             "OK",
                                             "Restart program...",
                                             "Quorda_MARLEO",
                                             "GPS antenna",
                                             "GSM antenna",
                                             "IP>",
                                             "PORT>",
                                             "TX>",
                                             "Error>",
                                             "wavecom",
                                             "Kontakt",
                                             "PSTN Rx Gain:",
                                             "PSTN Tx Gain:",
                                             "DTMF Rx Gain:",
                                             "DTMF Tx Gain:",
                                             "PSTN send",
                                             "Memory load",
                                             "Monitor",
                                             "Datanet APN",
                                             "APN",
                                             "Server IP",
                                             "SIM"};
        // The letters ö and ü are missing on purpose, in both cases: German uses them too, and
        // they would flag correct German texts.
        static const QString hungarianOnly = QStringLiteral("áéíóőúűÁÉÍÓŐÚŰ");
        // The faults are collected and reported together at the end, so one run shows every cell
        // that needs a translation.
        QStringList faults;
        auto check = [&](const QString& cell, const std::array<QString, 4>& text) {
            for (const Language language :
                 {Language::English, Language::German, Language::Slovenian}) {
                // The array is indexed by the enum value, with Hungarian at 0. This is why "four"
                // below has to fill it in the order of Language.
                const QString& shown = text[static_cast<std::size_t>(language)];
                // An empty cell has nothing to show. Whether it may be empty is settled by the
                // tests for the four languages above.
                if (shown.isEmpty())
                    continue;
                const QString where = cellName(cell, language) + QStringLiteral(": ") + shown;
                if (shown == text[0] && !shared.contains(shown))
                    faults << where + QStringLiteral(" (as in Hungarian)");
                for (const QChar c : shown) {
                    if (hungarianOnly.contains(c)) {
                        faults << where + QStringLiteral(" (Hungarian letter)");
                        // One Hungarian letter is enough to report the cell. Without the break, a
                        // text with three of them would be listed three times.
                        break;
                    }
                }
            }
        };
        // Turns any lookup that takes a language into the array that "check" expects, so captions,
        // texts and window messages all go through the same rules.
        auto four = [](auto get) {
            return std::array<QString, 4>{get(Language::Hungarian), get(Language::English),
                                          get(Language::German), get(Language::Slovenian)};
        };
        for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
            const auto id = static_cast<TextId>(i);
            check(QStringLiteral("text id %1").arg(i),
                  four([id](Language l) { return uiText(id, l); }));
        }
        for (const QString& key : captionKeys())
            check(key, four([&key](Language l) { return caption(key, l); }));
        for (const WindowMessage id : {WindowMessage::AccentWarning, WindowMessage::SecurityCode,
                                       WindowMessage::HelpMissing, WindowMessage::NotYetRead})
            check(QStringLiteral("window message %1").arg(int(id)),
                  four([id](Language l) { return windowMessage(id, l); }));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A placeholder (%1, %2, ...) that one language drops or adds shows as "%2" or loses what
    // it stood for: every language has the Hungarian one's.
    void placeholdersAgreeInEveryLanguage() {
        // Matches one digit from 1 to 9, so a plain percent sign as in "50 %" is no placeholder.
        static const QRegularExpression mark(QStringLiteral("%[1-9]"));
        auto marks = [](const QString& text) {
            QStringList found;
            for (auto it = mark.globalMatch(text); it.hasNext();)
                found << it.next().captured();
            // Only the set of placeholders counts. Word order differs between languages and a
            // value may be shown twice, so "%2 / %1" and "%1, %2, %1" both come down to %1 and %2
            // and agree.
            found.sort();
            found.removeDuplicates();
            return found;
        };
        for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
            const auto id = static_cast<TextId>(i);
            // Hungarian is the reference. It is also in the loop below, where it simply agrees
            // with itself.
            const QStringList hungarian = marks(uiText(id, Language::Hungarian));
            for (const Language language : kLanguages) {
                QVERIFY2(marks(uiText(id, language)) == hungarian,
                         qPrintable(cellName(QStringLiteral("text id %1").arg(i), language) +
                                    QStringLiteral(": ") + uiText(id, language)));
            }
        }
    }

    // Texts that go to the module or to phones stay plain ASCII in every language.
    void dataDefaultsAreAscii() {
        for (const Language language : kLanguages) {
            // The loop below checks only the entries that are there, so a default missing in one
            // language would go unnoticed without comparing the counts.
            QCOMPARE(dataDefaults(language).size(), dataDefaults(Language::Hungarian).size());
            for (const DataDefault& text : dataDefaults(language))
                QVERIFY2(isAscii(text.text), qPrintable(cellName(text.name, language)));
            // This text is in the table of window texts and not among the data defaults, so it
            // needs a check of its own.
            QVERIFY(isAscii(uiText(TextId::SmsText, language)));
        }
    }

    void copyRulesHoldInEveryLanguage() {
        WindowFixture f;
        // One window goes through all the languages, so the copies must be renewed at every change
        // and not only when the window opens.
        f.window->openForKind(71);
        for (const Language language : kLanguages) {
            f.window->chooseLanguage(language);
            for (const CaptionCopy& copy : captionCopies()) {
                // If the source is a list, its items are compared one by one with those of each
                // target. itemText() gives an empty string past the end, so a target that is too
                // short fails as soon as the source has a text there.
                if (auto* source = f.find<QComboBox>(copy.source)) {
                    for (const QString& target : copy.targets) {
                        auto* combo = f.find<QComboBox>(target);
                        QVERIFY2(combo, qPrintable(target));
                        for (int i = 0; i < source->count(); ++i)
                            QCOMPARE(combo->itemText(i), source->itemText(i));
                    }
                    continue;
                }
                const QString text = shownCaption(f.window.get(), copy.source);
                // shownCaption() also gives an empty text for a control it cannot find. Without
                // this check a misspelt source and a misspelt target would count as equal.
                QVERIFY2(!text.isEmpty(), qPrintable(copy.source));
                for (const QString& target : copy.targets)
                    QVERIFY2(shownCaption(f.window.get(), target) == text,
                             qPrintable(cellName(target, language) + QStringLiteral(": ") +
                                        shownCaption(f.window.get(), target)));
            }
        }
    }

    // Whatever language came before, a language shows the same captions; English → German →
    // Hungarian gives back every caption the window started with.
    void languageAfterLanguageLeavesNothingBehind() {
        WindowFixture f;
        f.window->openForKind(71);
        // Taken before any language is chosen, this is the state that the way back to Hungarian
        // has to restore.
        const QMap<QString, QString> hungarian = shownCaptions(f.window.get());
        QMap<QString, QMap<QString, QString>> fromHungarian;
        // A fresh window for each language gives the captions reached directly from the start,
        // with no other language in between. Slovenian would not fit this comparison: its
        // "Contact1" cell keeps the earlier text, so its captions do depend on the language
        // before.
        for (const Language language : {Language::English, Language::German}) {
            WindowFixture fresh;
            fresh.window->openForKind(71);
            fresh.window->chooseLanguage(language);
            fromHungarian.insert(QLatin1String(languageName(language)),
                                 shownCaptions(fresh.window.get()));
        }
        // German is now reached by way of English. A caption that English sets and German does not
        // would still be English here and differ from the fresh window.
        f.window->chooseLanguage(Language::English);
        f.window->chooseLanguage(Language::German);
        const QMap<QString, QString> german = shownCaptions(f.window.get());
        // value() returns a copy, and binding it to a const reference keeps that copy alive until
        // the end of the function, so the iterators below stay valid.
        const QMap<QString, QString>& expected = fromHungarian.value(QStringLiteral("German"));
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(german.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": ") + german.value(it.key()) +
                                QStringLiteral(" instead of ") + it.value()));
        f.window->chooseLanguage(Language::Hungarian);
        const QMap<QString, QString> back = shownCaptions(f.window.get());
        // The loop walks the captions of the start. One that is missing afterwards reads as empty
        // and is reported, unless it was empty at the start too.
        for (auto it = hungarian.begin(); it != hungarian.end(); ++it)
            QVERIFY2(back.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": ") + back.value(it.key())));
    }

    // A "–" cell sets nothing: the control keeps the text of the language before.
    void dashCellKeepsThePreviousText() {
        WindowFixture f;
        f.window->openForKind(71);
        f.window->chooseLanguage(Language::English);
        f.window->chooseLanguage(Language::Slovenian);
        // "Contact" is the English text, left standing because Slovenian sets nothing for this
        // item. The second round goes through German first and must leave "Kontakt", which shows
        // that the text comes from the language before and is not fixed.
        QCOMPARE(f.find<QAction>(QStringLiteral("Contact1"))->text(), QStringLiteral("Contact"));
        f.window->chooseLanguage(Language::German);
        f.window->chooseLanguage(Language::Slovenian);
        QCOMPARE(f.find<QAction>(QStringLiteral("Contact1"))->text(), QStringLiteral("Kontakt"));
        // Everything else changed with the language.
        QCOMPARE(f.find<QMenu>(QStringLiteral("Belltsok1"))->title(), QStringLiteral("Nastavitve"));
    }
};

QTEST_MAIN(TextTablesTest)
#include "tst_text_tables.moc"
