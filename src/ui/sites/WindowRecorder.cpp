/*
 * Files a snapshot of what was read from or sent to a device and, for a read without a site, lets
 * the user pick one. The record calls pass through finish, which reports trouble by signal and
 * returns the result unchanged. offer needs that result, so recording comes first. The bar's
 * assignRequested leads back to assign, which ends in assigned or problem, both shown in the same
 * bar. The follow overloads attach this chain to a session's signals.
 */
#include "ui/sites/WindowRecorder.h"

#include "devices/AreaTrackerSession.h"
#include "devices/DeviceSession.h"
#include "devices/GprsTrackerSession.h"
#include "sites/SessionProfiles.h"
#include "ui/sites/SiteProposalBar.h"

#include <QBoxLayout>

namespace quorda::sites::ui {

WindowRecorder::WindowRecorder(std::function<Language()> language, QObject* parent)
    : QObject(parent), m_language(std::move(language)) {}

WindowRecorder::~WindowRecorder() = default;

// Callers go through this accessor instead of m_recorder, which stays null until the first call
// here.
SnapshotRecorder& WindowRecorder::recorder() {
    // The path is asked for at the first recording, not when the window is built.
    if (!m_recorder)
        m_recorder = std::make_unique<SnapshotRecorder>();
    return *m_recorder;
}

SiteRegister* WindowRecorder::siteRegister() {
    return recorder().siteRegister();
}

SiteProposalBar* WindowRecorder::placeBar(QBoxLayout* layout, int index) {
    // The connections are made inside this guard, so a second placeBar call cannot double them and
    // show each message twice.
    if (!m_bar) {
        m_bar = new SiteProposalBar(layout->parentWidget());
        connect(m_bar, &SiteProposalBar::assignRequested, this, &WindowRecorder::assign);
        connect(this, &WindowRecorder::problem, m_bar, &SiteProposalBar::showMessage);
        // The bar is the context object, so the connection ends with it. The language is asked for
        // when the message is shown, which picks up a later change.
        connect(this, &WindowRecorder::assigned, m_bar, [this](const SiteData& site) {
            const Language language = m_language ? m_language() : Language::Hungarian;
            m_bar->showMessage(uiText(TextId::SnapshotAssigned, language).arg(siteTitle(site)));
        });
    }
    layout->insertWidget(index, m_bar);
    return m_bar;
}

RecordResult WindowRecorder::finish(const RecordResult& result) {
    const Language language = m_language ? m_language() : Language::Hungarian;
    if (!result.ok) {
        // A failed result without a text of its own is explained by the reason the register did
        // not open.
        const QString why = result.error.isEmpty() ? recorder().openError() : result.error;
        emit problem(uiText(TextId::RegisterUnavailable, language).arg(why));
    } else if (!result.warning.isEmpty()) {
        // A warning comes with a successful recording, so it is reported and the result still
        // counts as ok.
        emit problem(result.warning);
    }
    if (m_bar) {
        m_bar->setLanguage(language);
        // A proposal of an earlier read is not this device's any more.
        if (m_bar->snapshotId() > 0)
            m_bar->hide();
    }
    return result;
}

RecordResult WindowRecorder::recordModule(Operation operation, int kind,
                                          const link::ConfigImage& image, const ClientData& client,
                                          const QString& software, int edition, qint64 siteId) {
    return finish(
        recorder().recordModule(operation, kind, image, client, software, edition, siteId));
}

RecordResult WindowRecorder::recordDevice(Operation operation,
                                          const devices::DeviceProfile& profile) {
    return finish(recorder().recordDevice(operation, profile, {}));
}

RecordResult WindowRecorder::recordTracker(Operation operation,
                                           const devices::TrackerProfile& profile) {
    return finish(recorder().recordTracker(operation, profile, {}));
}

void WindowRecorder::offer(const RecordResult& result, const QList<SiteData>& extra) {
    SiteRegister* reg = siteRegister();
    // A result that already has a site needs no offer, and one without a positive snapshot id has
    // nothing to assign.
    if (!m_bar || !reg || !result.ok || result.site || result.snapshotId <= 0)
        return;
    // The result carries just the id. Matching needs the stored kind and content, so the snapshot
    // is fetched back.
    const std::optional<SnapshotInfo> snapshot = reg->snapshot(result.snapshotId);
    if (!snapshot)
        return;
    QList<SiteData> sites;
    // Ids listed so far, so no extra or remaining site repeats one. Proposals 4 and 7 with extras
    // 7 and 9 give 4, 7, 9; a register holding 1, 4 and 9 then adds just 1.
    QList<qint64> offered;
    for (const SiteMatch& match : reg->proposeSites(snapshot->kind, snapshot->content)) {
        sites.append(match.site);
        offered.append(match.site.id);
    }
    for (const SiteData& site : extra) {
        if (!offered.contains(site.id)) {
            sites.append(site);
            offered.append(site.id);
        }
    }
    // This test has to stand before the loop below, which would fill the list from a register with
    // no match at all.
    if (sites.isEmpty())
        return;
    // Then every other site, for the installer who knows better than the match.
    for (const SiteData& site : reg->sites()) {
        if (!offered.contains(site.id))
            sites.append(site);
    }
    m_bar->setLanguage(m_language ? m_language() : Language::Hungarian);
    m_bar->offer(result.snapshotId, sites);
}

void WindowRecorder::assign(qint64 snapshotId, qint64 siteId) {
    SiteRegister* reg = siteRegister();
    if (!reg)
        return;
    const std::optional<SiteData> site = reg->site(siteId);
    // The site is looked up first: an unknown id stops here and never reaches the register's
    // assign, and the signal below needs its data.
    if (!site || !reg->assign(snapshotId, siteId)) {
        emit problem(
            uiText(TextId::RegisterUnavailable, m_language ? m_language() : Language::Hungarian)
                .arg(reg->error()));
        return;
    }
    emit assigned(*site, snapshotId);
}

void WindowRecorder::follow(devices::DeviceSession& session) {
    // The profile is built when the signal arrives, so it reflects the session after the read.
    // With this as context, the connection ends when either object is destroyed, which keeps the
    // captured reference valid.
    connect(&session, &devices::DeviceSession::readFinished, this,
            [this, &session] { offer(recordDevice(Operation::Read, deviceProfileOf(session))); });
    // A send is filed without an offer. Its result can be dropped because finish has already
    // reported any problem.
    connect(&session, &devices::DeviceSession::sendFinished, this,
            [this, &session] { recordDevice(Operation::Send, deviceProfileOf(session)); });
}

void WindowRecorder::follow(devices::AreaTrackerSession& session) {
    connect(&session, &devices::AreaTrackerSession::readDone, this,
            [this, &session] { offer(recordTracker(Operation::Read, trackerProfileOf(session))); });
    connect(&session, &devices::AreaTrackerSession::sendDone, this,
            [this, &session] { recordTracker(Operation::Send, trackerProfileOf(session)); });
}

void WindowRecorder::follow(devices::GprsTrackerSession& session) {
    connect(&session, &devices::GprsTrackerSession::readDone, this,
            [this, &session] { offer(recordTracker(Operation::Read, trackerProfileOf(session))); });
    connect(&session, &devices::GprsTrackerSession::sendDone, this,
            [this, &session] { recordTracker(Operation::Send, trackerProfileOf(session)); });
}

} // namespace quorda::sites::ui
