// The steps the configurator adds around "Olvasás" and "Elküldés": a snapshot in the site
// register of what a read found and of what a send left, the read-first question and the
// change list before a send, and the read back that verifies a send. After a read in this run
// "Elküldés" sends only the ticked changes, checked on the module first; "Teljes küldés" sends
// every byte. The frames are the transfers' own.
#include "base/SettingsStore.h"
#include "config/SettingsDiff.h"
#include "config/WriteVerifier.h"
#include "gsm/ModuleSession.h"
#include "link/ImageTransfer.h"
#include "ui/common/Prompter.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"
#include "ui/module/EditTracker.h"

#include <QAction>
#include <QPushButton>
#include <QSignalBlocker>

namespace quorda::config::ui {

// Asks the settings at every call instead of the menu's check mark. Just the exact text "True"
// switches verifying on; a missing value or another spelling means off.
bool ModuleConfiguratorWindow::verifyAfterSend() const {
    return SettingsStore::ReadSetting(settingsKey(), setting::kVerify) == QLatin1String("True");
}

void ModuleConfiguratorWindow::connectSafeWriteItems() {
    connect(m_menus.verify, &QAction::toggled, this, [this](bool on) {
        SettingsStore::WriteSetting(settingsKey(), setting::kVerify,
                                    on ? QStringLiteral("True") : QStringLiteral("False"));
    });
    connect(m_menus.restore, &QAction::triggered, this, &ModuleConfiguratorWindow::restoreBackup);
    connectRegister();
}

void ModuleConfiguratorWindow::applySafeWriteTexts() {
    m_menus.verify->setText(uiText(TextId::VerifyMenu, m_language));
    m_menus.restore->setText(uiText(TextId::RestoreBackupMenu, m_language));
    m_menus.siteRegister->setText(uiText(TextId::SiteRegisterMenu, m_language));
    m_menus.fullSend->setText(uiText(TextId::FullSendItem, m_language));
    // The setting may have been changed by quorda-cli or another window since.
    const QSignalBlocker blocker(m_menus.verify);
    // With its signals blocked the item does not fire toggled, which would write the value just
    // read straight back to the settings.
    m_menus.verify->setChecked(verifyAfterSend());
}

// Handles the outcomes of planned transfers; ReadAll and SendAll are handled by the slot in
// connectSession(). watchClientFields() connects to m_binder, so the binder has to exist before
// this runs.
void ModuleConfiguratorWindow::connectSafeWrite() {
    watchClientFields();
    // A stopped read before a send or a stopped read back ends the step; the transfer puts
    // the image back itself.
    m_session->sequencer().addAbortHook([this] { m_safeStep = SafeStep::None; });
    connect(&m_session->sequencer(), &link::CommandSequencer::finished, this,
            [this](link::Outcome outcome) {
                if (outcome == link::Outcome::ReadSome)
                    onPlannedReadFinished();
                else if (outcome == link::Outcome::ModuleChanged)
                    onModuleChanged();
            });
}

void ModuleConfiguratorWindow::connectFullSendItem() {
    connect(m_menus.fullSend, &QAction::triggered, this, [this] {
        if (!m_buttons.send->isEnabled())
            return;
        // sendAll() takes the wish over with std::exchange. The reset after the call covers its
        // early return on a bad security code, where the wish would otherwise turn the next
        // ordinary send into a full one.
        m_fullSendWanted = true;
        sendAll();
        m_fullSendWanted = false;
    });
}

// Common start of ordinary and full sends. A plan exists only when chooseChangesToSend() made one;
// a full send or a send without a prior read has none, because confirmSend() resets it, and goes
// out through sendAll() of the transfer.
void ModuleConfiguratorWindow::startSend() {
    m_pstnSending = false;
    if (m_plan) {
        // onSendFinished() takes the sequencer's image as what was sent, so the plan's image has
        // to be in place, not the full encoding of the pages.
        m_session->sequencer().image() = m_plan->image;
        m_session->plannedTransfer().sendChanges(m_plan->transfer, m_plan->start);
        return;
    }
    m_session->transfer().sendAll();
}

// Returns true when the caller may start sending at once. False means either that the user
// cancelled or that a read was started first; in that case onReadFinished() carries the send on by
// itself.
bool ModuleConfiguratorWindow::confirmSend() {
    const link::ConfigImage toSend = m_session->sequencer().image();
    m_plan.reset();
    m_unsent.clear();
    if (m_moduleImage)
        return m_sendFull ? showChangesAndConfirm(toSend) : chooseChangesToSend(toSend);
    if (!prompter().askReadFirst(this, uiText(TextId::ReadFirstQuestion, m_language)))
        return true;
    // The read replaces the sequencer's image only; the pages keep the edits to be sent.
    m_pendingImage = toSend;
    // Set before the read starts, so that onReadFinished() knows not to decode the result onto the
    // pages.
    m_safeStep = SafeStep::ReadBeforeSend;
    m_session->transfer().readAll();
    return false;
}

// Plans the send twice if needed: first with all changes, to fill the list, then with the ticked
// names alone. With changes A, B and C and a tick on A and C, m_unsent becomes [B] and the second
// plan is made for [A, C]; onSendFinished() later keeps B as an edit.
bool ModuleConfiguratorWindow::chooseChangesToSend(const link::ConfigImage& toSend) {
    const link::ConfigImage& module = *m_moduleImage;
    const SendPlan all =
        planSend(module, toSend, imageContext(), m_companyFlag, std::nullopt, m_language);
    ChangeList list;
    list.title = uiText(TextId::ChangesTitle, m_language);
    list.intro = uiText(TextId::ChangesIntro, m_language) + QLatin1Char('\n') +
                 uiText(TextId::SendChangesPrompt, m_language);
    list.none = uiText(TextId::NoChanges, m_language);
    list.lines = groupedChangeLines(all.changes, m_language);
    for (const SettingChange& change : all.changes)
        list.names.append(change.name);
    list.send = uiText(TextId::SendButton, m_language);
    list.cancel = uiText(TextId::CancelButton, m_language);
    // No value means the dialog was cancelled, while an empty list means it was confirmed with
    // nothing ticked.
    const std::optional<QStringList> ticked = prompter().chooseChanges(this, list);
    if (!ticked) {
        setActivity(uiText(TextId::SendCancelled, m_language));
        return false;
    }
    // An empty answer is refused only if there was something to tick. With no named changes the
    // send goes on, since bytes that no setting shows may still differ and the complete plan
    // carries them.
    if (ticked->isEmpty() && !list.names.isEmpty()) {
        setActivity(uiText(TextId::NothingTicked, m_language));
        return false;
    }
    for (const QString& name : list.names) {
        if (!ticked->contains(name))
            m_unsent.append(name);
    }
    // All ticked: every differing byte goes, also those no setting shows.
    m_plan = m_unsent.isEmpty()
                 ? all
                 : planSend(module, toSend, imageContext(), m_companyFlag, *ticked, m_language);
    return true;
}

bool ModuleConfiguratorWindow::showChangesAndConfirm(const link::ConfigImage& toSend) {
    const link::ConfigImage& module = *m_moduleImage;
    // The module's image is compared with what it would hold after the send, as imageAfterSend()
    // works it out for this kind and company flag, not with the raw image to be sent.
    const auto changes = imageChanges(module, imageAfterSend(module, toSend, m_kind, m_companyFlag),
                                      imageContext(), m_language);
    ChangeList list;
    list.title = uiText(TextId::ChangesTitle, m_language);
    list.intro = uiText(TextId::ChangesIntro, m_language);
    list.none = uiText(TextId::NoChanges, m_language);
    list.lines = groupedChangeLines(changes, m_language);
    list.send = uiText(TextId::SendButton, m_language);
    list.cancel = uiText(TextId::CancelButton, m_language);
    if (!prompter().confirmChanges(this, list)) {
        setActivity(uiText(TextId::SendCancelled, m_language));
        return false;
    }
    return true;
}

// Every complete read ends here, whatever it was for. The step is taken and cleared first, so the
// next transfer starts from None on each path, and m_moduleImage is renewed even for a read back.
void ModuleConfiguratorWindow::onReadFinished() {
    link::CommandSequencer& seq = m_session->sequencer();
    const SafeStep step = m_safeStep;
    m_safeStep = SafeStep::None;
    m_moduleImage = seq.image();
    switch (step) {
    case SafeStep::None:
        // Decoding has to come before recordRead(), which takes the client data from the model.
        showDecodedImage();
        m_edits->markClean();
        recordRead(true);
        return;
    case SafeStep::ReadBeforeSend:
        recordRead(false);
        // The read overwrote the sequencer's image; this puts the encoded pages back in it.
        seq.image() = m_pendingImage;
        // Asked once the read's reply has been handled, not from inside it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Other work may have started between queueing this call and running it; the send
                // is then dropped rather than mixed with it.
                if (m_session->sequencer().isBusy())
                    return;
                // The read is the starting point now: only the changes go, unless a full send
                // was asked for.
                if (!(m_sendFull ? showChangesAndConfirm(m_pendingImage)
                                 : chooseChangesToSend(m_pendingImage)))
                    return;
                // Set again after the dialog has been open. This counts for a full send; with a
                // plan, startSend() puts the plan's image in instead.
                m_session->sequencer().image() = m_pendingImage;
                startSend();
            },
            Qt::QueuedConnection);
        return;
    case SafeStep::Verify: {
        const VerifyResult result =
            verifyWrite(m_pendingImage, seq.image(), imageContext(), m_companyFlag, m_language);
        // The comparison needs both images, so the sent one returns to the sequencer only
        // afterwards. What was really read stays in m_moduleImage.
        seq.image() = m_pendingImage;
        if (result.verified()) {
            setActivity(uiText(TextId::Verified, m_language));
            return;
        }
        setActivity(uiText(TextId::NotVerifiedStatus, m_language));
        const QString report = uiText(TextId::NotVerified, m_language)
                                   .arg(verifyReport(result, m_language).join(QLatin1Char('\n')));
        QMetaObject::invokeMethod(
            this, [this, report] { prompter().inform(this, report); }, Qt::QueuedConnection);
        return;
    }
    }
}

