// What the selection window shows, per edition and language, and its three timers (hand
// tick sources, ticked by the test).
#include "base/LanguageState.h"
#include "shell/DeviceSelectionModel.h"
#include "support/HandTicks.h"
#include "support/TempSettings.h"

#include <QTest>
#include <memory>

using namespace quorda;
using Colour = DeviceSelectionModel::PanelColour;

// Each test builds a LanguageState and a DeviceSelectionModel for one edition, calls activate()
// where captions, flags or panels are checked, and reads the result through the model's getters.
// The language state is declared before the model that takes it, so it is also destroyed after it.
// Tests of timed behaviour pass ticks.maker() to the constructor and then step the Flag, Blink or
// Gauge source themselves, so no test waits for real time.
class SelectionModelTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

    static QList<int> visiblePanels(const DeviceSelectionModel& model) {
        QList<int> panels;
        for (int n = 1; n <= DeviceSelectionModel::kPanels; ++n) {
            if (model.panelVisible(n))
                panels << n;
        }
        return panels;
    }

private slots:
    // Qt Test runs init() and cleanup() around each data row, so a language stored by one row is
    // gone before the next and an empty store can be tested at any place in the table.
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    // The captions of panels 1 and 3 are checked in all editions, also where the panel is hidden:
    // edition 1 shows only panels 2 and 3 but still expects a caption for panel 1. No language is
    // stored by the test, and editions 20 and 50 then come up with an English window caption, the
    // others with a Hungarian one.
    void editionLayout_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QList<int>>("panels");
        QTest::addColumn<QString>("caption1");
        QTest::addColumn<QString>("caption3");
        QTest::addColumn<QString>("windowCaption");
        QTest::addColumn<bool>("logoShown");
        QTest::addColumn<bool>("flags");
        QTest::addColumn<bool>("demoButton");
        QTest::newRow("1: only V-LNK over panel 2") << 1 << QList<int>{2, 3} << "QUORDA - 1"
                                                    << "V-LNK"
                                                    << "Keresés... VLNK" << true << true << false;
        QTest::newRow("10") << 10 << QList<int>{1, 2, 3} << "Kambrix Q1"
                            << "Kambrix Q4"
                            << "Keresés... VLNK" << false << true << false;
        QTest::newRow("20") << 20 << QList<int>{1} << "Gravlyn"
                            << "V-LNK"
                            << "Search... Gravlyn GSM" << false << false << false;
        QTest::newRow("30") << 30 << QList<int>{1, 7} << "Dunix"
                            << "V-LNK"
                            << "Keresés... Dunix" << true << true << false;
        QTest::newRow("40") << 40 << QList<int>{1, 2, 3, 6, 7} << "QUORDA - 1"
                            << "Quorda T-ORB"
                            << "Keresés... VLNK" << true << true << false;
        QTest::newRow("50") << 50 << QList<int>{2, 3} << "Tindral"
                            << "Mavlet"
                            << "Search... Vek GSM" << true << true << true;
    }
    void editionLayout() {
        QFETCH(int, edition);
        QFETCH(QList<int>, panels);
        QFETCH(QString, caption1);
        QFETCH(QString, caption3);
        QFETCH(QString, windowCaption);
        QFETCH(bool, logoShown);
        QFETCH(bool, flags);
        QFETCH(bool, demoButton);
        LanguageState language{Edition{edition}};
        DeviceSelectionModel model(Edition{edition}, language, m_settings->folder());
        model.activate();
        QCOMPARE(visiblePanels(model), panels);
        QCOMPARE(model.panelCaption(1), caption1);
        QCOMPARE(model.panelCaption(3), caption3);
        QCOMPARE(model.windowCaption(), windowCaption);
        QCOMPARE(model.logo() != DeviceSelectionModel::Logo::Hidden, logoShown);
        QCOMPARE(model.flagsVisible(), flags);
        QCOMPARE(model.demoButtonVisible(), demoButton);
        // These four panels get the base colour in all six editions, shown or not. Panel 4 is left
        // out because it can still have its initial colour, as hiddenPanelBlinksFromItsOwnColour
        // shows for edition 1.
        for (int n : {1, 3, 6, 7})
            QCOMPARE(model.panelColour(n), Colour::Base);
    }

    // Covers what sets single editions apart and does not fit the columns of editionLayout. The
    // five models live side by side, each with its own language state, and only edition 50 is
    // given a folder, since its logo is a file looked up there.
    void editionExtras() {
        LanguageState l10{Edition{10}}, l20{Edition{20}}, l30{Edition{30}}, l40{Edition{40}},
            l50{Edition{50}};
        DeviceSelectionModel m10(Edition{10}, l10, {}), m20(Edition{20}, l20, {}),
            m30(Edition{30}, l30, {}), m40(Edition{40}, l40, {}),
            m50(Edition{50}, l50, m_settings->folder());
        for (auto* model : {&m10, &m20, &m30, &m40, &m50})
            model->activate();
        QVERIFY(m10.extraPicturesVisible());
        QVERIFY(m10.panelPicture(1).contains(QLatin1String("kambrix")));
        QVERIFY(m20.windowIcon().contains(QLatin1String("gravlyn")));
        QCOMPARE(m20.indicatorSet(), DeviceSelectionModel::IndicatorSet::None);
        QCOMPARE(m30.logo(), DeviceSelectionModel::Logo::EditionPicture);
        QCOMPARE(m30.panelCaption(7), QStringLiteral("Dunix-CID"));
        QVERIFY(!m30.sideStripVisible());
        QVERIFY(m40.sideStripVisible());
        QCOMPARE(m50.logo(), DeviceSelectionModel::Logo::StartFolderFile);
        QCOMPARE(m50.logoFile(), m_settings->folder() + QStringLiteral("/logo.jpg"));
        QCOMPARE(m50.logoLeft(), 24);
        QCOMPARE(m50.indicatorSet(), DeviceSelectionModel::IndicatorSet::Green);
        // QString treats null and empty as equal, so this holds for a caption that was never set
        // as well as for one set to nothing.
        QCOMPARE(m50.panelCaption(6), QString());
        QCOMPARE(m50.panelCaption(7), QStringLiteral("Quellin"));
    }

    // The stored digit is also the number of the lit indicator, from 0 for Hungarian to 3 for
    // Slovenian.
    void language_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("indicator");
        QTest::addColumn<QString>("windowCaption");
        QTest::addColumn<QString>("exitCaption");
        QTest::addColumn<QString>("okCaption");
        QTest::newRow("empty is Hungarian") << QString() << 0 << "Keresés... VLNK"
                                            << "Kilépés"
                                            << "Rendben";
        QTest::newRow("English") << "1" << 1 << "Search... VLNK"
                                 << "Exit"
                                 << "OK";
        QTest::newRow("German") << "2" << 2 << "Suche... VLNK"
                                << "Beenden"
                                << "OK";
        QTest::newRow("Slovenian") << "3" << 3 << "Iskanje... VLNK"
                                   << "Končaj"
                                   << "V redu";
        // A value outside 0 to 3 lights no indicator and leaves the captions as they were at the
        // start. Only the window caption tells this from Hungarian: it reads "V-LNK" with a
        // hyphen, where the Hungarian row has "VLNK". The exit and OK captions are the same in
        // both rows.
        QTest::newRow("4 keeps the first captions") << "4" << -1 << "Keresés... V-LNK"
                                                    << "Kilépés"
                                                    << "Rendben";
    }
    void language() {
        QFETCH(QString, stored);
        QFETCH(int, indicator);
        QFETCH(QString, windowCaption);
        QFETCH(QString, exitCaption);
        QFETCH(QString, okCaption);
        // For the empty row nothing is written, so the key is missing altogether. The other rows
        // store their value before the language state and the model are built.
        if (!stored.isEmpty())
            m_settings->write(setting::kLanguage, stored);
        LanguageState language{Edition{1}};
        DeviceSelectionModel model(Edition{1}, language, {});
        model.activate();
        QCOMPARE(model.litIndicator(), indicator);
        QCOMPARE(model.windowCaption(), windowCaption);
        QCOMPARE(model.exitCaption(), exitCaption);
        QCOMPARE(model.portOkCaption(), okCaption);
        // An empty store gets "0" written back at once.
        QCOMPARE(m_settings->read(setting::kLanguage), stored.isEmpty() ? "0" : stored);
        // The copy follows the store even for a value that names no language: "4" stays "4" and is
        // not replaced by a default.
        QCOMPARE(model.languageCopy(), stored.isEmpty() ? "0" : stored);
    }

    // The edition's own caption and the port window's cancel button follow the language too.
    void editionCaptionAndCancelFollowTheLanguage_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Hungarian") << "0"
                                   << "Keresés... Dunix"
                                   << "Mégse";
        QTest::newRow("English") << "1"
                                 << "Search... Dunix"
                                 << "Cancel";
        QTest::newRow("German") << "2"
                                << "Suche... Dunix"
                                << "Abbrechen";
        QTest::newRow("Slovenian") << "3"
                                   << "Iskanje... Dunix"
                                   << "Prekliči";
    }
    void editionCaptionAndCancelFollowTheLanguage() {
        QFETCH(QString, stored);
        QFETCH(QString, caption);
        QFETCH(QString, cancel);
        // Written for the same edition that the language state and the model below are built with,
        // so that they look under the same key.
        m_settings->write(setting::kLanguage, stored, Edition{30});
        LanguageState language{Edition{30}};
        DeviceSelectionModel model(Edition{30}, language, {});
        model.activate();
        QCOMPARE(model.windowCaption(), caption);
        QCOMPARE(model.portCancelCaption(), cancel);
    }

    // Flags count from 1 but stored languages from 0, so flag 3 stores "2" and lights indicator 2.
    void flagClickStoresAndBlinksTheFlag() {
        LanguageState language{Edition{1}};
        TickSet<ShellTick> ticks;
        DeviceSelectionModel model(Edition{1}, language, {}, ticks.maker());
        model.activate();
        model.chooseFlag(3);
        QCOMPARE(m_settings->read(setting::kLanguage), QStringLiteral("2"));
        QCOMPARE(model.languageCopy(), QStringLiteral("2"));
        QCOMPARE(model.windowCaption(), QStringLiteral("Suche... VLNK"));
        QCOMPARE(model.litIndicator(), 2);
        QVERIFY(ticks[ShellTick::Flag].isActive());
        QList<bool> shown;
        // Ticks 1, 3 and 5 hide the flag and ticks 2, 4 and 6 show it again. Tick 7 changes
        // nothing on the screen and only stops the timer, which is why the expected list ends with
        // two true values. The other three flags must stay shown throughout.
        for (int i = 0; i < 7; ++i) {
            ticks[ShellTick::Flag].tick();
            shown << model.flagShown(3);
            QVERIFY(model.flagShown(1) && model.flagShown(2) && model.flagShown(4));
        }
        // Three times away and back, then the timer stops with every flag shown.
        QCOMPARE(shown, (QList<bool>{false, true, false, true, false, true, true}));
        QVERIFY(!ticks[ShellTick::Flag].isActive());
    }

    // The second click comes while flag 1 is hidden, the one moment when it could get lost: the
    // ticks that follow blink flag 4, so flag 1 has to be brought back separately. Seven ticks are
    // one whole blink, after which flag 4 must be shown too.
    void secondFlagClickWhileBlinkingRestoresTheFirst() {
        LanguageState language{Edition{50}};
        TickSet<ShellTick> ticks;
        DeviceSelectionModel model(Edition{50}, language, {}, ticks.maker());
        model.activate();
        model.chooseFlag(1);
        ticks[ShellTick::Flag].tick(); // flag 1 hidden
        QVERIFY(!model.flagShown(1));
        model.chooseFlag(4);
        QCOMPARE(model.litIndicator(), 3); // the green lamp moved to the Slovenian line
        for (int i = 0; i < 7; ++i)
            ticks[ShellTick::Flag].tick();
        for (int flag = 1; flag <= 4; ++flag)
            QVERIFY(model.flagShown(flag));
    }

    // Covers panels that blink, a visible panel that does not (2), and numbers on either side of
    // the panel range (0 and 9), which must be accepted without effect on the panels.
    void blinkAlternatesTheNamedPanel_data() {
        QTest::addColumn<int>("panel");
        QTest::addColumn<bool>("blinks");
        QTest::newRow("3") << 3 << true;
        QTest::newRow("7") << 7 << true;
        QTest::newRow("2 names no blinking panel") << 2 << false;
        QTest::newRow("0 is none") << 0 << false;
        QTest::newRow("9 is none") << 9 << false;
    }
    void blinkAlternatesTheNamedPanel() {
        QFETCH(int, panel);
        QFETCH(bool, blinks);
        LanguageState language{Edition{40}};
        TickSet<ShellTick> ticks;
        DeviceSelectionModel model(Edition{40}, language, {}, ticks.maker());
        model.activate();
        model.highlight(panel, true);
        // The timer starts for all rows, even when the number names no panel that can blink.
        QVERIFY(ticks[ShellTick::Blink].isActive());
        QList<Colour> seen;
        for (int i = 0; i < 3; ++i) {
            ticks[ShellTick::Blink].tick();
            // Colours are asked for only within 1 to 7, so rows 0 and 9 collect nothing here.
            if (panel >= 1 && panel <= 7)
                seen << model.panelColour(panel);
        }
        if (blinks)
            QCOMPARE(seen, (QList<Colour>{Colour::Red, Colour::Base, Colour::Red}));
        // Three ticks leave a blinking panel red, so a panel blinking along by mistake would be
        // red now as well; after an even number it would be back at its base colour and go
        // unnoticed. The check is for "not red" rather than for the base colour, because a panel
        // may still have its initial one.
        for (int n = 1; n <= 7; ++n) {
            if (n != panel || !blinks)
                QVERIFY(model.panelColour(n) != Colour::Red);
        }
        model.windowClosed();
        QVERIFY(!ticks[ShellTick::Blink].isActive());
    }

    // A tick turns a panel in the base colour red and a panel in another colour to the base
    // colour. Panel 4 therefore needs two ticks to turn red, where panels 3 and 7 in the test
    // above need one. Edition 1 does not show panel 4, yet its colour changes all the same.
    void hiddenPanelBlinksFromItsOwnColour() {
        // Panel 4 never got the base colour; the first tick gives it, the second turns red.
        LanguageState language{Edition{1}};
        TickSet<ShellTick> ticks;
        DeviceSelectionModel model(Edition{1}, language, {}, ticks.maker());
        model.activate();
        QCOMPARE(model.panelColour(4), Colour::Initial);
        model.highlight(4, true);
        ticks[ShellTick::Blink].tick();
        QCOMPARE(model.panelColour(4), Colour::Base);
        ticks[ShellTick::Blink].tick();
        QCOMPARE(model.panelColour(4), Colour::Red);
    }

    // The gauge timer runs from construction on, so activate() is not called. The test does not
    // fix the step per tick: 150 ticks must be enough to reach 100, and those left over must not
    // push the gauge beyond it.
    void gaugeFillsToOneHundredAndStops() {
        LanguageState language{Edition{1}};
        TickSet<ShellTick> ticks;
        DeviceSelectionModel model(Edition{1}, language, {}, ticks.maker());
        QVERIFY(ticks[ShellTick::Gauge].isActive());
        QCOMPARE(ticks[ShellTick::Gauge].interval(), 50);
        for (int i = 0; i < 150; ++i)
            ticks[ShellTick::Gauge].tick();
        QCOMPARE(model.gauge(), 100);
        QVERIFY(!ticks[ShellTick::Gauge].isActive());
    }
};

// Runs without a GUI application, so the model must not come to depend on one.
QTEST_GUILESS_MAIN(SelectionModelTest)
#include "tst_selection_model.moc"
