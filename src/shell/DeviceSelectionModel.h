#pragma once

#include "base/Edition.h"
#include "shell/ShellTicks.h"

#include <QObject>
#include <QString>
#include <array>

namespace quorda {

class LanguageState;

// Everything the DeviceSelectionWindow shows, without the widgets: which device panels are
// visible with which caption and picture, which one blinks, the language flags and their
// indicators, the search gauge and the five status-bar texts. The window only mirrors it.
//
// Panels are numbered 1..7 (panel 2 lies under panel 3); flags 1..4 are Hungarian, English,
// German and Slovenian. Its three timers are tick sources made by the ShellTicks it is given.
class DeviceSelectionModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kPanels = 7;
    static constexpr int kFlags = 4;
    static constexpr int kStatusPanels = 5;
    static constexpr int kBlinkMs = 200;
    static constexpr int kFlagMs = 200;
    static constexpr int kGaugeMs = 50;
    static constexpr int kGaugeFull = 100;
    static constexpr int kFlagBlinkToggles = 6;

    // Initial: the colour the window was drawn with; Base: the grey set by activation, which
    // the blinking alternates with Red.
    enum class PanelColour { Initial, Base, Red };
    enum class Logo { Builtin, Hidden, EditionPicture, StartFolderFile };
    enum class IndicatorSet { Red, Green, None };

    DeviceSelectionModel(Edition edition, LanguageState& language, QString startFolder,
                         const ShellTicks& ticks = {}, QObject* parent = nullptr);

    // Runs on every activation of the window and again after a flag click.
    void activate();
    // Flag click, 1..4.
    void chooseFlag(int flag);
    // Detection answer or demo choice: the panel to blink (0 and 2 blink nothing).
    void highlight(int blinkPanel, bool blinkRunning);
    // "mode" = "TALVO": the panels of kinds 80, 71 and 30 announce the slow line.
    void showTalvoCaptions();
    void setStatus(int panel, const QString& text);
    // Why detection gets nowhere and what to do, in the user's language; empty: nothing to say.
    void setNotice(const QString& text);
    QString notice() const { return m_notice; }
    // The window was closed (by the DispatchTimer or its frame).
    void windowClosed();

    Edition edition() const { return m_edition; }
    bool panelVisible(int panel) const { return m_panels.at(slot(panel)).visible; }
    QString panelCaption(int panel) const { return m_panels.at(slot(panel)).caption; }
    QString panelPicture(int panel) const { return m_panels.at(slot(panel)).picture; }
    PanelColour panelColour(int panel) const { return m_panels.at(slot(panel)).colour; }
    QString windowCaption() const { return m_windowCaption; }
    QString exitCaption() const { return m_exitCaption; }
    QString portOkCaption() const { return m_portOkCaption; }
    QString portCancelCaption() const { return m_portCancelCaption; }
    QString languageCopy() const;
    // The indicator lit for the language (0..3), or -1.
    int litIndicator() const { return m_litIndicator; }
    IndicatorSet indicatorSet() const { return m_indicatorSet; }
    bool flagsVisible() const { return m_flagsVisible; }
    bool flagShown(int flag) const { return m_flagShown.at(static_cast<std::size_t>(flag - 1)); }
    int gauge() const { return m_gauge; }
    int blinkPanel() const { return m_blinkPanel; }
    QString status(int panel) const { return m_status.at(static_cast<std::size_t>(panel)); }
    bool demoButtonVisible() const { return m_demoButtonVisible; }
    bool sideStripVisible() const { return m_sideStripVisible; }
    bool extraPicturesVisible() const { return m_extraPicturesVisible; }
    Logo logo() const { return m_logo; }
    int logoLeft() const { return m_logoLeft; }
    // Edition 50's picture file and the picture used when it cannot be read.
    QString logoFile() const;
    QString logoPicture() const;
    QString windowIcon() const { return m_windowIcon; }

    // The picture of a panel for an edition (the configurator borrows these).
    static QString devicePicture(int panel, Edition edition);

public slots:
    void blinkTick();
    void flagTick();
    void gaugeTick();

signals:
    void changed();
    // An activation ran (pictures that come from files are loaded again).
    void activated();

private:
    struct Panel {
        bool visible = true;
        QString caption;
        QString picture;
        PanelColour colour = PanelColour::Initial;
    };
    static std::size_t slot(int panel) { return static_cast<std::size_t>(panel - 1); }
    Panel& panel(int n) { return m_panels[slot(n)]; }
    void applyEditionLayout();
    void applyLanguage();
    void applyEditionCaptions();

    Edition m_edition;
    LanguageState& m_language;
    QString m_startFolder;
    std::array<Panel, kPanels> m_panels;
    std::array<bool, kFlags> m_flagShown{true, true, true, true};
    std::array<QString, kStatusPanels> m_status;
    QString m_windowCaption;
    QString m_notice;
    QString m_exitCaption;
    QString m_portOkCaption;
    QString m_portCancelCaption = QStringLiteral("Mégse");
    QString m_search = QStringLiteral("Keresés...");
    QString m_windowIcon;
    int m_litIndicator = -1;
    IndicatorSet m_indicatorSet = IndicatorSet::Red;
    bool m_flagsVisible = true;
    bool m_demoButtonVisible = false;
    bool m_sideStripVisible = false;
    bool m_extraPicturesVisible = false;
    Logo m_logo = Logo::Builtin;
    int m_logoLeft = 0;
    int m_gauge = 0;
    int m_blinkPanel = 0;
    int m_flagBlinkCount = 0;
    int m_flagBlinkFlag = 0;
    link::TickSource* m_blinkTimer;
    link::TickSource* m_flagTimer;
    link::TickSource* m_gaugeTimer;
};

} // namespace quorda
