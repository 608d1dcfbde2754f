/*
 * Shows a coloured strip that either offers sites for one snapshot or displays a message, and
 * turns the answer into a signal. offer fills the choice and keeps the snapshot id; the two answer
 * buttons take that id, hide the strip and emit it. showMessage drops a pending offer, so a
 * nonzero id means that an offer stands. The strip stores no assignment itself.
 */
#include "ui/sites/SiteProposalBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quorda::sites::ui {

// A blank address adds no dash: "Bakery" with " Main St 4 " gives "Bakery — Main St 4", with "  "
// just "Bakery".
QString siteTitle(const SiteData& site) {
    QString title = site.clientName.trimmed();
    if (!site.address.trimmed().isEmpty())
        title += QStringLiteral(" — ") + site.address.trimmed();
    return title;
}

SiteProposalBar::SiteProposalBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("SiteProposalBar"));
    setFrameShape(QFrame::StyledPanel);
    // Without this a child widget does not paint its Window colour, and the highlight below would
    // not show.
    setAutoFillBackground(true);
    QPalette highlighted = palette();
    highlighted.setColor(QPalette::Window, QColor(255, 246, 200));
    setPalette(highlighted);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("SiteProposalText"));
    m_text->setWordWrap(true);
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("SiteProposalChoice"));
    m_choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_choice->setMinimumContentsLength(24);
    m_assign = new QPushButton(this);
    m_assign->setObjectName(QStringLiteral("SiteProposalAssign"));
    m_unassigned = new QPushButton(this);
    m_unassigned->setObjectName(QStringLiteral("SiteProposalUnassigned"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("SiteProposalClose"));
    row->addWidget(m_text, 1);
    row->addWidget(m_choice);
    row->addWidget(m_assign);
    row->addWidget(m_unassigned);
    row->addWidget(m_close);

    // The id is taken and zeroed before the signal goes out, so a slot may call offer or
    // showMessage again without its new state being overwritten here. An empty choice reads as
    // site 0 and emits nothing.
    connect(m_assign, &QPushButton::clicked, this, [this] {
        const qint64 snapshot = std::exchange(m_snapshotId, 0);
        const qint64 site = m_choice->currentData().toLongLong();
        hide();
        if (snapshot > 0 && site > 0)
            emit assignRequested(snapshot, site);
    });
    connect(m_unassigned, &QPushButton::clicked, this, [this] {
        const qint64 snapshot = std::exchange(m_snapshotId, 0);
        hide();
        if (snapshot > 0)
            emit declined(snapshot);
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    setLanguage(m_language);
    // An explicit hide keeps the strip hidden when its parent window is shown.
    hide();
}

void SiteProposalBar::setLanguage(Language language) {
    m_language = language;
    // A message came from the caller as finished text and cannot be translated here, so it stays
    // as it is.
    if (m_snapshotId > 0)
        m_text->setText(uiText(TextId::SiteProposal, language));
    m_assign->setText(uiText(TextId::AssignButton, language));
    m_unassigned->setText(uiText(TextId::LeaveUnassignedButton, language));
    m_close->setText(uiText(TextId::CloseButton, language));
}

void SiteProposalBar::setOffering(bool offering) {
    m_choice->setVisible(offering);
    m_assign->setVisible(offering);
    m_unassigned->setVisible(offering);
    m_close->setVisible(!offering);
}

void SiteProposalBar::offer(qint64 snapshotId, const QList<SiteData>& sites) {
    m_choice->clear();
    for (const SiteData& site : sites)
        m_choice->addItem(siteTitle(site), site.id);
    // No sites or no valid id withdraws an earlier offer too, so its buttons cannot answer for an
    // outdated snapshot.
    if (sites.isEmpty() || snapshotId <= 0) {
        m_snapshotId = 0;
        hide();
        return;
    }
    m_snapshotId = snapshotId;
    m_choice->setCurrentIndex(0);
    m_text->setText(uiText(TextId::SiteProposal, m_language));
    setOffering(true);
    show();
}

void SiteProposalBar::showMessage(const QString& text) {
    m_snapshotId = 0;
    m_text->setText(text);
    setOffering(false);
    show();
}

} // namespace quorda::sites::ui
