/*
 * Parses the support server setting, builds the upload message and sends it over TCP, driven by
 * socket signals and one timer. send() starts the connection, onConnected() writes the message,
 * and once the last byte has left the socket's buffer closeSendingSide() ends our half of the
 * stream. The server's close then decides the result. On Windows the socket object waits for it;
 * elsewhere a duplicated descriptor does. Every outcome passes through succeed() or fail(), which
 * clean up and emit finished.
 */
#include "gsm/SupportUpload.h"

#include "base/Cp1250.h"

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace quorda::gsm {

std::optional<SupportServer> SupportServer::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    // ":5000" names no host.
    if (trimmed.isEmpty() ||
        (trimmed.startsWith(QLatin1Char(':')) && trimmed.count(QLatin1Char(':')) == 1))
        return std::nullopt;
    SupportServer server;
    server.host = trimmed;
    // "host:port"; a bracketed IPv6 address keeps its colons ("[::1]:49000").
    const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
    const bool bracketed = trimmed.startsWith(QLatin1Char('['));
    // An IPv6 address without brackets, such as "fe80::1", has several colons, so it is taken
    // whole as the host and keeps the default port.
    const bool oneColon = colon > 0 && trimmed.indexOf(QLatin1Char(':')) == colon;
    if (colon > 0 && (oneColon || (bracketed && trimmed.at(colon - 1) == QLatin1Char(']')))) {
        bool ok = false;
        const int port = trimmed.mid(colon + 1).toInt(&ok);
        // "host:" is refused here as well, because an empty port text does not convert to a
        // number.
        if (!ok || port < 1 || port > 65535)
            return std::nullopt;
        server.port = static_cast<quint16>(port);
        server.host = trimmed.left(colon);
    }
    // The brackets only mark off the address: "[::1]:49000" leaves host "::1" and port 49000. A
    // bare "[]" becomes empty and is refused below.
    if (server.host.startsWith(QLatin1Char('[')) && server.host.endsWith(QLatin1Char(']')))
        server.host = server.host.mid(1, server.host.size() - 2);
    if (server.host.isEmpty())
        return std::nullopt;
    return server;
}

bool isValidImei(const QString& imei) {
    if (imei.size() != 15)
        return false;
    // Compared with the ASCII range because QChar::isDigit() would also accept digits of other
    // scripts.
    for (QChar c : imei) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QByteArray buildUploadMessage(const QString& imei, int moduleSoftwareVersion,
                              const QString& description, const QByteArray& monitorText) {
    QString oneLine = description;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    QByteArray out = "KVX_START";
    out += quorda::Cp1250::encode(imei);
    out += quorda::Cp1250::encode(QStringLiteral(" Szoftver verzió:"));
    out += QByteArray::number(moduleSoftwareVersion);
    out += '\n';
    out += quorda::Cp1250::encode(oneLine);
    out += '\n';
    // Added unchanged and without a closing LF, so "KVX_STOP" follows its last byte directly.
    out += monitorText;
    out += "KVX_STOP";
    return out;
}

SupportSender::SupportSender(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SupportSender::onTimeout);
    connect(&m_socket, &QTcpSocket::connected, this, &SupportSender::onConnected);
    connect(&m_socket, &QTcpSocket::bytesWritten, this, &SupportSender::onBytesWritten);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &SupportSender::onError);
    connect(&m_socket, &QTcpSocket::disconnected, this, &SupportSender::onDisconnected);
    // The server sends nothing back; whatever it might, is not kept.
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { m_socket.readAll(); });
}

SupportSender::~SupportSender() {
    // The duplicated descriptor is a plain number that no Qt object closes, so it would leak if
    // the sender were destroyed while waiting.
    releaseEnd();
}

void SupportSender::setTimeouts(int connectMs, int writeMs) {
    m_connectTimeoutMs = connectMs;
    m_writeTimeoutMs = writeMs;
}

bool SupportSender::send(const SupportServer& server, const QByteArray& message) {
    if (m_busy)
        return false;
    m_busy = true;
    m_connected = false;
    m_sendingClosed = false;
    m_written = 0;
    m_message = message;
    m_server = server;
    m_socket.abort();
    m_socket.setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kSendBufferBytes);
    m_timer.start(m_connectTimeoutMs);
    m_socket.connectToHost(server.host, server.port);
    return true;
}

void SupportSender::onConnected() {
    if (!m_busy)
        return;
    m_connected = true;
    m_timer.start(m_writeTimeoutMs);
    m_socket.write(m_message);
}

