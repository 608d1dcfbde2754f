#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace quorda::link {

// "Bytes in, bytes out" over one port. Every window that talks to a device owns one; the
// state machines see only this interface, so tests hand them a fake and real use hands them
// a QSerialPort. Line settings are always 8 data bits, no parity, one stop bit.
class SerialLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialLink() override = default;

    virtual void setPortName(const QString& name) = 0;
    virtual QString portName() const = 0;
    // Applies at once when the port is open, else at the next open.
    virtual void setBaudRate(int baud) = 0;
    // Closes first when open. Failure is not an error for the protocol; it is reported
    // through openFailed for the user's information only.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Hands the bytes to the port and returns at once, without waiting for the line.
    virtual void write(const QByteArray& bytes) = 0;
    // The kind of device the running operation talks to (0: not known). A port that is lost
    // and comes back is confirmed against it before the operation's bytes go out again.
    virtual void setExpectedKind(int kind) { Q_UNUSED(kind); }

signals:
    // Everything that arrived since the last event, in order.
    void bytesReceived(const QByteArray& bytes);
    void openFailed(const QString& portName, const QString& reason);
    // The open port went away (an adapter unplugged): it is closed now, and the next write
    // tries to open it again.
    void portLost(const QString& portName, const QString& reason);
    // The port came back, but another kind of device answers there: nothing more is written
    // to it until the owner names a port or a kind again.
    void deviceChanged(const QString& portName, int expectedKind, int foundKind);
    // The port came back for good: the same kind of device answered.
    void deviceConfirmed(const QString& portName);
};

} // namespace quorda::link