void ModuleConfiguratorWindow::onSendFinished() {
    const link::ConfigImage sent = m_session->sequencer().image();
    // The flag stays set here; startSend() clears it before an ordinary send. The edits are not
    // marked clean, as the rest of the pages has not gone out, and without a known module image
    // there is nothing to update or record.
    if (m_pstnSending) {
        // Only the two gains went out.
        if (m_moduleImage) {
            for (const int p :
                 {link::ImageTransfer::kPstnReceiveGain, link::ImageTransfer::kPstnReceiveGain + 1})
                (*m_moduleImage)[std::size_t(p)] = sent[std::size_t(p)];
            recordSend();
        }
        return;
    }
    // Without an earlier read the sent image also serves as the starting point for what the module
    // holds.
    m_moduleImage =
        imageAfterSend(m_moduleImage ? *m_moduleImage : sent, sent, m_kind, m_companyFlag);
    recordSend();
    // The unticked settings stay edits, still to be sent.
    if (m_plan && !m_unsent.isEmpty())
        m_edits->markSentExcept(m_unsent);
    else
        m_edits->markClean();
    updateEditTitle();
    if (!verifyAfterSend())
        return;
    if (m_plan) {
        // Only what was written is read back.
        m_safeStep = SafeStep::Verify;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A stop resets the step through the abort hook, another transfer may be running,
                // and the plan may be gone by the time this call runs. Each of these ends the
                // verification quietly.
                if (m_safeStep != SafeStep::Verify || m_session->sequencer().isBusy() || !m_plan)
                    return;
                // Nothing was written, so there is nothing to read back and the result is reported
                // straight away.
                if (m_plan->transfer.empty()) {
                    m_safeStep = SafeStep::None;
                    setActivity(uiText(TextId::Verified, m_language));
                    return;
                }
                m_session->plannedTransfer().readPlanned(m_plan->transfer);
                setActivity(uiText(TextId::VerifyRunning, m_language));
            },
            Qt::QueuedConnection);
        return;
    }
    // A full send is checked against a complete read: onReadFinished() sees the Verify step and
    // compares the read with this copy.
    m_pendingImage = sent;
    m_safeStep = SafeStep::Verify;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_safeStep != SafeStep::Verify || m_session->sequencer().isBusy())
                return;
            m_session->transfer().readAll();
            setActivity(uiText(TextId::VerifyRunning, m_language));
        },
        Qt::QueuedConnection);
}

