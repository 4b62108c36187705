#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslServer>
#include <QTemporaryDir>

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

    // The next answers; with `silent` the server reads the request and never answers.
    void answer(int status, const QByteArray& body) {
        m_status = status;
        m_body = body;
        m_silent = false;
    }
    void stayQuiet() { m_silent = true; }
    const QList<Request>& requests() const { return m_requests; }

private:
    void onConnection();

    QTemporaryDir m_dir;
    QSslServer m_server;
    int m_status = 200;
    QByteArray m_body = "{}";
    bool m_silent = false;
    QList<Request> m_requests;
};
