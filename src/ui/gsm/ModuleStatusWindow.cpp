#include "ui/gsm/ModuleStatusWindow.h"

#include "gsm/StatusPoll.h"
#include "link/TickSource.h"
#include "ui/common/CaptionTable.h"
#include "ui/common/IndicatorLed.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorda::gsm::ui {
namespace {

constexpr int kContactIdHeight = 620;
constexpr int kEditionWithoutTemperature = 50;

QColor bandColour(SignalBand band) {
    switch (band) {
    case SignalBand::Red:
        return QColor(220, 0, 0);
    case SignalBand::Yellow:
        return QColor(230, 200, 0);
    case SignalBand::Blue:
        return QColor(0, 70, 220);
    case SignalBand::Green:
        return QColor(0, 150, 0);
    case SignalBand::BrightGreen:
        break;
    }
    return QColor(0, 255, 0);
}

QString key(const char* name) {
    return QStringLiteral("ModuleStatusWindow.") + QString::fromLatin1(name);
}

} // namespace

ModuleStatusWindow::ModuleStatusWindow(StatusPoll& poll, Language language, int edition,
                                       bool serviceMode, std::unique_ptr<link::TickSource> seconds,
                                       QWidget* parent)
    : QDialog(parent), m_poll(poll), m_language(language), m_edition(edition),
      m_serviceMode(serviceMode), m_seconds(link::adoptTickSource(std::move(seconds), this)) {
    setObjectName(QStringLiteral("ModuleStatusWindow"));
    buildWindow();
    applyLanguage();
    connect(&m_poll, &StatusPoll::cycleComplete, this, [this] {
        m_led->setLit(true);
        m_ledOff.start();
        redraw();
    });
    connect(&m_poll, &StatusPoll::testModeEnded, this,
            [this] { setLinkPanel(uiText(TextId::RegisterOk, m_language), true); });
    m_seconds->setInterval(1000);
    connect(m_seconds, &link::TickSource::ticked, this, &ModuleStatusWindow::secondTick);
    m_ledOff.setSingleShot(true);
    m_ledOff.setInterval(200);
    connect(&m_ledOff, &QTimer::timeout, this, [this] { m_led->setLit(false); });
}

ModuleStatusWindow::~ModuleStatusWindow() {
    if (m_started)
        m_poll.stop();
}

