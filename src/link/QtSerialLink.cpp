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
            m_lost = true;
            m_confirming = false;
            emit portLost(m_name, reason);
        }
    });
}

QtSerialLink::~QtSerialLink() {
    close();
}

void QtSerialLink::setPortName(const QString& name) {
    if (name != m_name) {
        m_lost = false;
        m_confirming = false;
        m_refused = false;
    }
    m_name = name;
}

void QtSerialLink::setExpectedKind(int kind) {
    if (kind != m_check.expectedKind())
        m_refused = false;
    m_check.setExpectedKind(kind);
}

void QtSerialLink::setBaudRate(int baud) {
    m_baud = baud;
    if (m_port.isOpen())
        m_port.setBaudRate(baud);
}

bool QtSerialLink::open() {
    close();
    m_wanted = true;
    // A new operation may try the name again; a port that was lost still has its device's
    // kind asked first.
    m_refused = false;
    return openPort();
}

bool QtSerialLink::openPort() {
    const QString path = resolvePortName(m_name);
    if (m_refused) {
        emit openFailed(m_name, QStringLiteral("another device answers at this name"));
        return false;
    }
    if (m_lost && !ReturnedPortCheck::nameMayComeBack(path)) {
        // Whatever gets this pseudo-terminal number next is not our device.
        emit openFailed(m_name, QStringLiteral("the pseudo-terminal is gone"));
        return false;
    }
    m_port.setPortName(path);
    m_port.setBaudRate(m_baud);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    if (!m_port.open(QIODevice::ReadWrite)) {
        emit openFailed(m_name, m_port.errorString());
        return false;
    }
    if (m_lost && m_check.expectedKind() > 0) {
        m_confirming = true;
        m_check.begin();
    } else {
        m_lost = false;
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
    if (m_refused)
        return;
    if (!m_port.isOpen() && m_wanted && !openPort())
        return;
    // Until the device that came back has named its kind, every repeat of the operation asks
    // for it instead: none of the operation's frames reaches a device it was not meant for.
    m_port.write(m_confirming ? ReturnedPortCheck::question() : bytes);
    // Out now rather than on the next pass of the event loop: every reply waits on this write.
    m_port.flush();
}

void QtSerialLink::onReadyRead() {
    const QByteArray bytes = m_port.readAll();
    if (bytes.isEmpty())
        return;
    if (m_confirming) {
        takeCheckAnswer(bytes);
        return;
    }
    emit bytesReceived(bytes);
}

void QtSerialLink::takeCheckAnswer(const QByteArray& bytes) {
    switch (m_check.take(bytes)) {
    case ReturnedPortCheck::Verdict::Pending:
        return;
    case ReturnedPortCheck::Verdict::Same:
        // The answer itself is not the operation's: its repeat goes out next and is answered.
        m_confirming = false;
        m_lost = false;
        emit deviceConfirmed(m_name);
        return;
    case ReturnedPortCheck::Verdict::Other:
        m_confirming = false;
        m_refused = true;
        m_port.close();
        emit deviceChanged(m_name, m_check.expectedKind(), m_check.foundKind());
        return;
    }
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
