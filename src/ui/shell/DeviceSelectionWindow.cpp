#include "ui/shell/DeviceSelectionWindow.h"

#include "shell/DeviceSelectionModel.h"
#include "shell/DispatchPlan.h"
#include "ui/common/IndicatorLed.h"
#include "ui/common/MessageFit.h"
#include "ui/common/SvgPicture.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

namespace quorda::ui {
namespace {

// A form drawn the way installers know it: logo on top, the device pictures in a row, flags
// at the right, gauge and buttons below, the link counters in the status bar. The device
// panels an edition shows stand side by side without gaps; the window is as wide as they
// need (at least as wide as the logo) and centres them where the language column leaves room
// for that, so an edition with one device shows it in the middle and not in an empty row.
constexpr int kWindowHeight = 450;
constexpr int kDesignedWidth = 860; // four panels, the language column beside them
constexpr int kMargin = 10;
constexpr int kLogoTop = 8;
constexpr QSize kLogoSize(560, 90);
constexpr int kMinimumWidth = kLogoSize.width() + 2 * kMargin;
constexpr int kDesignedLogoLeft = 8; // an edition's logo offset is counted from here
constexpr int kPanelTop = 108;
constexpr int kPanelGap = 10;
constexpr QSize kPanelSize(170, 232);
constexpr int kPanelStep = kPanelSize.width() + kPanelGap;
constexpr int kPlaces = 4;
constexpr int kCaptionHeight = 26;
// The language column, counted from the window's right edge: side strip, flags, indicators.
constexpr int kLanguageColumn = 140;
constexpr int kSideStripFromRight = 126;
constexpr int kSideStripWidth = 28;
constexpr int kFlagFromRight = 88;
constexpr int kFlagStep = 58;
constexpr QSize kFlagSize(52, 36);
constexpr int kLedFromRight = 26;
constexpr int kGaugeTop = 352;
constexpr int kNoticeTop = kPanelTop + 232 + 2;
constexpr qreal kSmallestNoticePoints = 6.5;
constexpr int kPortPanelWidth = 220;
constexpr int kButtonTop = 380;
constexpr QSize kButtonSize(130, 30);
constexpr int kStatusTop = 424;

const QColor kBaseColour(193, 193, 193);
const QColor kCaptionColour(50, 50, 50);
// Dark grey is hard to read on the red of a detected panel: there the caption is white on a
// dark red band.
const QColor kDetectedCaptionColour(Qt::white);
const QColor kDetectedCaptionBand(128, 0, 0);

// Panels 2 and 3 share a place, panel 3 on top; panels 4 and 5, which no edition shows,
// share the places of 6 and 7.
int panelSlot(int panel) {
    switch (panel) {
    case 1:
        return 0;
    case 2:
    case 3:
        return 1;
    case 4:
    case 6:
        return 2;
    default:
        return 3;
    }
}

const char* kFlagPictures[4] = {":/pictures/flag-hu.svg", ":/pictures/flag-gb.svg",
                                ":/pictures/flag-de.svg", ":/pictures/flag-si.svg"};
const char* kFlagNames[4] = {"Magyar", "English", "Deutsch", "Slovenščina"};

} // namespace

DeviceSelectionWindow::DeviceSelectionWindow(DeviceSelectionModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(model) {
    setObjectName(QStringLiteral("DeviceSelectionWindow"));
    setFixedSize(kDesignedWidth, kWindowHeight);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);

    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setAlignment(Qt::AlignCenter);

    m_sideStrip = new QLabel(this);
    m_sideStrip->setObjectName(QStringLiteral("sideStrip"));
    m_sideStrip->resize(kSideStripWidth, kPanelSize.height());
    m_sideStrip->setPixmap(
        SvgPicture::render(QStringLiteral(":/pictures/side-strip.svg"), m_sideStrip->size()));

    buildPanels();
    for (int i = 0; i < 2; ++i) {
        auto* extra = new QLabel(this);
        extra->setObjectName(QStringLiteral("extraPicture%1").arg(i + 1));
        extra->resize(kPanelSize);
        extra->setPixmap(SvgPicture::render(
            QStringLiteral(":/pictures/kambrix-extra%1.svg").arg(i + 1), extra->size()));
        m_extraPictures[static_cast<std::size_t>(i)] = extra;
    }
    buildFlags();

    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("searchGauge"));
    m_gauge->setRange(0, DeviceSelectionModel::kGaugeFull);
    m_gauge->setTextVisible(false);
    m_gauge->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #777; background: "
                                          "#e8e8e8; } QProgressBar::chunk { background: red; }"));

    m_comPort = new QPushButton(QStringLiteral("COM port"), this);
    m_comPort->setObjectName(QStringLiteral("comPortButton"));
    m_demo = new QPushButton(QStringLiteral("Demo"), this);
    m_demo->setObjectName(QStringLiteral("demoButton"));
    m_exit = new QPushButton(this); // caption: the model's, by language
    m_exit->setObjectName(QStringLiteral("exitButton"));
    connect(m_comPort, &QPushButton::clicked, this, &DeviceSelectionWindow::comPortClicked);
    connect(m_demo, &QPushButton::clicked, this, [this] { emit demoRequested(3); });
    connect(m_exit, &QPushButton::clicked, this, &DeviceSelectionWindow::exitClicked);
    m_register = new QPushButton(this);
    m_register->setObjectName(QStringLiteral("registerButton"));
    connect(m_register, &QPushButton::clicked, this, &DeviceSelectionWindow::registerClicked);

    // Over the gauge, which means nothing while detection is stuck: what is wrong and what to
    // do, wrapped to the window's width; the whole text also as a tool tip.
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("detectionNotice"));
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_notice->setStyleSheet(QStringLiteral("QLabel { color: #8b0000; background: #fff4e5; "
                                           "border: 1px solid #d9a050; padding: 1px 4px; }"));
    m_notice->hide();

    auto* statusBar = new QStatusBar(this);
    m_statusBar = statusBar;
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setSizeGripEnabled(false);
    const int widths[5] = {3, 2, 2, 2, 2};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(statusBar);
        label->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        statusBar->addWidget(label, widths[i]);
        m_status[static_cast<std::size_t>(i)] = label;
    }

    connect(&m_model, &DeviceSelectionModel::changed, this, &DeviceSelectionWindow::refresh);
    connect(&m_model, &DeviceSelectionModel::activated, this, &DeviceSelectionWindow::loadLogo);
    refresh();
}

