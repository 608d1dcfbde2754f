#pragma once

#include <QWidget>

namespace quorda::config::ui {

// "Életjel": the periodic life signal. The three number fields are used only while
// "Életjel küldés" is checked.
class LifeSignalPage : public QWidget {
    Q_OBJECT
public:
    explicit LifeSignalPage(QWidget* parent = nullptr);
    // Enables the number fields by the check box; also run after decoding.
    void applySwitchRule();
};

} // namespace quorda::config::ui
