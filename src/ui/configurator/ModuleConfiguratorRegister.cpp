// The configurator's side of the site register: a snapshot of every read and send through
// the SnapshotRecorder (the call quorda-cli makes too), the proposed site after a read whose
// client fields name no site (or still name another content's site), "Restore backup…" over
// the register's snapshots and the "Ügyfélnyilvántartás" window.
#include "config/ProfileFile.h"
#include "gsm/ModuleSession.h"
#include "ui/common/Prompter.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"
#include "ui/module/ClientDataPanel.h"
#include "ui/module/ControlNames.h"
#include "ui/module/EditTracker.h"
#include "ui/module/ModelBinder.h"
#include "ui/sites/SiteProposalBar.h"
#include "ui/sites/SiteRegisterWindow.h"
#include "ui/sites/WindowRecorder.h"

#include <QAction>
#include <QBoxLayout>
#include <QTemporaryDir>

namespace quorda::config::ui {
namespace {

// The client fields that name a site; typing one of them makes the fields the installer's.
bool isSiteField(const QString& name) {
    for (int i = 0; i < control::kSiteFieldCount; ++i) {
        if (name == control::clientField(i))
            return true;
    }
    return false;
}

bool sameText(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The stored site the client fields name (client name and address), if any.
std::optional<sites::SiteData> namedSite(sites::SiteRegister& reg,
                                         const sites::ClientData& client) {
    for (const sites::SiteData& site : reg.sites()) {
        if (sameText(site.clientName, client.clientName) && sameText(site.address, client.address))
            return site;
    }
    return std::nullopt;
}

QString operationText(sites::Operation operation, Language language) {
    return uiText(TextId::SnapshotOperations, language)
        .split(QLatin1Char('|'))
        .value(static_cast<int>(operation));
}

} // namespace

void ModuleConfiguratorWindow::connectRegister() {
    connect(m_menus.siteRegister, &QAction::triggered, this,
            &ModuleConfiguratorWindow::openSiteRegister);

    m_recorder = new sites::ui::WindowRecorder([this] { return m_language; }, this);
    // The proposal right above the client fields it fills.
    auto* client = findChild<ClientDataPanel*>();
    auto* column = qobject_cast<QBoxLayout*>(centralWidget()->layout());
    m_recorder->placeBar(column, column->indexOf(client));
    connect(m_recorder, &sites::ui::WindowRecorder::assigned, this,
            [this](const sites::SiteData& site) { applySite(site); });
    // A profile opened by hand is no snapshot any more; its client fields are the file's.
    connect(client, &ClientDataPanel::openRequested, this, [this] {
        m_restoring = false;
        m_clientTyped = false;
    });
}

void ModuleConfiguratorWindow::watchClientFields() {
    connect(m_binder, &ModelBinder::edited, this, [this](const QString& name) {
        if (isSiteField(name))
            m_clientTyped = true;
    });
}

void ModuleConfiguratorWindow::recordRead(bool pagesReplaced) {
    // A read before a send leaves the pages (and a restore in them) as they were.
    if (pagesReplaced)
        m_restoring = false;
    const QString software =
        m_versionKnown
            ? gsm::ModuleCommands::formatVersion(m_session->sequencer().moduleSoftwareVersion())
            : QString();
    sites::ClientData client = sites::SnapshotRecorder::clientData(m_model);
    QList<sites::SiteData> named;
    sites::SiteRegister* reg = m_recorder->siteRegister();
    if (reg && !client.namesNoSite() && !m_clientTyped) {
        // Fields nobody typed since they were filled may still be another module's: they go
        // with the read only when its content matches their site at least as well as any.
        const QByteArray content(reinterpret_cast<const char*>(m_moduleImage->data()),
                                 ProfileFile::imageLength(m_kind));
        const QList<sites::SiteMatch> matches = reg->proposeSites(m_kind, content);
        const std::optional<sites::SiteData> site = namedSite(*reg, client);
        bool fits = matches.isEmpty();
        for (const sites::SiteMatch& match : matches) {
            if (match.score == matches.first().score && site && match.site.id == site->id)
                fits = true;
        }
        if (!fits) {
            if (site)
                named.append(*site);
            // Filed unassigned until the installer confirms a site.
            client.clientName.clear();
            client.address.clear();
            client.gsmNumber.clear();
            client.panelType.clear();
        }
    }
    const sites::RecordResult result = m_recorder->recordModule(
        sites::Operation::Read, m_kind, *m_moduleImage, client, software, m_edition.code);
    m_clientTyped = false;
    if (!result.ok)
        return;
    m_recorder->offer(result, named);
}

void ModuleConfiguratorWindow::recordSend() {
    if (!m_moduleImage)
        return;
    const QString software =
        m_versionKnown
            ? gsm::ModuleCommands::formatVersion(m_session->sequencer().moduleSoftwareVersion())
            : QString();
    m_recorder->recordModule(m_restoring ? sites::Operation::Restore : sites::Operation::Send,
                             m_kind, *m_moduleImage, sites::SnapshotRecorder::clientData(m_model),
                             software, m_edition.code);
    m_clientTyped = false;
}

void ModuleConfiguratorWindow::applySite(const sites::SiteData& site) {
    sites::ClientData client = sites::SnapshotRecorder::clientData(m_model);
    client.clientName = site.clientName;
    client.address = site.address;
    client.gsmNumber = site.gsmNumber;
    client.panelType = site.panelType;
    // The site's data are no edit of the pages: what was clean stays clean.
    const bool clean = !hasUnsentEdits();
    sites::SnapshotRecorder::applyClientData(client, m_model);
    m_binder->pushAll();
    if (clean)
        m_edits->markClean();
    updateEditTitle();
    m_clientTyped = false;
    setActivity(uiText(TextId::SnapshotAssigned, m_language).arg(site.clientName));
}

void ModuleConfiguratorWindow::restoreBackup() {
    BackupChoice choice;
    choice.title = uiText(TextId::BackupsTitle, m_language);
    choice.headers = uiText(TextId::BackupColumns, m_language).split(QLatin1Char('|'));
    sites::SiteRegister* reg = m_recorder->siteRegister();
    if (reg) {
        for (const sites::SnapshotInfo& snapshot : reg->snapshots()) {
            if (snapshot.kind != m_kind)
                continue;
            choice.entries.append({snapshot.id, snapshot.time.toLocalTime(), snapshot.kind,
                                   snapshot.siteId
                                       ? snapshot.clientName
                                       : uiText(TextId::UnassignedSnapshots, m_language),
                                   operationText(snapshot.operation, m_language)});
        }
    }
    choice.empty = uiText(TextId::NoBackups, m_language)
                       .arg(reg ? reg->path() : sites::SiteRegister::defaultPath());
    choice.open = uiText(TextId::OpenButton, m_language);
    choice.cancel = uiText(TextId::CancelButton, m_language);
    const qint64 id = prompter().chooseBackup(this, choice);
    if (id > 0 && resolveUnsentEdits())
        openSnapshot(id);
}

bool ModuleConfiguratorWindow::openSnapshot(qint64 snapshotId) {
    sites::SiteRegister* reg = m_recorder->siteRegister();
    if (!reg) {
        prompter().inform(
            this, uiText(TextId::RegisterUnavailable, m_language).arg(m_recorder->openError()));
        return false;
    }
    const std::optional<sites::SnapshotInfo> snapshot = reg->snapshot(snapshotId);
    if (!snapshot)
        return false;
    const std::optional<sites::SiteData> site =
        snapshot->siteId ? reg->site(*snapshot->siteId) : std::nullopt;
    // The profile's own checks and decoding, exactly as a file the user opens.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("snapshot.dat"));
    if (!folder.isValid() || !sites::exportSnapshot(*snapshot, site, path)) {
        prompter().inform(this, uiText(TextId::RegisterUnavailable, m_language).arg(path));
        return false;
    }
    if (!openProfileFile(path))
        return false;
    m_restoring = true;
    m_clientTyped = false;
    setActivity(
        uiText(TextId::SnapshotOpened, m_language)
            .arg(uiLocale(m_language).toString(snapshot->time.toLocalTime(), QLocale::ShortFormat),
                 site ? site->clientName : uiText(TextId::UnassignedSnapshots, m_language)));
    return true;
}

QWidget* ModuleConfiguratorWindow::openSiteRegister() {
    sites::ui::SiteRegisterWindow::Context context;
    context.language = [this] { return m_language; };
    context.prompter = [this]() -> Prompter& { return prompter(); };
    context.openSnapshot = [this](qint64 id) {
        if (!resolveUnsentEdits() || !openSnapshot(id))
            return false;
        raise();
        activateWindow();
        return true;
    };
    auto* window = new sites::ui::SiteRegisterWindow(context, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace quorda::config::ui