void DeviceSelectionWindow::buildPanels() {
    for (int n = 1; n <= 7; ++n) {
        PanelWidgets& widgets = m_panels[static_cast<std::size_t>(n - 1)];
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("devicePanel%1").arg(n));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setAutoFillBackground(true);
        frame->resize(kPanelSize);
        widgets.caption = new QLabel(frame);
        widgets.caption->setObjectName(QStringLiteral("deviceCaption%1").arg(n));
        widgets.caption->setAlignment(Qt::AlignCenter);
        widgets.caption->setGeometry(2, 2, kPanelSize.width() - 4, kCaptionHeight);
        QFont captionFont = widgets.caption->font();
        captionFont.setBold(true);
        widgets.caption->setFont(captionFont);
        widgets.picture = new QLabel(frame);
        widgets.picture->setObjectName(QStringLiteral("devicePicture%1").arg(n));
        widgets.picture->setAlignment(Qt::AlignCenter);
        widgets.picture->setGeometry(4, kCaptionHeight + 4, kPanelSize.width() - 8,
                                     kPanelSize.height() - kCaptionHeight - 8);
        if (panelHasDemo(n)) {
            auto* demo = new QAction(QStringLiteral("Start DEMO"), frame);
            demo->setObjectName(QStringLiteral("startDemo%1").arg(n));
            connect(demo, &QAction::triggered, this, [this, n] { emit demoRequested(n); });
            frame->addAction(demo);
            frame->setContextMenuPolicy(Qt::ActionsContextMenu);
        }
        widgets.frame = frame;
    }
    // Panel 3 is drawn over panel 2.
    m_panels[2].frame->raise();
}

