#pragma once

#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace quorda {
class DeviceSelectionModel;
}

namespace quorda::ui {

class IndicatorLed;

// The first working screen: the module families as pictures, the language flags, the search
// gauge and the buttons. It mirrors a DeviceSelectionModel and reports what the user does.
//
// Object names: devicePanel1..7 (with deviceCaption<n>, devicePicture<n> and the action
// startDemo<n>), flag1..4, flagLed1..4, flagLedGreen1..4, logo, sideStrip, extraPicture1..2,
// searchGauge, comPortButton, demoButton, registerButton, exitButton, statusPanel0..4.
class DeviceSelectionWindow : public QWidget {
    Q_OBJECT
public:
    explicit DeviceSelectionWindow(DeviceSelectionModel& model, QWidget* parent = nullptr);

    // The DispatchTimer closes the window; this is not the user leaving.
    void closeForDispatch();
    // Where the logo came from: the start folder's logo.jpg or a built-in picture.
    QString logoSource() const { return m_logoSource; }
    // The caption of the button that opens the site register, in the user's language.
    void setRegisterCaption(const QString& caption);

signals:
    void demoRequested(int panel);
    void flagClicked(int flag);
    void exitClicked();
    void comPortClicked();
    void registerClicked();
    // Closed by the window frame (not by the DispatchTimer).
    void closedByUser();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct PanelWidgets {
        QFrame* frame = nullptr;
        QLabel* caption = nullptr;
        QLabel* picture = nullptr;
        QString shownPicture;
    };
    void buildPanels();
    void buildFlags();
    void refresh();
    // Places every control for the panels the edition shows.
    void arrange();
    // A smaller font until the notice fits its place whole (the tool tip has it anyway).
    void placeRegister();
    void fitNotice();
    void loadLogo();

    DeviceSelectionModel& m_model;
    std::array<PanelWidgets, 7> m_panels;
    std::array<QToolButton*, 4> m_flags{};
    std::array<IndicatorLed*, 4> m_redLeds{};
    std::array<IndicatorLed*, 4> m_greenLeds{};
    std::array<QLabel*, 5> m_status{};
    std::array<QLabel*, 2> m_extraPictures{};
    QLabel* m_logo = nullptr;
    QLabel* m_sideStrip = nullptr;
    QProgressBar* m_gauge = nullptr;
    QLabel* m_notice = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QPushButton* m_comPort = nullptr;
    QPushButton* m_demo = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_register = nullptr;
    QString m_logoSource;
    QString m_iconSource;
    bool m_closingForDispatch = false;
};

} // namespace quorda::ui
