#pragma once

#include "base/UiText.h"
#include "sites/SiteTypes.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;

namespace quorda::sites::ui {

// A strip in a device window, hidden until the register has something to say after a read
// or a send: the sites proposed for a snapshot filed unassigned (best first, then every other
// site to pick from), with "Hozzárendelés" and "Hozzárendelés nélkül"; or a message (where
// the snapshot went, why none was kept) with "Bezárás". Nothing in it is modal, so a read
// never waits for an answer; an unanswered proposal leaves the snapshot unassigned.
//
// Object names: SiteProposalBar, SiteProposalText, SiteProposalChoice (the sites; the site
// id as Qt::UserRole), SiteProposalAssign, SiteProposalUnassigned, SiteProposalClose.
class SiteProposalBar : public QFrame {
    Q_OBJECT
public:
    explicit SiteProposalBar(QWidget* parent = nullptr);

    void setLanguage(Language language);
    // Offers the sites for the snapshot, the first one chosen, and shows the strip.
    void offer(qint64 snapshotId, const QList<SiteData>& sites);
    // Shows one line of text with only the close button.
    void showMessage(const QString& text);
    // The snapshot on offer; 0 when the strip offers nothing.
    qint64 snapshotId() const { return m_snapshotId; }

signals:
    void assignRequested(qint64 snapshotId, qint64 siteId);
    void declined(qint64 snapshotId);

private:
    void setOffering(bool offering);

    Language m_language = Language::Hungarian;
    qint64 m_snapshotId = 0;
    QLabel* m_text = nullptr;
    QComboBox* m_choice = nullptr;
    QPushButton* m_assign = nullptr;
    QPushButton* m_unassigned = nullptr;
    QPushButton* m_close = nullptr;
};

// "Client name — address" as the register's lists show a site.
QString siteTitle(const SiteData& site);

} // namespace quorda::sites::ui
