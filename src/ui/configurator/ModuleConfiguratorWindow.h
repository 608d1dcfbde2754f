#pragma once

#include "base/Edition.h"
#include "base/UiText.h"
#include "config/GprsPresets.h"
#include "config/ImageCodec.h"
#include "config/SendPlan.h"
#include "config/SettingsModel.h"
#include "link/ConfigImage.h"
#include "link/SerialLink.h"
#include "link/TickSource.h"
#include "shell/ModuleConfiguratorHost.h"
#include "ui/configurator/ButtonRow.h"
#include "ui/configurator/ConfiguratorMenus.h"
#include "ui/configurator/ConfiguratorPages.h"
#include "ui/gsm/WindowTicks.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace quorda::gsm {
class ModuleSession;
namespace ui {
class DiagnosticsMenu;
}
} // namespace quorda::gsm
namespace quorda::link {
class SequencerClock;
} // namespace quorda::link
namespace quorda::sites {
struct RecordResult;
struct SiteData;
namespace ui {
class WindowRecorder;
}
} // namespace quorda::sites

namespace quorda::config::ui {

class EditTracker;
class ModelBinder;
class Prompter;
class StatusPanels;

// The module configurator of the GSM communicators (kinds 70, 71, 80, 90 and 100): the
// settings pages bound to a SettingsModel, the read/send/restart/quit buttons driving a
// ModuleSession, the gauge and the four-panel status bar (port, device, software version,
// activity).
//
// The shell creates it once with its edition, the main window's PortReleased test and the
// language, then calls openForKind() whenever a kind is detected or chosen. closed() tells
// the shell that the user has left the configurator.
class ModuleConfiguratorWindow : public QMainWindow, public ModuleConfiguratorHost {
    Q_OBJECT
public:
    // link: the serial link to use; empty for the real serial port. ticks: the tick sources
    // of the window (its sequencer, once opened) and of the windows it opens; empty for timers.
    ModuleConfiguratorWindow(Edition edition, std::function<bool()> portGate, Language language,
                             std::unique_ptr<link::SerialLink> link = {}, WindowTicks ticks = {},
                             QWidget* parent = nullptr);
    ~ModuleConfiguratorWindow() override;

    // Questions and messages go through this (not owned); nullptr restores message boxes.
    void setPrompter(Prompter* prompter);
    // A port name that replaces the "comport" setting (command line --port).
    void setPortOverride(const QString& port) { m_portOverride = port; }
    // Asked at each opening instead of the override and "comport": the shell's port of the
    // run, so that a port picked in the port window before the hand-over is the one used.
    void setPortNameSource(std::function<QString()> source) { m_portSource = std::move(source); }
    // Asked by each activation instead of reading "Language" itself: the shell's language
    // state, which the other windows share.
    void setLanguageSource(std::function<Language()> source) {
        m_languageSource = std::move(source);
    }
    // The folder of "custom.dat" (the shell's start folder; the working folder by default).
    void setStartFolder(const QString& folder) { m_startFolder = folder; }
    // The access point and server of the "Datanet APN" mode.
    // Given presets also stand in for the "gprsapn"/"gprsserver" settings of "Memory load".
    void setGprsPresets(const GprsPresets& presets) {
        m_presets = presets;
        m_presetsGiven = true;
    }

    // Applies the page set and the device texts of a kind, shows the window and activates it.
    void openForKind(int kind);
    // The same with the device text of status panel 1 given by the caller (the shell's
    // dispatch table); an empty text keeps the kind's own.
    void openForKind(int kind, const QString& deviceText) override;
    // A demo choice: the version shown in panel 2 and used by the commands until the module
    // reports its own. The version gates still wait for the module's answer.
    void setModuleSoftwareVersion(int version) override;
    // The activation steps (language, mode, version query, company, branding, first-time
    // defaults and scale). Runs at each activation of the window; openForKind runs it too.
    void activate();

    int deviceKind() const { return m_kind; }
    Language language() const { return m_language; }
    bool serviceMode() const { return m_serviceMode; }
    bool companyFlag() const { return m_companyFlag; }
    gsm::ModuleSession& session() { return *m_session; }
    // Status, event log and signal chart windows behind their menu items.
    gsm::ui::DiagnosticsMenu& diagnostics() { return *m_diagnostics; }
    SettingsModel& model() { return m_model; }
    QTabWidget* pages() const { return m_pages; }
    // Stores the language setting and applies it (language menu).
    void chooseLanguage(Language language);

    // What the module held when it was last read in this run (or, after a send, what it holds
    // now); none before the first read.
    const std::optional<link::ConfigImage>& moduleImage() const { return m_moduleImage; }
    // "Verify after sending" (Beállítások), kept as the "verify" setting.
    bool verifyAfterSend() const;
    // The pages differ from what was last read, opened, saved or sent.
    bool hasUnsentEdits() const;
    // Ctrl+Z: the last edited field back to its value before the edit.
    void undoEdit();

