#include "gsm/EventLogReader.h"
#include "gsm/MeasurementRingReader.h"
#include "gsm/ModuleSession.h"
#include "gsm/StatusPoll.h"
#include "link/StateNumbers.h"
#include "support/FakeLink.h"

#include <QRegularExpression>
#include <QTest>

using namespace quorda;

// The list of state numbers and the operations that register them agree: every operation of
// the configurator on one sequencer, each number taken exactly once.
class StateNumbersTest : public QObject {
    Q_OBJECT
private slots:
    void everyOperationTakesItsListedNumbersOnce() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("already registered")));
        gsm::ModuleSession session{std::make_unique<FakeLink>()};
        gsm::StatusPoll status{session.sequencer()};
        gsm::EventLogReader events{session.sequencer()};
        gsm::MeasurementRingReader ring{session.sequencer()};
        for (const int number : link::state::kAll) {
            // Idle registers nothing; the probe loop is the main window's own machine.
            const bool sequencerState = number != link::state::kIdle &&
                                        number != link::state::kProbeA &&
                                        number != link::state::kProbeB;
            QVERIFY2(session.sequencer().hasState(number) == sequencerState,
                     qPrintable(QString::number(number)));
        }
    }
};

QTEST_GUILESS_MAIN(StateNumbersTest)
#include "tst_state_numbers.moc"