void ModuleStatusWindow::buildWindow() {
    auto* column = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    column->addLayout(body);

    auto* lamps = new QGridLayout;
    body->addLayout(lamps);
    auto panel = [this](const QString& name) {
        auto* p = new QLabel(this);
        p->setObjectName(name);
        p->setAutoFillBackground(true);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setFixedSize(42, 20);
        return p;
    };
    auto caption = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const char* inputCaptions[] = {"Label1", "Label2", "Label3", "Label4"};
    for (int i = 0; i < 4; ++i) {
        m_inputs[static_cast<std::size_t>(i)] = panel(QStringLiteral("Input%1Panel").arg(i + 1));
        lamps->addWidget(caption(inputCaptions[i]), i, 0);
        lamps->addWidget(m_inputs[static_cast<std::size_t>(i)], i, 1);
    }
    m_tamper = panel(QStringLiteral("TamperPanel"));
    m_supply = panel(QStringLiteral("SupplyPanel"));
    m_output1 = panel(QStringLiteral("Output1Panel"));
    m_output2 = panel(QStringLiteral("Output2Panel"));
    lamps->addWidget(caption("Label9"), 4, 0);
    lamps->addWidget(m_tamper, 4, 1);
    lamps->addWidget(caption("Label10"), 5, 0);
    lamps->addWidget(m_supply, 5, 1);
    lamps->addWidget(caption("Label12"), 6, 0);
    lamps->addWidget(m_output1, 6, 1);
    m_output2Caption = caption("Label13");
    lamps->addWidget(m_output2Caption, 7, 0);
    lamps->addWidget(m_output2, 7, 1);
    lamps->setRowStretch(8, 1);

    auto* gauge = new QVBoxLayout;
    body->addSpacing(12);
    body->addLayout(gauge);
    m_signal = new QProgressBar(this);
    m_signal->setObjectName(QStringLiteral("SignalGauge"));
    m_signal->setOrientation(Qt::Vertical);
    m_signal->setRange(0, 31);
    m_signal->setValue(0);
    m_signal->setTextVisible(false);
    m_signal->setMinimumSize(28, 150);
    gauge->addWidget(m_signal, 1, Qt::AlignHCenter);
    gauge->addWidget(caption("Label6"), 0, Qt::AlignHCenter);

    auto* fields = new QGridLayout;
    body->addSpacing(12);
    body->addLayout(fields, 1);
    auto field = [this](const QString& name) {
        auto* f = new QLineEdit(this);
        f->setObjectName(name);
        f->setReadOnly(true);
        f->setMinimumWidth(280);
        return f;
    };
    m_error = field(QStringLiteral("ErrorField"));
    m_registration = field(QStringLiteral("RegistrationField"));
    m_temperature = field(QStringLiteral("TemperatureField"));
    m_temperatureCaption = caption("Label11");
    fields->addWidget(caption("Label7"), 0, 0);
    fields->addWidget(m_error, 0, 1);
    fields->addWidget(caption("Label8"), 1, 0);
    fields->addWidget(m_registration, 1, 1);
    fields->addWidget(m_temperatureCaption, 2, 0);
    fields->addWidget(m_temperature, 2, 1);
    const char* cidCaptions[] = {"LabelCid", "LabelAccount", "LabelPartZone", "LabelEvent"};
    const char* cidFields[] = {"CidField", "AccountField", "PartZoneField", "EventField"};
    for (int i = 0; i < 4; ++i) {
        auto* c = caption(cidCaptions[i]);
        auto* f = field(QString::fromLatin1(cidFields[i]));
        m_cidCaptions[static_cast<std::size_t>(i)] = c;
        m_cidFields[static_cast<std::size_t>(i)] = f;
        fields->addWidget(c, 3 + i, 0);
        fields->addWidget(f, 3 + i, 1);
        c->hide();
        f->hide();
    }
    fields->setRowStretch(7, 1);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    m_led = new quorda::ui::IndicatorLed(this);
    m_led->setObjectName(QStringLiteral("CycleLed"));
    m_led->setColour(QColor(0, 200, 0));
    m_led->setFixedSize(16, 16);
    buttons->addWidget(m_led);
    buttons->addStretch(1);
    m_testEnd = new QPushButton(this);
    m_testEnd->setObjectName(QStringLiteral("TestEndButton"));
    m_testEnd->setVisible(m_serviceMode);
    connect(m_testEnd, &QPushButton::clicked, this, [this] { m_poll.endTestMode(); });
    buttons->addWidget(m_testEnd);
    m_quit = new QPushButton(this);
    m_quit->setObjectName(QStringLiteral("BitBtn3"));
    connect(m_quit, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(m_quit);

    m_statusBar = new QWidget(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setAutoFillBackground(true);
    auto* bar = new QHBoxLayout(m_statusBar);
    bar->setContentsMargins(4, 2, 4, 2);
    m_clockPanel = new QLabel(m_statusBar);
    m_clockPanel->setObjectName(QStringLiteral("ClockPanel"));
    m_linkPanel = new QLabel(m_statusBar);
    m_linkPanel->setObjectName(QStringLiteral("LinkPanel"));
    bar->addWidget(m_clockPanel, 1);
    bar->addWidget(m_linkPanel, 1);
    column->addWidget(m_statusBar);

    // The inputs start neutral until the first cycle.
    for (QLabel* p : m_inputs)
        setLamp(p, Lamp::Neutral);
    for (QLabel* p : {m_tamper, m_supply, m_output1, m_output2})
        setLamp(p, Lamp::Neutral);
    const bool temperatureEdition = m_edition != kEditionWithoutTemperature;
    m_output2Caption->setVisible(temperatureEdition);
    m_output2->setVisible(temperatureEdition);
}

void ModuleStatusWindow::applyLanguage() {
    setWindowTitle(config::ui::caption(key("Title"), m_language));
    for (QLabel* label : findChildren<QLabel*>()) {
        const QString text =
            config::ui::caption(key(label->objectName().toLatin1().constData()), m_language);
        if (!text.isEmpty())
            label->setText(text);
    }
    m_quit->setText(config::ui::caption(key("BitBtn3"), m_language));
    m_testEnd->setText(config::ui::caption(key("TestEnd"), m_language));
}

void ModuleStatusWindow::setLamp(QLabel* panel, Lamp lamp) {
    QPalette p = panel->palette();
    const QColor colour = lamp == Lamp::Active  ? QColor(230, 0, 0)
                          : lamp == Lamp::Quiet ? QColor(0, 190, 0)
                                                : palette().color(QPalette::Window);
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
    panel->setProperty("lamp", gsm::lampName(lamp));
}

void ModuleStatusWindow::setLinkPanel(const QString& text, bool ok) {
    m_linkPanel->setText(text);
    QPalette p = m_statusBar->palette();
    p.setColor(QPalette::Window, ok ? palette().color(QPalette::Window) : QColor(230, 0, 0));
    m_statusBar->setPalette(p);
    m_statusBar->setProperty("red", !ok);
}

void ModuleStatusWindow::redraw() {
    const StatusView v = m_poll.view();
    for (int i = 0; i < 4; ++i)
        setLamp(m_inputs[static_cast<std::size_t>(i)], v.inputs[static_cast<std::size_t>(i)]);
    setLamp(m_tamper, v.tamper);
    setLamp(m_supply, v.supply);
    setLamp(m_output1, v.output1);
    setLamp(m_output2, v.output2);

    m_signal->setValue(qBound(0, v.signal, 31));
    m_signal->setStyleSheet(
        QStringLiteral("QProgressBar::chunk { background: %1; }").arg(bandColour(v.band).name()));
    m_signal->setProperty("band", signalBandName(v.band));
    m_signal->setToolTip(QString::number(v.signal));

    m_error->setText(v.errorText);
    m_registration->setText(v.registrationText);
    if (v.clockShown)
        m_clockPanel->setText(v.clockText);

    const bool temperature = v.temperatureShown && m_edition != kEditionWithoutTemperature;
    m_temperatureCaption->setVisible(temperature);
    m_temperature->setVisible(temperature);
    m_temperature->setText(QString::number(v.temperature));

    for (QLabel* c : m_cidCaptions)
        c->setVisible(v.contactIdShown);
    for (QLineEdit* f : m_cidFields)
        f->setVisible(v.contactIdShown);
    if (v.contactIdShown) {
        m_cidFields[0]->setText(v.contactId);
        m_cidFields[1]->setText(v.account);
        m_cidFields[2]->setText(v.partitionZone);
        m_cidFields[3]->setText(v.event);
        if (height() < kContactIdHeight)
            resize(width(), kContactIdHeight);
    }
}

void ModuleStatusWindow::secondTick() {
    if (m_poll.secondTick())
        setLinkPanel(uiText(TextId::LinkOk, m_language), true);
    else
        setLinkPanel(uiText(TextId::LinkError, m_language), false);
}

QString ModuleStatusWindow::linkText() const {
    return m_linkPanel->text();
}

QString ModuleStatusWindow::clockText() const {
    return m_clockPanel->text();
}

void ModuleStatusWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    setLinkPanel(QString(), false);
    m_poll.start();
    m_seconds->start();
}

void ModuleStatusWindow::hideEvent(QHideEvent* event) {
    m_seconds->stop();
    if (m_started) {
        m_poll.stop();
        m_started = false;
    }
    QDialog::hideEvent(event);
}

} // namespace quorda::gsm::ui
