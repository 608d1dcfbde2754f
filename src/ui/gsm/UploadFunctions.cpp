/*
 * Connects the configurator's controls to the session's monitor and block upload, and reports the
 * results. A voice or siren upload goes from a chosen path through soundOf(), which reads and
 * checks the file, to startVoice(); the image write encodes the pages first. Both kinds share one
 * BlockUpload, whose slot tells progress and finished() where to report. m_fromPage and m_leftPage
 * record whether a running upload belongs to the voice page and was ended by leaving it.
 */
#include "ui/gsm/UploadFunctions.h"

#include "base/AtomicFile.h"
#include "base/SettingsStore.h"
#include "gsm/ModuleSession.h"
#include "gsm/WavFile.h"
#include "ui/common/Prompter.h"
#include "ui/gsm/MonitorWindow.h"
#include "ui/module/VoicePage.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>

namespace quorda::gsm::ui {
namespace {

constexpr qint64 kMaxWavBytes = 16 * 1024 * 1024;
constexpr int kFaultBeeps = 4;

} // namespace

UploadFunctions::UploadFunctions(QMainWindow* window, QTabWidget* pages, ModuleSession& session,
                                 const Items& items, Context context)
    : QObject(window), m_window(window), m_pages(pages), m_session(session),
      m_context(std::move(context)) {
    connect(items.monitor, &QAction::triggered, this, [this] { openMonitor(); });
    // Looked up once, so the voice page must already be in the window. Without one the pointer
    // stays null and sounds show no progress.
    m_page = m_window->findChild<config::ui::VoicePage*>();
    if (m_page) {
        connect(m_page, &config::ui::VoicePage::fileFieldClicked, this, &UploadFunctions::pickFile);
        connect(m_page, &config::ui::VoicePage::uploadClicked, this, &UploadFunctions::uploadRow);
    }
    items.siren->setEnabled(true);
    connect(items.siren, &QPushButton::clicked, this, &UploadFunctions::uploadSiren);
    items.fastWrite->setEnabled(true);
    connect(items.fastWrite, &QPushButton::clicked, this, &UploadFunctions::fastWrite);
    BlockUpload& upload = m_session.upload();
    connect(&upload, &BlockUpload::progress, this, [this](int value, int maximum) {
        // The image write is shown on the sequencer's gauge; other slots, the siren's included,
        // are shown on the voice page.
        if (m_session.upload().slot() == BlockUpload::kImageSlot)
            m_session.sequencer().reportGauge(value, maximum, true);
        else if (m_page)
            m_page->showProgress(value, maximum, true);
    });
    connect(&upload, &BlockUpload::finished, this, &UploadFunctions::finished);
    connect(m_pages, &QTabWidget::currentChanged, this, &UploadFunctions::pageChanged);
}

MonitorWindow* UploadFunctions::openMonitor() {
    link::CommandSequencer& seq = m_session.sequencer();
    // The version and the server are passed as functions, so the window gets the values current at
    // the time of an upload, not those at opening.
    MonitorWindow::Context context{[&seq] { return seq.moduleSoftwareVersion(); },
                                   [this] {
                                       return SettingsStore::ReadSetting(m_context.settingsKey(),
                                                                         setting::kSupportServer);
                                   },
                                   m_context.prompter};
    auto* w = new MonitorWindow(
        m_session.monitor(), m_context.language(), context,
        config::ui::makeTicks(m_context.ticks, config::ui::WindowTick::MonitorStamp), m_window);
    // The window deletes itself when closed, so the returned pointer must not be used after that.
    // show() returns at once; the modality is what blocks the other windows.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    return w;
}

QString UploadFunctions::lastFolder() const {
    return SettingsStore::ReadSetting(m_context.settingsKey(), setting::kVoiceFolder);
}

void UploadFunctions::rememberFolder(const QString& path) {
    SettingsStore::WriteSetting(m_context.settingsKey(), setting::kVoiceFolder,
                                QFileInfo(path).absolutePath());
}

// Reading, parsing and the length check run in this order, and the first that fails gives its
// message and ends the work. The length is that of the sound data alone, without the rest of the
// WAV file.
std::optional<QByteArray> UploadFunctions::soundOf(const QString& path) {
    QByteArray file;
    if (const quorda::FileResult read = quorda::readFileStart(path, kMaxWavBytes, file); !read) {
        prompter().inform(m_window, read.error);
        return std::nullopt;
    }
    const WavSound sound = parseWav(file);
    if (!sound.ok()) {
        prompter().inform(m_window, describeWavFault(sound, m_context.language()));
        return std::nullopt;
    }
    if (!BlockUpload::fits(sound.data)) {
        prompter().inform(m_window,
                          text(TextId::VoiceTooLong)
                              .arg(sound.data.size())
                              .arg(BlockUpload::kMaxVoiceBytes)
                              .arg(QString::number(BlockUpload::kMaxVoiceBytes / 8000.0, 'f', 1)));
        return std::nullopt;
    }
    return sound.data;
}

void UploadFunctions::pickFile(int row) {
    const QString path = prompter().openFileNameIn(
        m_window, uiText(TextId::VoiceFilesFilter, m_context.language()), lastFolder());
    if (path.isEmpty())
        return;
    // Remembered before the file is checked, so the next dialog opens in this folder even if the
    // file is rejected.
    rememberFolder(path);
    // A rejected file sets an empty path for the row. The sound itself is dropped here and read
    // again at upload.
    m_page->setFile(row, soundOf(path) ? path : QString());
}

void UploadFunctions::uploadRow(int row) {
    const QString path = m_page->file(row);
    if (path.isEmpty()) {
        prompter().inform(m_window, text(TextId::NoFile));
        return;
    }
    // Rows count from 0 and voiceSlot() is given numbers from 1: row 0 asks for voiceSlot(1).
    startVoice(BlockUpload::voiceSlot(row + 1), path, true);
}

void UploadFunctions::uploadSiren() {
    const QString path = prompter().openFileNameIn(
        m_window, uiText(TextId::VoiceFilesFilter, m_context.language()), lastFolder());
    if (path.isEmpty())
        return;
    rememberFolder(path);
    startVoice(BlockUpload::kSirenSlot, path, false);
}

void UploadFunctions::startVoice(std::uint16_t slot, const QString& path, bool fromPage) {
    // The whole sound is read here; no file stays open while the blocks go out.
    const std::optional<QByteArray> sound = soundOf(path);
    if (!sound)
        return;
    // Set before the upload starts, so that signals sent while it starts already find them right.
    // Only the page's own rows pass true; a siren upload is not tied to the page.
    m_fromPage = fromPage;
    m_leftPage = false;
    // An empty string means the upload was accepted; otherwise it is the reason to show.
    if (const QString refused = m_session.upload().startVoice(slot, *sound); !refused.isEmpty())
        prompter().inform(m_window, refused);
}

void UploadFunctions::fastWrite() {
    link::CommandSequencer& seq = m_session.sequencer();
    if (!BlockUpload::fastWriteOffered(seq.deviceKind())) {
        prompter().inform(m_window, text(TextId::FastWriteKindOnly).arg(seq.deviceKind()));
        return;
    }
    // Comes after the kind check, so a refused device leaves the image alone, and before the
    // start, so that the write takes what the pages show now.
    m_context.encodeImage();
    m_fromPage = false;
    if (const QString refused = m_session.upload().startImageWrite(); !refused.isEmpty())
        prompter().inform(m_window, refused);
}

void UploadFunctions::finished(UploadEnd end) {
    link::CommandSequencer& seq = m_session.sequencer();
    // Relies on slot() still naming the upload that has just ended.
    const bool image = m_session.upload().slot() == BlockUpload::kImageSlot;
    if (image)
        seq.reportGauge(0, 0, false);
    else if (m_page)
        m_page->showProgress(0, 0, false);
    switch (end) {
    case UploadEnd::Done:
        seq.reportActivity(image ? TextId::FastWriteDone : TextId::VoiceUploadDone);
        return;
    case UploadEnd::Faulty:
        if (image) {
            for (int i = 0; i < kFaultBeeps; ++i)
                QApplication::beep();
        }
        prompter().inform(m_window, text(TextId::FaultyTransfer));
        return;
    case UploadEnd::Stopped:
        // Both cases are a stop; the flag from pageChanged() tells the user that leaving the page
        // caused it.
        if (m_leftPage)
            prompter().inform(m_window, text(TextId::VoiceUploadLeft));
        else
            seq.reportActivity(TextId::VoiceUploadStopped);
        return;
    }
}

void UploadFunctions::pageChanged(int index) {
    // Only a running upload started from the voice page is ended, and only when another page comes
    // up. A siren or image upload goes on across page changes.
    if (!m_fromPage || !m_session.upload().running() || m_pages->widget(index) == m_page)
        return;
    // Set before the abort, since finished() reads it and may run before abort() returns.
    m_leftPage = true;
    m_session.abort();
}

} // namespace quorda::gsm::ui
