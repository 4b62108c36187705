#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslServer>
#include <QTemporaryDir>
#include <chrono>

// A tiny HTTPS server on loopback that answers every request with one canned status and body,
// for the faults the reference service cannot produce (a wrong status, a broken body, silence).
// Its certificate is made at start with the openssl command and trusted through
// STUDYQUILL_CA_FILE, so the client verifies it like any other. Once started, the application
// under test talks to it: STUDYQUILL_SERVICE_HOST and STUDYQUILL_CA_FILE point at it.
class CannedHttpsServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    CannedHttpsServer();
    bool start();
    quint16 port() const { return m_server.serverPort(); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    QString certificateFile() const;

    // How the body of the next answers is sent: all at once with its length, all at once without
    // a length (ended by closing the connection), with its length and then one byte per gap, or
    // with its length and only the first half before the connection closes (a service gone).
    enum class Delivery { Whole, Unannounced, Trickle, CutHalfway };

    // The next answers; with `silent` the server reads the request and never answers.
    void answer(int status, const QByteArray& body, Delivery delivery = Delivery::Whole) {
        m_status = status;
        m_body = body;
        m_delivery = delivery;
        m_silent = false;
    }
    // An answer for one path only (status 200, whole), before the general one.
    void answerPath(const QByteArray& path, const QByteArray& body) { m_byPath[path] = body; }
    void setTrickleGap(std::chrono::milliseconds gap) { m_trickleGap = gap; }
    void stayQuiet() { m_silent = true; }
    const QList<Request>& requests() const { return m_requests; }

private:
    void onConnection();
    void respond(QSslSocket* socket);

    QTemporaryDir m_dir;
    QSslServer m_server;
    int m_status = 200;
    QByteArray m_body = "{}";
    bool m_silent = false;
    Delivery m_delivery = Delivery::Whole;
    std::chrono::milliseconds m_trickleGap{100};
    QList<Request> m_requests;
    QMap<QByteArray, QByteArray> m_byPath;
};
