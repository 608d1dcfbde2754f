#pragma once

#include <QWidget>

namespace quorda::config::ui {

// "GPRS": test report period and the GPRS mode. The access point and server fields are
// kept hidden; the mode fills or clears them.
class GprsPage : public QWidget {
    Q_OBJECT
public:
    explicit GprsPage(QWidget* parent = nullptr);

signals:
    // The user chose a mode in ComboBox14.
    void modeChosen(int mode);
};

} // namespace quorda::config::ui