// End of the read back that follows a planned send; a ReadSome outcome in another step is ignored.
void ModuleConfiguratorWindow::onPlannedReadFinished() {
    if (m_safeStep != SafeStep::Verify || !m_plan)
        return;
    m_safeStep = SafeStep::None;
    const link::ConfigImage& readBack = m_session->plannedTransfer().readBack();
    VerifyResult result;
    result.addresses = plannedMismatches(*m_plan, readBack);
    if (result.verified()) {
        setActivity(uiText(TextId::Verified, m_language));
        return;
    }
    // The read back is trusted just at the mismatched addresses. If address 120 alone differs,
    // this copy equals the plan's image except for byte 120, so the report names the settings that
    // byte touches and no others.
    link::ConfigImage module = m_plan->image;
    for (const int p : result.addresses)
        module[std::size_t(p)] = readBack[std::size_t(p)];
    result.settings = imageChanges(m_plan->image, module, imageContext(), m_language);
    setActivity(uiText(TextId::NotVerifiedStatus, m_language));
    const QString report = uiText(TextId::NotVerified, m_language)
                               .arg(verifyReport(result, m_language).join(QLatin1Char('\n')));
    QMetaObject::invokeMethod(
        this, [this, report] { prompter().inform(this, report); }, Qt::QueuedConnection);
}

void ModuleConfiguratorWindow::onModuleChanged() {
    if (!m_plan)
        return;
    const link::PlannedTransfer& planned = m_session->plannedTransfer();
    // The lines compare the plan's starting image with the read back, so they must be built before
    // the plan is reset. They are plain text from then on, which lets the queued message outlive
    // the plan.
    const QStringList lines = changedSinceLines(
        m_plan->start, planned.readBack(), planned.changedPositions(), imageContext(), m_language);
    m_plan.reset();
    // The edits stay; the module must be read again before they can go.
    const QString text =
        uiText(TextId::ModuleChangedSettings, m_language).arg(lines.join(QStringLiteral("; ")));
    QMetaObject::invokeMethod(
        this, [this, text] { prompter().inform(this, text); }, Qt::QueuedConnection);
}

} // namespace quorda::config::ui