void DeviceSelectionWindow::buildFlags() {
    for (int i = 0; i < 4; ++i) {
        auto* flag = new QToolButton(this);
        flag->setObjectName(QStringLiteral("flag%1").arg(i + 1));
        flag->setAutoRaise(true);
        flag->setToolTip(QString::fromUtf8(kFlagNames[i]));
        flag->resize(kFlagSize);
        flag->setIconSize(kFlagSize - QSize(6, 6));
        flag->setIcon(QIcon(
            SvgPicture::render(QString::fromLatin1(kFlagPictures[i]), kFlagSize - QSize(6, 6))));
        connect(flag, &QToolButton::clicked, this, [this, i] { emit flagClicked(i + 1); });
        m_flags[static_cast<std::size_t>(i)] = flag;

        auto* red = new IndicatorLed(this);
        red->setObjectName(QStringLiteral("flagLed%1").arg(i + 1));
        m_redLeds[static_cast<std::size_t>(i)] = red;
        auto* green = new IndicatorLed(this);
        green->setObjectName(QStringLiteral("flagLedGreen%1").arg(i + 1));
        green->setLit(true);
        m_greenLeds[static_cast<std::size_t>(i)] = green;
    }
}

void DeviceSelectionWindow::refresh() {
    setWindowTitle(m_model.windowCaption());
    if (m_iconSource != m_model.windowIcon()) {
        m_iconSource = m_model.windowIcon();
        const QIcon icon(SvgPicture::render(m_iconSource, QSize(64, 64)));
        setWindowIcon(icon);
        QApplication::setWindowIcon(icon); // the edition's icon is the application's, too
    }
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, kBaseColour);
    setPalette(windowPalette);

    for (int n = 1; n <= 7; ++n) {
        PanelWidgets& widgets = m_panels[static_cast<std::size_t>(n - 1)];
        widgets.frame->setVisible(m_model.panelVisible(n));
        widgets.caption->setText(m_model.panelCaption(n));
        const bool detected = m_model.panelColour(n) == DeviceSelectionModel::PanelColour::Red;
        QPalette captionPalette = widgets.caption->palette();
        captionPalette.setColor(QPalette::WindowText,
                                detected ? kDetectedCaptionColour : kCaptionColour);
        captionPalette.setColor(QPalette::Window, kDetectedCaptionBand);
        widgets.caption->setPalette(captionPalette);
        widgets.caption->setAutoFillBackground(detected);
        if (widgets.shownPicture != m_model.panelPicture(n)) {
            widgets.shownPicture = m_model.panelPicture(n);
            widgets.picture->setPixmap(
                SvgPicture::render(widgets.shownPicture, widgets.picture->size()));
        }
        QPalette panelPalette = widgets.frame->palette();
        switch (m_model.panelColour(n)) {
        case DeviceSelectionModel::PanelColour::Initial:
            panelPalette.setColor(QPalette::Window, QColor(236, 236, 236));
            break;
        case DeviceSelectionModel::PanelColour::Base:
            panelPalette.setColor(QPalette::Window, kBaseColour);
            break;
        case DeviceSelectionModel::PanelColour::Red:
            panelPalette.setColor(QPalette::Window, Qt::red);
            break;
        }
        widgets.frame->setPalette(panelPalette);
    }

    m_logo->setVisible(m_model.logo() != DeviceSelectionModel::Logo::Hidden);
    m_sideStrip->setVisible(m_model.sideStripVisible());
    for (QLabel* extra : m_extraPictures)
        extra->setVisible(m_model.extraPicturesVisible());

    const auto set = m_model.indicatorSet();
    for (int i = 0; i < 4; ++i) {
        const auto index = static_cast<std::size_t>(i);
        m_flags[index]->setVisible(m_model.flagsVisible() && m_model.flagShown(i + 1));
        m_redLeds[index]->setVisible(set == DeviceSelectionModel::IndicatorSet::Red);
        m_redLeds[index]->setLit(m_model.litIndicator() == i);
        m_greenLeds[index]->setVisible(set == DeviceSelectionModel::IndicatorSet::Green);
        m_greenLeds[index]->setColour(m_model.litIndicator() == i ? QColor(0, 200, 0) : Qt::red);
    }

    m_gauge->setValue(m_model.gauge());
    const QString notice = m_model.notice();
    m_notice->setText(notice);
    m_notice->setToolTip(notice);
    m_notice->setVisible(!notice.isEmpty());
    fitNotice();
    m_gauge->setVisible(notice.isEmpty());
    QFont comFont = m_comPort->font();
    comFont.setBold(!notice.isEmpty());
    m_comPort->setFont(comFont);
    m_demo->setVisible(m_model.demoButtonVisible());
    placeRegister();
    arrange();
    m_exit->setText(m_model.exitCaption());
    // The port may be a long by-id name: its middle gives way, the tool tip has all of it.
    config::ui::showPortName(m_status[0], m_model.status(0), kPortPanelWidth);
    for (int i = 1; i < 5; ++i)
        m_status[static_cast<std::size_t>(i)]->setText(m_model.status(i));
}

