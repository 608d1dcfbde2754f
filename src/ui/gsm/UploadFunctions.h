#pragma once

#include "base/UiText.h"
#include "gsm/BlockUpload.h"
#include "ui/gsm/WindowTicks.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMainWindow;
class QPushButton;
class QTabWidget;

namespace quorda::config::ui {
class Prompter;
class VoicePage;
} // namespace quorda::config::ui

namespace quorda::gsm {
class ModuleSession;
}

namespace quorda::gsm::ui {

class MonitorWindow;

// The configurator's monitor and uploads: the "Monitor" item (the window behind it), the
// "Hangok" page (file fields, upload buttons, progress) and the service buttons "Sziréna
// Hangfile Beírása" and "Adat feltöltés 256bytos". The work is the session's MonitorCapture and
// BlockUpload; this asks the user and shows what came back.
class UploadFunctions : public QObject {
    Q_OBJECT
public:
    struct Context {
        std::function<Language()> language;
        std::function<QString()> settingsKey;
        // Pages → the sequencer's image, as a send does.
        std::function<void()> encodeImage;
        std::function<config::ui::Prompter&()> prompter;
        // The monitor window's time stamps.
        config::ui::WindowTicks ticks;
    };

    // The configurator's controls of these functions; the two upload buttons are enabled here.
    struct Items {
        QAction* monitor;       // Monitor1
        QPushButton* siren;     // SirenUpload
        QPushButton* fastWrite; // FastImageWrite
    };

    UploadFunctions(QMainWindow* window, QTabWidget* pages, ModuleSession& session,
                    const Items& items, Context context);

    // The actions (tests call them as the controls do).
    MonitorWindow* openMonitor();
    void pickFile(int row);
    void uploadRow(int row);
    void uploadSiren();
    void fastWrite();

private:
    // The sound of a checked voice file; empty after telling the user why not.
    std::optional<QByteArray> soundOf(const QString& path);
    void startVoice(std::uint16_t slot, const QString& path, bool fromPage);
    void finished(UploadEnd end);
    void pageChanged(int index);
    QString text(TextId id) const { return uiText(id, m_context.language()); }
    config::ui::Prompter& prompter() { return m_context.prompter(); }
    QString lastFolder() const;
    void rememberFolder(const QString& path);

    QMainWindow* m_window;
    QTabWidget* m_pages;
    ModuleSession& m_session;
    Context m_context;
    config::ui::VoicePage* m_page = nullptr;
    bool m_fromPage = false;
    bool m_leftPage = false;
};

} // namespace quorda::gsm::ui
