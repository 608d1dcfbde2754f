#pragma once

#include "base/UiText.h"
#include "sites/SnapshotRecorder.h"

#include <QObject>
#include <functional>
#include <memory>

class QBoxLayout;

namespace quorda::devices {
class AreaTrackerSession;
class DeviceSession;
class GprsTrackerSession;
} // namespace quorda::devices

namespace quorda::sites::ui {

class SiteProposalBar;

// A window's way into the site register: it records each read and send through the
// SnapshotRecorder (the same call quorda-cli makes), and after a read filed unassigned it
// offers the proposed sites in the window's SiteProposalBar. The register is opened on the
// first recording, so a window that never reads never touches it.
class WindowRecorder : public QObject {
    Q_OBJECT
public:
    WindowRecorder(std::function<Language()> language, QObject* parent);
    ~WindowRecorder() override;

    // Creates the strip once and puts it into layout at index (-1: at the end).
    SiteProposalBar* placeBar(QBoxLayout* layout, int index = -1);
    SiteProposalBar* bar() const { return m_bar; }
    // The register, opened on first use; nullptr when it cannot be opened.
    SiteRegister* siteRegister();
    // Why the register could not be opened ("" when it could).
    QString openError() { return recorder().openError(); }

    RecordResult recordModule(Operation operation, int kind, const link::ConfigImage& image,
                              const ClientData& client, const QString& software, int edition,
                              qint64 siteId = 0);
    RecordResult recordDevice(Operation operation, const devices::DeviceProfile& profile);
    RecordResult recordTracker(Operation operation, const devices::TrackerProfile& profile);

    // A read filed unassigned: the sites to offer are the register's proposals for its
    // content (the best first), then the extra ones (the site the client fields named), then
    // every other site. Shows nothing when there is neither a proposal nor an extra one.
    void offer(const RecordResult& result, const QList<SiteData>& extra = {});

    // Records every read (offering the proposed site) and every send of a device session.
    void follow(devices::DeviceSession& session);
    void follow(devices::AreaTrackerSession& session);
    void follow(devices::GprsTrackerSession& session);

signals:
    // The installer confirmed a site for a snapshot in the strip.
    void assigned(const quorda::sites::SiteData& site, qint64 snapshotId);
    // Where a recording went wrong (or a damaged register was set aside), for the window.
    void problem(const QString& text);

private:
    SnapshotRecorder& recorder();
    RecordResult finish(const RecordResult& result);
    void assign(qint64 snapshotId, qint64 siteId);

    std::function<Language()> m_language;
    std::unique_ptr<SnapshotRecorder> m_recorder;
    SiteProposalBar* m_bar = nullptr;
};

} // namespace quorda::sites::ui
