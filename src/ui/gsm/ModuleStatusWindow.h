#pragma once

#include "base/UiText.h"
#include "gsm/StatusRecord.h"

#include <QDialog>
#include <QTimer>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace quorda::ui {
class IndicatorLed;
}

namespace quorda::gsm {
class StatusPoll;
}

namespace quorda::link {
class TickSource;
}

namespace quorda::gsm::ui {

// "Modul állapot": the live status of the module. Showing the window starts the poll, closing
// (or hiding) it stops it; after each complete cycle the decoded record (decodeStatus) is drawn and
// the LED flashes. A one-second tick shows "COM OK" while cycles arrive, else "COM ERROR" on red.
class ModuleStatusWindow : public QDialog {
    Q_OBJECT
public:
    // seconds: the one-second tick while the window is shown; empty for a timer.
    ModuleStatusWindow(StatusPoll& poll, Language language, int edition, bool serviceMode,
                       std::unique_ptr<link::TickSource> seconds = {}, QWidget* parent = nullptr);
    ~ModuleStatusWindow() override;

    QString linkText() const;
    QString clockText() const;
    // The poll the window shows.
    const StatusPoll& poll() const { return m_poll; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildWindow();
    void secondTick();
    void applyLanguage();
    void redraw();
    void setLamp(QLabel* panel, Lamp lamp);
    void setLinkPanel(const QString& text, bool ok);

    StatusPoll& m_poll;
    Language m_language;
    int m_edition;
    bool m_serviceMode;
    bool m_started = false;
    std::array<QLabel*, 4> m_inputs{};
    QLabel* m_tamper = nullptr;
    QLabel* m_supply = nullptr;
    QLabel* m_output1 = nullptr;
    QLabel* m_output2 = nullptr;
    QLabel* m_output2Caption = nullptr;
    QProgressBar* m_signal = nullptr;
    QLineEdit* m_error = nullptr;
    QLineEdit* m_registration = nullptr;
    QLabel* m_temperatureCaption = nullptr;
    QLineEdit* m_temperature = nullptr;
    std::array<QLabel*, 4> m_cidCaptions{};
    std::array<QLineEdit*, 4> m_cidFields{};
    QPushButton* m_testEnd = nullptr;
    QPushButton* m_quit = nullptr;
    QLabel* m_clockPanel = nullptr;
    QLabel* m_linkPanel = nullptr;
    QWidget* m_statusBar = nullptr;
    quorda::ui::IndicatorLed* m_led = nullptr;
    link::TickSource* m_seconds;
    QTimer m_ledOff;
};

} // namespace quorda::gsm::ui
