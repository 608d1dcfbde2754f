#pragma once

#include <QFrame>

namespace quorda::config::ui {

// The installer's notes about the installation, saved with a profile file: six text fields
// and the "Mentés" / "Megnyitás" buttons.
class ClientDataPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kFields = 6;
    static constexpr int kFieldLength = 128;
    explicit ClientDataPanel(QWidget* parent = nullptr);

signals:
    void saveRequested();
    void openRequested();
};

} // namespace quorda::config::ui
