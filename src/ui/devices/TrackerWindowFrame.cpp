#include "ui/devices/TrackerWindowFrame.h"

#include "base/LanguageState.h"
#include "ui/common/Prompter.h"
#include "ui/devices/ControlNames.h"
#include "ui/sites/WindowRecorder.h"

#include <QBoxLayout>
#include <QProgressBar>
#include <QPushButton>

namespace quorda::devices::ui {

TrackerFrameBase::TrackerFrameBase(QWidget& window, const ShellContext& context,
                                   std::unique_ptr<link::SerialLink> link)
    : window(window), context(context), link(std::move(link)),
      m_ownPrompter(std::make_unique<config::ui::MessageBoxPrompter>()) {
    prompter = m_ownPrompter.get();
}

TrackerFrameBase::~TrackerFrameBase() = default;

void TrackerFrameBase::makeControls(QWidget* parent) {
    const std::pair<QPushButton**, QLatin1String> made[] = {{&send, control::kSendButton},
                                                            {&read, control::kReadButton},
                                                            {&quit, control::kQuitButton},
                                                            {&stop, control::kStopButton}};
    for (const auto& [button, name] : made) {
        *button = new QPushButton(parent);
        (*button)->setObjectName(name);
    }
    stop->setEnabled(false);
    progress = new QProgressBar(parent);
    progress->setObjectName(control::kProgress);
    progress->hide();
    QObject::connect(quit, &QPushButton::clicked, &window, &QWidget::close);
}

QHBoxLayout* TrackerFrameBase::buttonRow(QWidget* extra) const {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(send);
    buttons->addWidget(read);
    if (extra)
        buttons->addWidget(extra);
    buttons->addWidget(stop);
    buttons->addStretch(1);
    buttons->addWidget(quit);
    return buttons;
}

void TrackerFrameBase::connectButtons(std::function<void()> onRead, std::function<void()> onSend,
                                      std::function<void()> onStop) const {
    QObject::connect(read, &QPushButton::clicked, &window, std::move(onRead));
    QObject::connect(send, &QPushButton::clicked, &window, std::move(onSend));
    QObject::connect(stop, &QPushButton::clicked, &window, std::move(onStop));
}

void TrackerFrameBase::setRunning(bool running) const {
    // Nothing that starts a run stays on while one goes: a second run would start over a
    // half-done one.
    send->setEnabled(!running);
    read->setEnabled(!running);
    if (alsoWhileRunning)
        alsoWhileRunning(running);
    stop->setEnabled(running);
    progress->setVisible(running);
    if (running)
        progress->setValue(0);
}

void TrackerFrameBase::setButtonTexts() const {
    send->setText(text(TextId::TrackerSendButton));
    read->setText(text(TextId::TrackerReadButton));
    quit->setText(text(TextId::TrackerQuitButton));
    stop->setText(text(TextId::TrackerStopButton));
}

Language TrackerFrameBase::contextLanguage(Language fallback) const {
    return context.language ? languageFromIndex(context.language->configuratorIndex()) : fallback;
}

QString TrackerFrameBase::notAnsweringText() const {
    return text(TextId::TrackerNotAnswering).arg(link->portName());
}

void TrackerFrameBase::inform(const QString& message) const {
    prompter->inform(&window, message);
}

QString TrackerFrameBase::usePort(int baud) const {
    const QString port = context.portName ? context.portName() : QString();
    link->setPortName(port);
    link->setBaudRate(baud);
    return port;
}

void TrackerFrameBase::endProgram() const {
    if (context.endProgram)
        context.endProgram();
}

sites::ui::WindowRecorder* TrackerFrameBase::placeRecorder(QBoxLayout* layout, int index) const {
    auto* recorder = new sites::ui::WindowRecorder([this] { return language; }, &window);
    recorder->placeBar(layout, index);
    return recorder;
}

void TrackerFrameBase::showProgress(int value, int maximum) const {
    progress->setMaximum(maximum);
    progress->setValue(value);
}

} // namespace quorda::devices::ui
