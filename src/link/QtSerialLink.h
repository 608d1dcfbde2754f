#pragma once

#include "link/ReturnedPortCheck.h"
#include "link/SerialLink.h"

#include <QSerialPort>

namespace quorda::link {

// The real port. Port names "COM1".."COM16" map to the platform's serial ports where the
// platform has no COM names; anything else is a device path (see resolvePortName).
class QtSerialLink : public SerialLink {
    Q_OBJECT
public:
    explicit QtSerialLink(QObject* parent = nullptr);
    ~QtSerialLink() override;

    void setPortName(const QString& name) override;
    QString portName() const override { return m_name; }
    void setBaudRate(int baud) override;
    bool open() override;
    void close() override;
    bool isOpen() const override;
    void write(const QByteArray& bytes) override;
    void setExpectedKind(int kind) override;

private:
    void onReadyRead();
    bool openPort();
    void takeCheckAnswer(const QByteArray& bytes);

    QSerialPort m_port;
    QString m_name;
    int m_baud = 9600;
    // Set between open() and close(): a port lost meanwhile (adapter unplugged) is opened
    // again at the next write, so a repeated command finds the adapter once it is back.
    bool m_wanted = false;
    // The port went away since it was last confirmed; the next open asks the device's kind.
    bool m_lost = false;
    bool m_confirming = false;
    // Another device answered at this name: nothing goes out until a new name or kind.
    bool m_refused = false;
    ReturnedPortCheck m_check;
};

// "COMn" on a platform without COM names: the n-th port the system lists (sorted by
// name), or /dev/ttyS(n-1) when fewer are listed. Other names are used as they are.
QString resolvePortName(const QString& name);

} // namespace quorda::link