void DeviceSelectionWindow::setRegisterCaption(const QString& caption) {
    m_register->setText(caption);
    placeRegister();
}

void DeviceSelectionWindow::arrange() {
    // The places the edition fills: panels 2 and 3 share one, the extra pictures take the
    // third and fourth.
    std::array<bool, kPlaces> taken{};
    for (int n = 1; n <= 7; ++n) {
        if (m_model.panelVisible(n))
            taken[static_cast<std::size_t>(panelSlot(n))] = true;
    }
    if (m_model.extraPicturesVisible())
        taken[2] = taken[3] = true;
    std::array<int, kPlaces> column{};
    int columns = 0;
    for (int place = 0; place < kPlaces; ++place) {
        column[static_cast<std::size_t>(place)] = columns;
        if (taken[static_cast<std::size_t>(place)])
            ++columns;
    }
    columns = std::max(columns, 1);
    const int group = columns * kPanelSize.width() + (columns - 1) * kPanelGap;

    // Centred in the window when the language column can be mirrored on the left, else
    // filling the room beside it.
    int width = std::max(kMinimumWidth, group + 2 * kLanguageColumn);
    int left = (width - group) / 2;
    if (width > kDesignedWidth) {
        width = std::max(kMinimumWidth, kMargin + group + kLanguageColumn);
        left = kMargin;
    }
    if (size() != QSize(width, kWindowHeight))
        setFixedSize(width, kWindowHeight);

    auto placeLeft = [&](int place) {
        return left + column[static_cast<std::size_t>(place)] * kPanelStep;
    };
    for (int n = 1; n <= 7; ++n)
        m_panels[static_cast<std::size_t>(n - 1)].frame->move(placeLeft(panelSlot(n)), kPanelTop);
    for (int i = 0; i < 2; ++i)
        m_extraPictures[static_cast<std::size_t>(i)]->move(placeLeft(2 + i), kPanelTop);

    // Over the panels; an edition's own offset moves it only as far as the window allows.
    const int logoLeft = std::clamp(left + group / 2 - kLogoSize.width() / 2 + m_model.logoLeft() -
                                        kDesignedLogoLeft,
                                    kMargin, width - kMargin - kLogoSize.width());
    m_logo->setGeometry(QRect(QPoint(logoLeft, kLogoTop), kLogoSize));

    const int stripLeft = width - kSideStripFromRight;
    m_sideStrip->move(stripLeft, kPanelTop);
    for (int i = 0; i < 4; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const int top = kPanelTop + i * kFlagStep;
        m_flags[index]->move(width - kFlagFromRight, top);
        for (IndicatorLed* led : {m_redLeds[index], m_greenLeds[index]})
            led->move(width - kLedFromRight, top + (kFlagSize.height() - led->height()) / 2);
    }

    const int right = stripLeft + kSideStripWidth;
    m_gauge->setGeometry(kMargin, kGaugeTop, right - kMargin, 16);
    m_notice->setGeometry(kMargin, kNoticeTop, right - kMargin, kButtonTop - kNoticeTop - 2);
    fitNotice();
    // Four buttons in a row: narrower in a window of one or two devices, so none covers another.
    const QSize button(std::min(kButtonSize.width(), (right - kMargin - 3 * kPanelGap) / 4),
                       kButtonSize.height());
    m_comPort->setGeometry(QRect(QPoint(kMargin, kButtonTop), button));
    m_demo->setGeometry(QRect(QPoint(kMargin + button.width() + kPanelGap, kButtonTop), button));
    m_exit->setGeometry(QRect(QPoint(right - button.width(), kButtonTop), button));
    placeRegister();
    m_statusBar->setGeometry(0, kStatusTop, width, kWindowHeight - kStatusTop);
}

