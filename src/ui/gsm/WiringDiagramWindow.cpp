#include "ui/gsm/WiringDiagramWindow.h"

#include "base/DeviceKind.h"
#include "link/TickSource.h"
#include "ui/common/CaptionTable.h"
#include "ui/common/SvgPicture.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quorda::gsm::ui {
namespace {

QString key(const QString& name) {
    return QStringLiteral("WiringDiagramWindow.") + name;
}

const QSize kPictureSize(600, 420);

// Where the one-input picture's captions sit, over a picture of kPictureSize.
struct PictureCaption {
    const char* name;
    int x;
    int y;
};
constexpr PictureCaption kCaptions[] = {
    {"Label1", 20, 78},   // Rögzítő furat: the fixing hole at the left edge
    {"Label2", 400, 150}, // Tamper gomb
    {"Label3", 110, 385}, // Relé NC/NO jumper, at the relay contact
    {"Label4", 300, 385}, // Relé NC/NO jumper, at the siren output
    {"Label5", 230, 300}, // Relékimenet
    {"Label6", 380, 40},  // GSM LEDek
};

QLabel* pictureLabel(const char* name, const char* resource, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(QRect(QPoint(0, 0), kPictureSize));
    label->setPixmap(quorda::ui::SvgPicture::render(QString::fromLatin1(resource), kPictureSize));
    label->setScaledContents(true); // the picture fills its frame
    label->hide();
    return label;
}

} // namespace

WiringDiagramWindow::WiringDiagramWindow(int kind, int edition, Language language,
                                         std::unique_ptr<link::TickSource> choice, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_choice(link::adoptTickSource(std::move(choice), this)) {
    quorda::ui::SvgPicture::ensureResources();
    setObjectName(QStringLiteral("WiringDiagramWindow"));
    auto* column = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Every page's tab in view: the window is as wide as the six captions need.
    m_pages->setUsesScrollButtons(false);
    column->addWidget(m_pages, 1);
    for (int p = 1; p <= kPages; ++p) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet%1").arg(p));
        page->setMinimumSize(kPictureSize);
        QString title = config::ui::caption(key(QStringLiteral("TabSheet%1").arg(p)), language);
        if (p == 4 && edition == 40)
            title = QStringLiteral("T-ORB");
        m_pages->addTab(page, title);
        if (p == 1) {
            m_oneInput = pictureLabel("Image1", ":/pictures/wiring-1input.svg", page);
            // The captions belong to the picture: where it is not shown, neither are they.
            for (const PictureCaption& c : kCaptions) {
                auto* label = new QLabel(
                    config::ui::caption(key(QString::fromLatin1(c.name)), language), m_oneInput);
                label->setObjectName(QString::fromLatin1(c.name));
                label->setStyleSheet(QStringLiteral("QLabel { background: #fff8c4; border: 1px "
                                                    "solid #8a7a00; padding: 1px 3px; }"));
                label->move(c.x, c.y);
                label->adjustSize();
            }
        } else if (p == 4) {
            m_fourInput = pictureLabel("Image2", ":/pictures/wiring-4input.svg", page);
        }
    }
    auto* exit = new QPushButton(config::ui::caption(key(QStringLiteral("Exit")), language), this);
    exit->setObjectName(QStringLiteral("BitBtn1"));
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(exit, 0, Qt::AlignRight);
    // Once: the choice stops the source.
    m_choice->setInterval(kChoiceDelayMs);
    connect(m_choice, &link::TickSource::ticked, this, &WiringDiagramWindow::choose);
}

void WiringDiagramWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_choice->start();
}

void WiringDiagramWindow::choose() {
    m_choice->stop();
    switch (static_cast<DeviceKind>(m_kind)) {
    case DeviceKind::Gsm4:
        setWindowTitle(QStringLiteral("Quorda-4"));
        m_oneInput->hide();
        m_fourInput->show();
        break;
    case DeviceKind::Gsm4Voice:
        setWindowTitle(QStringLiteral("V-LNK"));
        m_oneInput->hide();
        m_fourInput->show();
        break;
    case DeviceKind::Gsm1:
        setWindowTitle(QStringLiteral("Quorda-1"));
        m_oneInput->show();
        m_fourInput->hide();
        break;
    case DeviceKind::GsmGps:
        setWindowTitle(QStringLiteral("Quorda-GPS"));
        break;
    default:
        break;
    }
    // Only the pages with a picture for the kind: an empty page, or captions floating over a
    // picture that is not there, show nothing to wire. A kind without a picture keeps them all.
    const QWidget* shown = !m_oneInput->isHidden()    ? m_oneInput->parentWidget()
                           : !m_fourInput->isHidden() ? m_fourInput->parentWidget()
                                                      : nullptr;
    if (!shown)
        return;
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->setTabVisible(i, m_pages->widget(i) == shown);
    m_pages->setCurrentWidget(const_cast<QWidget*>(shown));
}

} // namespace quorda::gsm::ui
