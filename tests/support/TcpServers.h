#pragma once

#include <QByteArray>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

// Support servers on the loopback address for the upload tests (listen(QHostAddress::LocalHost)
// first).

// One that reads everything a client sends and closes once the client has finished: every byte
// arrives.
class ReadingServer : public QTcpServer {
public:
    ReadingServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] { arrived += s->readAll(); });
            connect(s, &QTcpSocket::readChannelFinished, s, [this, s] {
                arrived += s->readAll();
                s->disconnectFromHost();
            });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        });
    }
    QByteArray arrived;
};

// One that reads the first `take` bytes of a connection and then closes it with
// the rest unread: its system resets the connection, as a server that gave up would.
class PartReadingServer : public QTcpServer {
public:
    explicit PartReadingServer(int take) : m_take(take) {}
    QByteArray taken;

protected:
    void incomingConnection(qintptr descriptor) override {
        const int fd = static_cast<int>(descriptor);
        auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier, fd] {
            char buffer[256];
            const auto want = std::min<qsizetype>(sizeof buffer, m_take - taken.size());
            const ssize_t got = ::recv(fd, buffer, static_cast<size_t>(want), MSG_DONTWAIT);
            if (got > 0)
                taken.append(buffer, got);
            if (got == 0 || taken.size() >= m_take) {
                notifier->setEnabled(false);
                notifier->deleteLater();
                ::close(fd);
            }
        });
    }

private:
    int m_take;
};
