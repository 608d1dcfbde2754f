// The rows of the DispatchTimer for every kind and edition.
#include "shell/DispatchPlan.h"

#include <QTest>

using namespace quorda;

// Lets the enum travel through a test column and QFETCH. The macro has to stand outside any
// namespace, hence the full name.
Q_DECLARE_METATYPE(quorda::DispatchTarget)

class DispatchPlanTest : public QObject {
    Q_OBJECT
private slots:
    // A row is named after its kind, with the edition behind a slash when it is not 1. Label and
    // panel are separate columns because the two texts can differ for the same row.
    void rows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("edition");
        QTest::addColumn<DispatchTarget>("target");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("mainShown");
        using T = DispatchTarget;
        // Kind 30 is the one that keeps the main window on screen, in both of its editions here;
        // the other rows expect it hidden.
        QTest::newRow("30") << 30 << 1 << T::MainWindow << "Quorda-GPRS-CID found"
                            << "" << 0 << true;
        QTest::newRow("30/10") << 30 << 10 << T::MainWindow << "Kambrix GPRS-CID found"
                               << "" << 0 << true;
        // Kinds 50 and 61 are the two that expect a target state of 1. Kind 60 also opens a window
        // of its own, but with state 0.
        QTest::newRow("50") << 50 << 1 << T::ConverterWindow << "GPRS to ContactID konverter"
                            << "" << 1 << false;
        QTest::newRow("61") << 61 << 1 << T::AreaTrackerWindow << "Quorda_GPS_MARLEO"
                            << "" << 1 << false;
        QTest::newRow("60") << 60 << 1 << T::GprsTrackerWindow << "Quorda_GPS_TALVO"
                            << "" << 0 << false;
        // Here the texts differ, Quorda4 as label and Quorda-4 as panel, so one must not be
        // derived from the other.
        QTest::newRow("70") << 70 << 1 << T::ModuleConfigurator << "Quorda4"
                            << "Quorda-4" << 0 << false;
        QTest::newRow("70/10") << 70 << 10 << T::ModuleConfigurator << "Kambrix GSM4"
                               << "Kambrix GSM4" << 0 << false;
        QTest::newRow("70/20") << 70 << 20 << T::ModuleConfigurator << "Gravlyn GSM"
                               << "Gravlyn GSM" << 0 << false;
        QTest::newRow("71") << 71 << 1 << T::ModuleConfigurator << "V-LNK"
                            << "V-LNK" << 0 << false;
        // The edition changes only the two texts: target, state and main window stay as in the row
        // for 71.
        QTest::newRow("71/40") << 71 << 40 << T::ModuleConfigurator << "Quorda T-ORB"
                               << "Quorda T-ORB" << 0 << false;
        QTest::newRow("71/50") << 71 << 50 << T::ModuleConfigurator << "Mavlet"
                               << "Mavlet" << 0 << false;
        // Another pair that differs, this time by more than a hyphen.
        QTest::newRow("80") << 80 << 1 << T::ModuleConfigurator << "Quorda1"
                            << "Quorda-1_PC" << 0 << false;
        QTest::newRow("80/30") << 80 << 30 << T::ModuleConfigurator << "Dunix"
                               << "Dunix" << 0 << false;
        QTest::newRow("90") << 90 << 1 << T::ModuleConfigurator << "Quorda-GPS"
                            << "Quorda-GPS" << 0 << false;
        // Edition 10 changes the panel text alone. The label stays as it is for edition 1, unlike
        // kind 70, where both change.
        QTest::newRow("90/10: label keeps its default")
            << 90 << 10 << T::ModuleConfigurator << "Quorda-GPS"
            << "Kambrix GPS" << 0 << false;
        QTest::newRow("100") << 100 << 1 << T::ModuleConfigurator << "Quorda_CID"
                             << "Quorda-CID" << 0 << false;
        QTest::newRow("100/30") << 100 << 30 << T::ModuleConfigurator << "Dunixa-CID"
                                << "Dunixa-CID" << 0 << false;
        // A kind without a window still gives a complete row, with empty texts and state 0, so a
        // caller can read it without a special case.
        QTest::newRow("40 opens nothing") << 40 << 1 << T::None << ""
                                          << "" << 0 << false;
    }
    void rows() {
        QFETCH(int, kind);
        QFETCH(int, edition);
        QFETCH(DispatchTarget, target);
        QFETCH(QString, label);
        QFETCH(QString, panel);
        QFETCH(int, state);
        QFETCH(bool, mainShown);
        const DispatchRow row = dispatchRow(kind, Edition{edition});
        // The row must also carry the kind it was asked for, which holds even for kind 40 with no
        // target.
        QCOMPARE(row.kind, kind);
        QCOMPARE(row.target, target);
        QCOMPARE(row.mainLabel, label);
        QCOMPARE(row.configuratorPanel, panel);
        QCOMPARE(row.targetState, state);
        QCOMPARE(row.showMainWindow, mainShown);
    }

    // What detecting a kind does to the pictures. Dispatching and blinking are independent: 60 and
    // 61 dispatch with panel 0 and no blinking, while 40 does neither.
    void detectionTable_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("dispatches");
        QTest::addColumn<int>("blinkPanel");
        QTest::addColumn<bool>("blinking");
        QTest::newRow("30 names panel 2") << 30 << true << 2 << true;
        QTest::newRow("50") << 50 << true << 5 << true;
        QTest::newRow("60 stops blinking") << 60 << true << 0 << false;
        QTest::newRow("61 dispatches like 60") << 61 << true << 0 << false;
        // Kinds 70 and 71 share panel 3, so the panel number does not identify the kind.
        QTest::newRow("70") << 70 << true << 3 << true;
        QTest::newRow("71") << 71 << true << 3 << true;
        QTest::newRow("80") << 80 << true << 1 << true;
        QTest::newRow("90") << 90 << true << 6 << true;
        QTest::newRow("100") << 100 << true << 7 << true;
        QTest::newRow("40") << 40 << false << 0 << false;
    }
    void detectionTable() {
        QFETCH(int, kind);
        QFETCH(bool, dispatches);
        QFETCH(int, blinkPanel);
        QFETCH(bool, blinking);
        const DetectionHighlight highlight = detectionHighlight(kind);
        QCOMPARE(highlight.dispatches, dispatches);
        QCOMPARE(highlight.blinkPanel, blinkPanel);
        QCOMPARE(highlight.blinkRunning, blinking);
    }

    // The configurator kinds get the same panel numbers as in the detection table. Kind 50 blinks
    // panel 5 there but gets 0 here, because it opens the converter window and not the
    // configurator.
    void configuratorPictures() {
        QCOMPARE(configuratorPicturePanel(100), 7);
        QCOMPARE(configuratorPicturePanel(90), 6);
        QCOMPARE(configuratorPicturePanel(80), 1);
        QCOMPARE(configuratorPicturePanel(70), 3);
        QCOMPARE(configuratorPicturePanel(71), 3);
        QCOMPARE(configuratorPicturePanel(50), 0);
    }
};

// As these are plain table lookups, a main without a GUI application is enough.
QTEST_GUILESS_MAIN(DispatchPlanTest)
#include "tst_dispatch_plan.moc"
