#pragma once

#include <QWidget>

namespace quorda::config::ui {

// "GPRS": test report period and the GPRS mode. The access point and server fields are
// shown for "Egyéni APN" only, where the user types them; the other modes fill or clear
// them out of sight.
class GprsPage : public QWidget {
    Q_OBJECT
public:
    explicit GprsPage(QWidget* parent = nullptr);

    // Shows or hides the two fields for the mode ComboBox14 shows; the window calls it
    // whenever the model was shown on the page.
    void applyModeRule();

signals:
    // The user chose a mode in ComboBox14.
    void modeChosen(int mode);
};

} // namespace quorda::config::ui
