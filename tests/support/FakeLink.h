#pragma once

#include "link/SerialLink.h"

#include <QVector>

// A port the test controls byte by byte: it records what is written and delivers what the
// test injects as one received-data event.
class FakeLink : public quorda::link::SerialLink {
    Q_OBJECT
public:
    using SerialLink::SerialLink;

    void setPortName(const QString& name) override { m_name = name; }
    QString portName() const override { return m_name; }
    void setBaudRate(int baud) override { baud_ = baud; }
    bool open() override {
        open_ = true;
        ++opens;
        return true;
    }
    void close() override {
        if (open_)
            ++closes;
        open_ = false;
    }
    bool isOpen() const override { return open_; }
    void write(const QByteArray& bytes) override { written.append(bytes); }

    void inject(const QByteArray& bytes) { emit bytesReceived(bytes); }
    QByteArray lastWritten() const { return written.isEmpty() ? QByteArray() : written.last(); }

    QVector<QByteArray> written;
    int opens = 0;
    int closes = 0;
    int baud_ = 0;

private:
    QString m_name;
    bool open_ = false;
};
