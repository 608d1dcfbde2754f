#pragma once

#include <QWidget>

class QLabel;

namespace quorda::ui {

// Stand-in for a device configurator that has not been built yet (converter, trackers): it
// carries the window's title, the device label the dispatcher sets and the state it hands
// over, so that the start-up flow can be used and checked end to end.
class DeviceWindowPlaceholder : public QWidget {
    Q_OBJECT
public:
    DeviceWindowPlaceholder(const QString& objectName, const QString& title,
                            QWidget* parent = nullptr);

    void setDeviceLabel(const QString& text);
    QString deviceLabel() const;
    void setSequencerState(int state) { m_state = state; }
    int sequencerState() const { return m_state; }

private:
    QLabel* m_label = nullptr;
    int m_state = 0;
};

} // namespace quorda::ui