// The register's caption is the row's longest ("Ügyfélnyilvántartás"): the button takes the
// room the row has to its left, up to the button beside it, rather than losing the caption's ends.
void DeviceSelectionWindow::placeRegister() {
    const QRect exit = m_exit->geometry();
    const int leftEnd =
        (m_demo->isHidden() ? m_comPort : m_demo)->geometry().right() + 1 + kPanelGap;
    const int room = exit.left() - kPanelGap - leftEnd;
    const int width =
        std::clamp(m_register->sizeHint().width(), exit.width(), std::max(exit.width(), room));
    m_register->setGeometry(exit.left() - kPanelGap - width, exit.top(), width, exit.height());
}

void DeviceSelectionWindow::fitNotice() {
    QFont font = this->font();
    const QString text = m_notice->text();
    const QRect room = m_notice->contentsRect().adjusted(4, 1, -4, -1);
    for (qreal size = font.pointSizeF(); size >= kSmallestNoticePoints; size -= 0.5) {
        font.setPointSizeF(size);
        const QRect need = QFontMetrics(font).boundingRect(QRect(0, 0, room.width(), 10000),
                                                           Qt::TextWordWrap | Qt::AlignLeft, text);
        if (need.height() <= room.height())
            break;
    }
    m_notice->setFont(font);
}

void DeviceSelectionWindow::loadLogo() {
    QString source = m_model.logoPicture();
    QPixmap pixmap;
    if (m_model.logo() == DeviceSelectionModel::Logo::StartFolderFile) {
        // The reseller's own picture, if there is one beside the program.
        QImageReader reader(m_model.logoFile(), "jpeg");
        const QImage image = reader.read();
        if (!image.isNull()) {
            pixmap = QPixmap::fromImage(
                image.scaled(kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            source = m_model.logoFile();
        }
    }
    if (pixmap.isNull())
        pixmap = SvgPicture::render(source, kLogoSize);
    m_logoSource = source;
    m_logo->setPixmap(pixmap);
}

bool DeviceSelectionWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        m_model.activate();
    return QWidget::event(event);
}

void DeviceSelectionWindow::showEvent(QShowEvent* event) {
    m_closingForDispatch = false;
    // Activation also runs here, so that the window is right even where the platform does
    // not activate a window that was just shown.
    m_model.activate();
    QWidget::showEvent(event);
}

void DeviceSelectionWindow::closeForDispatch() {
    m_closingForDispatch = true;
    close();
}

void DeviceSelectionWindow::closeEvent(QCloseEvent* event) {
    m_model.windowClosed();
    QWidget::closeEvent(event);
    if (!m_closingForDispatch)
        emit closedByUser();
    m_closingForDispatch = false;
}

} // namespace quorda::ui
