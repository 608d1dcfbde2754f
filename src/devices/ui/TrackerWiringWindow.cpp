#include "devices/ui/TrackerWiringWindow.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorda::devices::ui {
namespace {
// Positions, pen widths and font sizes below are in these units, not in pixels. A widget of 320 by
// 200 scales both axes by 0.5; one of 640 by 480 scales them by 1 and 1.2, so circles become
// slightly tall.
constexpr QSizeF kDrawing(640, 400); // the drawing's own coordinates
}

// The dialog is the parent of the picture, the button and the layout, so Qt deletes them with it.
TrackerWiringWindow::TrackerWiringWindow(Language language, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TrackerWiringWindow"));
    setWindowTitle(uiText(TextId::WiringTitle, language));
    auto* picture = new TrackerWiringPicture(language, this);
    picture->setObjectName(QStringLiteral("wiringPicture"));
    auto* quit = new QPushButton(uiText(TextId::TrackerQuitButton, language), this);
    quit->setObjectName(QStringLiteral("quitButton"));
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    // Stretch 1 against the button's 0 gives the picture the height that the button leaves over.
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
    const QRectF box(230, 110, 180, 180);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(225, 232, 240));
    p.drawRoundedRect(box, 12, 12);
    QFont title = font;
    title.setBold(true);
    title.setPixelSize(16);
    p.setFont(title);
    p.drawText(box.adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("GPS tracker"));
    p.setFont(font);

    // Terminals on the left edge, wires to their ends.
    struct Wire {
        TextId text;
        QColor colour;
        double y;
    };
    const Wire wires[] = {
        {TextId::WiringSupply, QColor(200, 30, 30), 150},
        {TextId::WiringGround, QColor(20, 20, 20), 185},
        {TextId::WiringIgnition, QColor(230, 170, 0), 220},
        {TextId::WiringPanic, QColor(40, 90, 200), 255},
    };
    for (const Wire& w : wires) {
        p.setPen(QPen(w.colour, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(box.left(), w.y), QPointF(110, w.y));
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(QPointF(box.left(), w.y), 5, 5);
        p.drawText(QRectF(0, w.y - 28, 200, 22), Qt::AlignLeft | Qt::AlignBottom, label(w.text));
    }
    // The fuse in the supply wire.
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(255, 240, 200));
    p.drawRect(QRectF(150, 143, 34, 14));
    p.drawText(QRectF(120, 158, 120, 20), Qt::AlignHCenter | Qt::AlignTop,
               label(TextId::WiringFuse));
    // The panic button at the end of its wire.
    p.setBrush(QColor(210, 40, 40));
    p.drawEllipse(QPointF(100, 255), 10, 10);

    // Antennas on the top edge.
    auto antenna = [&](double x, TextId id) {
        p.setPen(QPen(QColor(40, 40, 40), 3));
        p.drawLine(QPointF(x, box.top()), QPointF(x, 50));
        p.drawLine(QPointF(x - 14, 50), QPointF(x + 14, 50));
        p.drawLine(QPointF(x - 14, 50), QPointF(x, 72));
        p.drawLine(QPointF(x + 14, 50), QPointF(x, 72));
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.drawText(QRectF(x - 70, 20, 140, 22), Qt::AlignCenter, label(id));
    };
    antenna(275, TextId::WiringGpsAntenna);
    antenna(365, TextId::WiringGsmAntenna);

    // The status LED on the right edge.
    p.setPen(QPen(QColor(40, 40, 40), 3));
    p.drawLine(QPointF(box.right(), 200), QPointF(520, 200));
    p.setBrush(QColor(60, 200, 80));
    p.setPen(QPen(QColor(20, 90, 30), 2));
    p.drawEllipse(QPointF(530, 200), 10, 10);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawText(QRectF(470, 215, 140, 22), Qt::AlignCenter, label(TextId::WiringLed));

    // The vehicle's battery at the supply and ground ends.
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(245, 245, 245));
    p.drawRect(QRectF(40, 310, 90, 60));
    p.drawLine(QPointF(60, 310), QPointF(60, 300));
    p.drawLine(QPointF(110, 310), QPointF(110, 300));
    p.drawText(QRectF(40, 310, 90, 60), Qt::AlignCenter, QStringLiteral("+  12/24 V  -"));
    p.setPen(QPen(QColor(200, 30, 30), 2, Qt::DashLine));
    p.drawLine(QPointF(60, 300), QPointF(60, 270));
    p.setPen(QPen(QColor(20, 20, 20), 2, Qt::DashLine));
    p.drawLine(QPointF(110, 300), QPointF(110, 270));
}

} // namespace quorda::devices::ui
