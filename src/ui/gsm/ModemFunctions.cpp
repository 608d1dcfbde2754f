#include "ui/gsm/ModemFunctions.h"

#include "gsm/ModuleSession.h"
#include "gsm/SimPhonebookFile.h"
#include "ui/common/Prompter.h"
#include "ui/module/CallerIdPage.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace quorda::gsm::ui {

ModemFunctions::ModemFunctions(QMainWindow* window, ModuleSession& session, const Items& items,
                               std::function<config::ui::Prompter&()> prompter)
    : QObject(window), m_window(window), m_session(session), m_prompter(std::move(prompter)) {
    ModemPassThrough& modem = m_session.modem();
    const std::pair<QAction*, std::function<void()>> bindings[] = {
        {items.simPinOff, [this] { pinOff(); }},
        {items.dataTest, [this] { testCall(false); }},
        {items.voiceTest, [this] { testCall(true); }},
        {items.smsTest, [this] { testSms(); }},
        {items.imei, [this] { m_session.modem().queryImei(); }},
    };
    for (const auto& [action, run] : bindings) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, run);
    }

    m_notice = new QLabel(m_window);
    m_notice->setObjectName(QStringLiteral("ModemModeNotice"));
    m_notice->setStyleSheet(QStringLiteral("color:#b00000; font-weight:bold;"));
    m_notice->hide();
    m_window->statusBar()->addPermanentWidget(m_notice);
    connect(&modem, &ModemPassThrough::modemModeChanged, this, &ModemFunctions::showModemMode);

    m_page = m_window->findChild<config::ui::CallerIdPage*>();
    if (m_page) {
        m_page->setPhonebook(&m_session.phonebook());
        connect(m_page, &config::ui::CallerIdPage::readRequested, this,
                &ModemFunctions::readPhonebook);
        connect(m_page, &config::ui::CallerIdPage::writeRequested, this,
                &ModemFunctions::writePhonebook);
        connect(m_page, &config::ui::CallerIdPage::saveRequested, this,
                &ModemFunctions::savePhonebook);
        connect(m_page, &config::ui::CallerIdPage::openRequested, this,
                &ModemFunctions::openPhonebook);
        connect(&modem, &ModemPassThrough::phonebookChanged, m_page,
                &config::ui::CallerIdPage::refresh);
        connect(&modem, &ModemPassThrough::phonebookControlsEnabled, m_page,
                [this](bool enabled) { m_page->setBusy(!enabled); });
    }
    connect(&modem, &ModemPassThrough::finished, this, &ModemFunctions::finished);
}

QString ModemFunctions::text(TextId id) const {
    return uiText(id, m_session.sequencer().language());
}

std::optional<QString> ModemFunctions::ask(TextId caption, TextId prompt) {
    return prompter().askText(m_window, text(caption), text(prompt));
}

void ModemFunctions::refuse(InputFault fault, const QString& value) {
    if (fault != InputFault::None)
        prompter().inform(m_window,
                          describeInputFault(fault, value, m_session.sequencer().language()));
}

void ModemFunctions::pinOff() {
    const std::optional<QString> pin = ask(TextId::PinCaption, TextId::PinPrompt);
    if (pin)
        refuse(m_session.modem().switchPinOff(*pin), *pin);
}

void ModemFunctions::testCall(bool voice) {
    const std::optional<QString> number =
        ask(voice ? TextId::VoiceCallCaption : TextId::DataCallCaption, TextId::CallPrompt);
    if (number)
        refuse(m_session.modem().testCall(*number, voice), *number);
}

void ModemFunctions::testSms() {
    const std::optional<QString> number = ask(TextId::SmsTestCaption, TextId::SmsPrompt);
    if (number)
        refuse(m_session.modem().testSms(*number), *number);
}

void ModemFunctions::readPhonebook() {
    m_page->setWriteAllowed(false);
    m_session.modem().readPhonebook();
}

void ModemFunctions::writePhonebook() {
    const SimPhonebook::WritePlan plan = m_session.modem().writePhonebook();
    if (plan.ok())
        return;
    m_page->setBusy(false);
    const Language language = m_session.sequencer().language();
    prompter().inform(m_window, uiText(TextId::PhonebookRowInvalid, language)
                                    .arg(plan.badRow)
                                    .arg(describeInputFault(plan.fault, plan.badValue, language)));
}

void ModemFunctions::savePhonebook() {
    const QString path = prompter().saveFileName(
        m_window, uiText(TextId::SimNamesFilter, m_session.sequencer().language()));
    if (path.isEmpty())
        return;
    const quorda::FileResult result = SimPhonebookFile::save(path, m_session.phonebook());
    if (!result)
        prompter().inform(m_window, result.error);
}

void ModemFunctions::openPhonebook() {
    const QString path = prompter().openFileName(
        m_window, uiText(TextId::SimNamesFilter, m_session.sequencer().language()));
    if (path.isEmpty())
        return;
    QString notice;
    const quorda::FileResult result = SimPhonebookFile::load(path, m_session.phonebook(), &notice,
                                                             m_session.sequencer().language());
    if (!result) {
        prompter().inform(m_window, result.error);
        return;
    }
    m_session.modem().forgetSimContents();
    m_page->refresh();
    if (!notice.isEmpty())
        prompter().inform(m_window, notice);
}

void ModemFunctions::finished(ModemOperation operation, ModemResult result,
                              const QString& message) {
    if (operation == ModemOperation::PhonebookRead && result == ModemResult::Done && m_page)
        m_page->setWriteAllowed(true);
    if (operation == ModemOperation::PhonebookWrite && m_page)
        m_page->setBusy(false);
    // Calls and a finished PIN switch-off or phonebook transfer show in the activity panel;
    // results to read and every failure get a message.
    const bool partialRead = operation == ModemOperation::PhonebookRead &&
                             !m_session.modem().refusedLocations().isEmpty();
    if (result != ModemResult::Done || operation == ModemOperation::Imei ||
        operation == ModemOperation::TestSms || partialRead)
        prompter().inform(m_window, message);
}

void ModemFunctions::showModemMode(bool on) {
    m_notice->setText(text(TextId::ModemModeNotice));
    // Wide enough for the whole text; the activity panel gives way.
    m_notice->setMinimumWidth(m_notice->sizeHint().width());
    m_notice->setVisible(on);
}

} // namespace quorda::gsm::ui
