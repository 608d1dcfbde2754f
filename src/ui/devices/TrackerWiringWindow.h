#pragma once

#include "base/UiText.h"

#include <QDialog>

namespace quorda::devices::ui {

// The GPS tracker's wiring: a drawing of our own (painted, so it scales with the frame and
// carries its labels in the window's language) and "Kilépés".
class TrackerWiringWindow : public QDialog {
    Q_OBJECT
public:
    explicit TrackerWiringWindow(Language language, QWidget* parent = nullptr);
};

// The drawing alone, stretched to its frame.
class TrackerWiringPicture : public QWidget {
    Q_OBJECT
public:
    explicit TrackerWiringPicture(Language language, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Language m_language;
};

} // namespace quorda::devices::ui
