#pragma once

#include "base/UiText.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <optional>

namespace quorda::gsm {

// Where the monitor trace goes for support: the "supportserver" setting, "host[:port]".
struct SupportServer {
    static constexpr quint16 kDefaultPort = 49000;
    QString host;
    quint16 port = kDefaultPort;

    // nullopt for an empty text, an empty host or a port outside 1..65535.
    static std::optional<SupportServer> parse(const QString& text);
    QString toString() const { return host + QLatin1Char(':') + QString::number(port); }
};

// The IMEI is exactly 15 digits.
bool isValidImei(const QString& imei);

// One upload, as the support server takes it:
//   "KVX_START", the IMEI, " Szoftver verzió:" and the version in decimal (28) and LF, the
//   description and LF, the monitor text, "KVX_STOP"
// all in code page 1250. The items are separated by LF alone, so CR and LF inside the
// description become spaces.
QByteArray buildUploadMessage(const QString& imei, int moduleSoftwareVersion,
                              const QString& description, const QByteArray& monitorText);

// Sends one upload message over TCP without blocking: connect, write everything, close the
// sending side, and wait for the server's orderly close that follows it. Only then has the
// server taken every byte; anything else (refused, no connection or no progress within the
// time-outs, closed early, a reset: bytes thrown away unread) is a failure with its reason.
class SupportSender : public QObject {
    Q_OBJECT
public:
    static constexpr int kConnectTimeoutMs = 15000;
    static constexpr int kWriteTimeoutMs = 15000;
    // The client's send buffer.
    static constexpr int kSendBufferBytes = 1048576;

    explicit SupportSender(QObject* parent = nullptr);
    ~SupportSender() override;

    void setTimeouts(int connectMs, int writeMs);
    void setLanguage(Language language) { m_language = language; }
    // False (nothing started) while another upload is running.
    bool send(const SupportServer& server, const QByteArray& message);
    bool busy() const { return m_busy; }
    qint64 bytesWritten() const { return m_written; }

signals:
    // reason: empty on success, else why it failed, in the language.
    void finished(bool ok, const QString& reason);

private:
    void onConnected();
    void onBytesWritten(qint64 bytes);
    void onError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void onTimeout();
    void fail(const QString& reason);
    void succeed();
    void closeSendingSide();
    void readServerEnd();
    void releaseEnd();

    QTcpSocket m_socket;
    QTimer m_timer;
    QByteArray m_message;
    SupportServer m_server;
    Language m_language = Language::Hungarian;
    int m_connectTimeoutMs = kConnectTimeoutMs;
    int m_writeTimeoutMs = kWriteTimeoutMs;
    qint64 m_written = 0;
    bool m_busy = false;
    bool m_connected = false;
    bool m_sendingClosed = false;
    // After our end of data: the connection's own descriptor and its watcher (not Windows).
    int m_endFd = -1;
    QSocketNotifier* m_endNotifier = nullptr;
};

} // namespace quorda::gsm
