#include "link/QtSerialLink.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

namespace quorda::link {

QtSerialLink::QtSerialLink(QObject* parent) : SerialLink(parent) {
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialLink::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // An unplugged adapter (a hung-up line reads as a read error): release the handle so
        // a later open can find it again, and say so at once. Left open, the dead handle
        // would report the same error on every pass of the event loop.
        if ((e == QSerialPort::ResourceError || e == QSerialPort::ReadError) && m_port.isOpen()) {
            const QString reason = m_port.errorString();
            m_port.close();
            emit portLost(m_name, reason);
        }
    });
}

QtSerialLink::~QtSerialLink() {
    close();
}

void QtSerialLink::setPortName(const QString& name) {
    m_name = name;
}

void QtSerialLink::setBaudRate(int baud) {
    m_baud = baud;
    if (m_port.isOpen())
        m_port.setBaudRate(baud);
}

bool QtSerialLink::open() {
    close();
    m_wanted = true;
    m_port.setPortName(resolvePortName(m_name));
    m_port.setBaudRate(m_baud);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    if (!m_port.open(QIODevice::ReadWrite)) {
        emit openFailed(m_name, m_port.errorString());
        return false;
    }
    return true;
}

void QtSerialLink::close() {
    m_wanted = false;
    if (m_port.isOpen())
        m_port.close();
}

bool QtSerialLink::isOpen() const {
    return m_port.isOpen();
}

void QtSerialLink::write(const QByteArray& bytes) {
    if (!m_port.isOpen() && m_wanted && !open())
        return;
    m_port.write(bytes);
    // Out now rather than on the next pass of the event loop: every reply waits on this write.
    m_port.flush();
}

void QtSerialLink::onReadyRead() {
    const QByteArray bytes = m_port.readAll();
    if (!bytes.isEmpty())
        emit bytesReceived(bytes);
}

QString resolvePortName(const QString& name) {
#ifdef Q_OS_WIN
    return name;
#else
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]?)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = comName.match(name);
    if (!match.hasMatch())
        return name;
    const int n = match.captured(1).toInt();
    QStringList locations;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        locations << info.systemLocation();
    std::sort(locations.begin(), locations.end());
    if (n <= locations.size())
        return locations.at(n - 1);
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
#endif
}

} // namespace quorda::link
