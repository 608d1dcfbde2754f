#include "ui/devices/TrackerWiringWindow.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorda::devices::ui {
namespace {
constexpr QSizeF kDrawing(640, 400); // the drawing's own coordinates
}

TrackerWiringWindow::TrackerWiringWindow(Language language, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TrackerWiringWindow"));
    setWindowTitle(uiText(TextId::WiringTitle, language));
    auto* picture = new TrackerWiringPicture(language, this);
    picture->setObjectName(QStringLiteral("wiringPicture"));
    auto* quit = new QPushButton(uiText(TextId::TrackerQuitButton, language), this);
    quit->setObjectName(QStringLiteral("quitButton"));
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 1);
    layout->addWidget(quit, 0, Qt::AlignRight);
    setFixedSize(680, 480);
}

TrackerWiringPicture::TrackerWiringPicture(Language language, QWidget* parent)
    : QWidget(parent), m_language(language) {
    setMinimumSize(320, 200);
}

void TrackerWiringPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    // Stretched to the frame, as the picture of the device's own tool was.
    p.scale(width() / kDrawing.width(), height() / kDrawing.height());
    auto label = [&](TextId id) { return uiText(id, m_language); };
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);

    // The tracker.
    const QRectF box(250, 110, 180, 180);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(225, 232, 240));
    p.drawRoundedRect(box, 12, 12);
    QFont title = font;
    title.setBold(true);
    title.setPixelSize(16);
    p.setFont(title);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("GPS tracker"));
    p.setFont(font);

    auto terminal = [&](QPointF at) {
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(at, 5, 5);
    };
    auto wire = [&](const QColor& colour, const QList<QPointF>& points) {
        p.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(points.constData(), static_cast<int>(points.size()));
    };
    auto text = [&](const QRectF& where, int flags, const QString& what) {
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.drawText(where, flags, what);
    };

    // Supply (through the fuse) and ground down to the vehicle's battery, on the left.
    const QRectF battery(40, 300, 90, 50);
    wire(QColor(200, 30, 30), {QPointF(box.left(), 150), QPointF(60, 150), QPointF(60, 300)});
    wire(QColor(20, 20, 20), {QPointF(box.left(), 200), QPointF(110, 200), QPointF(110, 300)});
    terminal(QPointF(box.left(), 150));
    terminal(QPointF(box.left(), 200));
    text(QRectF(70, 120, 180, 20), Qt::AlignLeft | Qt::AlignBottom, label(TextId::WiringSupply));
    text(QRectF(120, 176, 130, 20), Qt::AlignLeft | Qt::AlignBottom, label(TextId::WiringGround));
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(255, 240, 200));
    p.drawRect(QRectF(150, 143, 34, 14));
    text(QRectF(117, 157, 100, 18), Qt::AlignHCenter | Qt::AlignTop, label(TextId::WiringFuse));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(245, 245, 245));
    p.drawRect(battery);
    text(battery, Qt::AlignCenter, QStringLiteral("+ 12/24 V -"));

    // Ignition, the panic button and the status LED on the right.
    wire(QColor(230, 170, 0), {QPointF(box.right(), 150), QPointF(560, 150)});
    wire(QColor(40, 90, 200), {QPointF(box.right(), 200), QPointF(545, 200)});
    wire(QColor(90, 90, 90), {QPointF(box.right(), 250), QPointF(545, 250)});
    terminal(QPointF(box.right(), 150));
    terminal(QPointF(box.right(), 200));
    terminal(QPointF(box.right(), 250));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(230, 170, 0));
    p.drawPolygon(QPolygonF({QPointF(560, 142), QPointF(576, 150), QPointF(560, 158)}));
    p.setBrush(QColor(210, 40, 40));
    p.drawEllipse(QPointF(555, 200), 10, 10);
    p.setBrush(QColor(60, 200, 80));
    p.drawEllipse(QPointF(555, 250), 10, 10);
    text(QRectF(445, 126, 190, 20), Qt::AlignLeft | Qt::AlignBottom, label(TextId::WiringIgnition));
    text(QRectF(445, 176, 190, 20), Qt::AlignLeft | Qt::AlignBottom, label(TextId::WiringPanic));
    text(QRectF(445, 226, 190, 20), Qt::AlignLeft | Qt::AlignBottom, label(TextId::WiringLed));

    // Antennas on the top edge, each named on its outer side.
    auto antenna = [&](double x) {
        p.setPen(QPen(QColor(40, 40, 40), 3));
        p.drawLine(QPointF(x, box.top()), QPointF(x, 50));
        p.drawLine(QPointF(x - 14, 50), QPointF(x + 14, 50));
        p.drawLine(QPointF(x - 14, 50), QPointF(x, 72));
        p.drawLine(QPointF(x + 14, 50), QPointF(x, 72));
    };
    antenna(290);
    antenna(390);
    text(QRectF(90, 40, 180, 20), Qt::AlignRight | Qt::AlignVCenter,
         label(TextId::WiringGpsAntenna));
    text(QRectF(410, 40, 180, 20), Qt::AlignLeft | Qt::AlignVCenter,
         label(TextId::WiringGsmAntenna));
}

} // namespace quorda::devices::ui
