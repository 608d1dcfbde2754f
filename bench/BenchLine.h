#pragma once

// What the transfer rows share: the line speed, a run's timing, the minimal client and the
// row printer.
#include <QByteArray>
#include <QString>
#include <QVector>

namespace quorda::bench {

constexpr int kBaud = 9600;

// What one run took; the tail is the part from the last byte write on (the block phase of a
// kind-100 send with the step into it), zero when there is none.
struct Timing {
    bool done = false;
    double seconds = 0;
    double tailSeconds = 0;
    // The typical time from one command to the next, which load spikes hardly move.
    double medianExchangeMs = 0;
};

double medianGapMs(QVector<qint64> sentAt);
// The reply a frame asks for, in bytes.
int replySize(const QByteArray& frame);
bool isByteWrite(const QByteArray& frame);
// The time the frames and their replies take on the line alone.
double wireSeconds(const QVector<QByteArray>& frames);
// The minimal client: open, then for each frame one write and reads until its reply is
// complete. Its time, like the tool's, includes opening the port.
Timing runMinimal(const QString& port, const QVector<QByteArray>& frames, int kind);
void printRow(const char* name, double tool, double minimal, double wire, int resends,
              const Timing* toolTiming = nullptr, const Timing* minimalTiming = nullptr);
bool better(const Timing& candidate, const Timing& best);

} // namespace quorda::bench