void SupportSender::onBytesWritten(qint64 bytes) {
    if (!m_busy)
        return;
    m_written += bytes;
    // Restarted at each progress, so the limit applies to a pause and not to the whole upload. The
    // last restart also bounds the wait for the server's close.
    m_timer.start(m_writeTimeoutMs);
    // An empty socket buffer means only that the system has taken the bytes, not that the server
    // has, so this is not yet success.
    if (m_written >= m_message.size() && m_socket.bytesToWrite() == 0)
        closeSendingSide();
}

void SupportSender::closeSendingSide() {
    if (m_sendingClosed)
        return;
    m_sendingClosed = true;
    // Our end of the stream is over; the server's orderly close tells that it has read it all.
#ifdef Q_OS_WIN
    ::shutdown(SOCKET(m_socket.socketDescriptor()), SD_SEND);
#else
    // The socket object would report a reset as an ordinary close, and a reset means the
    // server threw bytes away unread. Its end is awaited on a descriptor of our own.
    m_endFd = ::dup(static_cast<int>(m_socket.socketDescriptor()));
    if (m_endFd < 0) {
        fail(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // m_endFd must be set before this call: it makes onDisconnected() ignore the signal abort()
    // raises. Otherwise, with m_sendingClosed already true, that signal would be reported as
    // success.
    m_socket.abort(); // only its descriptor: the connection lives on in ours
    ::shutdown(m_endFd, SHUT_WR);
    m_endNotifier = new QSocketNotifier(m_endFd, QSocketNotifier::Read, this);
    connect(m_endNotifier, &QSocketNotifier::activated, this, &SupportSender::readServerEnd);
#endif
}

void SupportSender::readServerEnd() {
#ifndef Q_OS_WIN
    char discard[4096];
    for (;;) {
        const ssize_t n = ::recv(m_endFd, discard, sizeof discard, 0);
        if (n > 0)
            continue; // the server says nothing the upload needs
        if (n == 0) {
            succeed();
            return;
        }
        if (errno == EINTR)
            continue;
        // The duplicate shares the non-blocking mode Qt gave the socket, so with nothing left to
        // read control returns to the event loop until the notifier fires again.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        fail(uiText(TextId::UploadReset, m_language)
                 .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
#endif
}

void SupportSender::releaseEnd() {
#ifndef Q_OS_WIN
    // This can run inside the notifier's own signal, hence deleteLater() and not delete. It is
    // disabled before the descriptor is closed, because the system may reuse that number.
    if (m_endNotifier) {
        m_endNotifier->setEnabled(false);
        m_endNotifier->deleteLater();
        m_endNotifier = nullptr;
    }
    if (m_endFd >= 0) {
        ::close(m_endFd);
        m_endFd = -1;
    }
#endif
}

void SupportSender::onError(QAbstractSocket::SocketError error) {
    // Once the duplicate is held, only readServerEnd() and the timer decide the outcome.
    if (!m_busy || m_endFd >= 0)
        return;
    // Reached on Windows, where the socket object keeps the connection after the shutdown and
    // reports the server's close itself.
    if (error == QAbstractSocket::RemoteHostClosedError && m_sendingClosed) {
        succeed();
        return;
    }
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        fail(uiText(TextId::UploadRefused, m_language).arg(m_server.toString()));
        return;
    case QAbstractSocket::HostNotFoundError:
        fail(uiText(TextId::UploadHostNotFound, m_language).arg(m_server.host));
        return;
    case QAbstractSocket::RemoteHostClosedError:
        fail(uiText(TextId::UploadClosedEarly, m_language).arg(m_written).arg(m_message.size()));
        return;
    default:
        fail(m_socket.errorString());
        return;
    }
}

void SupportSender::onDisconnected() {
    if (!m_busy || m_endFd >= 0)
        return;
    if (m_sendingClosed)
        succeed();
    else
        fail(uiText(TextId::UploadClosedEarly, m_language).arg(m_written).arg(m_message.size()));
}

void SupportSender::onTimeout() {
    if (!m_busy)
        return;
    // One timer serves both phases, and m_connected tells which limit ran out.
    if (!m_connected)
        fail(uiText(TextId::UploadConnectTimeout, m_language)
                 .arg(m_server.toString())
                 .arg(m_connectTimeoutMs / 1000.0));
    else
        fail(uiText(TextId::UploadNotTaken, m_language)
                 .arg(m_written)
                 .arg(m_message.size())
                 .arg(m_writeTimeoutMs / 1000.0));
}

void SupportSender::fail(const QString& reason) {
    // Cleared first, so signals raised by the abort() below find the handlers inactive and
    // finished goes out once. It is emitted last, so a slot may call send() again at once.
    m_busy = false;
    m_timer.stop();
    releaseEnd();
    m_socket.abort();
    emit finished(false, reason);
}

void SupportSender::succeed() {
    m_busy = false;
    m_timer.stop();
    releaseEnd();
    m_socket.abort();
    emit finished(true, QString());
}

} // namespace quorda::gsm
