#pragma once

#include <QWidget>

namespace quorda::config::ui {

// "GPS": use of the GPS receiver and NMEA code sending.
class GpsPage : public QWidget {
    Q_OBJECT
public:
    explicit GpsPage(QWidget* parent = nullptr);
};

} // namespace quorda::config::ui