    // Site register (ModuleConfiguratorRegister.cpp). Opens a snapshot of the register into
    // the pages as "Restore backup…" does (a send of it is recorded as a restore); false with
    // a message when it cannot be opened here (another kind, unreadable).
    bool openSnapshot(qint64 snapshotId);
    // "Ügyfélnyilvántartás" (Beállítások).
    QWidget* openSiteRegister();
    sites::ui::WindowRecorder& recorder() { return *m_recorder; }

signals:
    void closed();
    // The user picked a language in the menu; the shell passes it on to its other windows.
    void languageChosen(quorda::Language language);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildWindow();
    void connectMenus();
    QWidget* buildButtonRow();
    // "Memory load": the settings' (or the given) GPRS defaults and the code tables.
    void memoryLoad();
    void connectSession();
    void applyLanguage();
    void applyFirstActivationDefaults();
    void applyScreenScale();
    void updateVisibility();
    void pageShown(int index);
    void showDecodedImage();
    void readAll();
    void sendAll();
    void pstnSend();
    void restartModule();
    // Stop button and Esc: the running operation ends, the image stays as it was before it.
    void stopOperation();
    void smsTextEdited(const QString& text);
    void refreshAfterModelChange();
    void applyDecodedRules();
    void saveProfile();
    void openProfile();
    bool openProfileFile(const QString& path);
    void saveCustomProfile();
    void loadCustomProfile();
    ImageContext imageContext() const;
    void setActivity(const QString& text);
    QString settingsKey() const { return m_edition.settingsKey(); }
    QString portName() const;
    Prompter& prompter();

    // Safe write (ModuleConfiguratorSafeWrite.cpp): the steps around the send.
    enum class SafeStep { None, ReadBeforeSend, Verify };
    void connectSafeWriteItems();
    void applySafeWriteTexts();
    void connectSafeWrite();
    // After EncodeImage into the sequencer's image: true when the send goes ahead now.
    bool confirmSend();
    bool showChangesAndConfirm(const link::ConfigImage& toSend);
    // After a read in this run: the change list with a tick box per setting; true when the
    // ticked ones are to be sent (m_plan).
    bool chooseChangesToSend(const link::ConfigImage& toSend);
    // The send confirmed: the plan when there is one, else every byte.
    void startSend();
    // "Teljes küldés" (Funkciók): every byte, as a send without a read does.
    void connectFullSendItem();
    void onPlannedReadFinished();
    void onModuleChanged();
    void onReadFinished();
    void onSendFinished();
    void restoreBackup();
    // Site register (ModuleConfiguratorRegister.cpp): every read and send a snapshot; after a
    // read whose client fields name no site, or still name the site of another content, the
    // proposed site is offered and, once confirmed, fills the client fields.
    void connectRegister();
    // Once the pages are bound: typing in a client field makes the fields the installer's.
    void watchClientFields();
    void recordRead(bool pagesReplaced);
    void recordSend();
    void applySite(const sites::SiteData& site);
    // No lost edits (ModuleConfiguratorEdits.cpp).
    void connectEditTracking();
    void updateEditTitle();
    // Before a read, an open or closing over unsent edits: send, save, discard or cancel.
    // True when the caller may go on.
    bool resolveUnsentEdits();

    Edition m_edition;
    std::function<bool()> m_portGate;
    Language m_language;
    QString m_portOverride;
    std::function<QString()> m_portSource;
    std::function<Language()> m_languageSource;
    QString m_startFolder;
    GprsPresets m_presets = GprsPresets::builtIn();
    bool m_presetsGiven = false;

    SettingsModel m_model;
    std::unique_ptr<gsm::ModuleSession> m_session;
    std::unique_ptr<link::SequencerClock> m_clock;
    std::unique_ptr<Prompter> m_defaultPrompter;
    Prompter* m_prompter = nullptr;
    ModelBinder* m_binder = nullptr;

    QTabWidget* m_pages = nullptr;
    ConfiguratorPages m_kept;
    ConfiguratorMenus m_menus;
    QProgressBar* m_gauge = nullptr;
    ButtonRow m_buttons;
    StatusPanels* m_status = nullptr;

    int m_kind = 0;
    int m_previousPage = -1;
    bool m_serviceMode = false;
    bool m_companyFlag = false;
    bool m_versionKnown = false;
    bool m_firstActivationDone = false;
    bool m_activating = false;
    bool m_accentWarningShown = false;
    gsm::ui::DiagnosticsMenu* m_diagnostics = nullptr;

    std::optional<link::ConfigImage> m_moduleImage;
    link::ConfigImage m_pendingImage{};
    SafeStep m_safeStep = SafeStep::None;
    bool m_pstnSending = false;
    // The next send is a full one ("Teljes küldés"), and the running one is.
    bool m_fullSendWanted = false;
    bool m_sendFull = false;
    // The send of only the changes in progress, and the changed settings left unticked.
    std::optional<SendPlan> m_plan;
    QStringList m_unsent;
    EditTracker* m_edits = nullptr;
    sites::ui::WindowRecorder* m_recorder = nullptr;
    // The client fields were typed since they were last filled (by a read's site, an open,
    // a confirmed proposal): then they name the site of the next read whatever it matches.
    bool m_clientTyped = false;
    // The pages come from a snapshot of the register: their send is a restore.
    bool m_restoring = false;
};

} // namespace quorda::config::ui
