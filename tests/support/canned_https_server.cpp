/*
 * Creates a certificate, listens with TLS on a free loopback port and publishes its address
 * through environment variables. Each connection collects bytes in its own buffer until a whole
 * request is there; the request is then recorded and, unless the server is silent, answered from
 * the settings in force at that moment. Those settings are shared by all connections, so a test
 * sets them before the client sends. The sockets work by signals, so a running event loop is
 * needed.
 */
#include "support/canned_https_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

CannedHttpsServer::CannedHttpsServer() {
    // The signal comes once the socket is in the pending queue, so nextPendingConnection() finds
    // it.
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this,
            &CannedHttpsServer::onConnection);
}

QString CannedHttpsServer::certificateFile() const {
    return m_dir.filePath(QStringLiteral("cert.pem"));
}

bool CannedHttpsServer::start() {
    const QString key = m_dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                   "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
                   "-keyout", key, "-out", certificateFile()});
    // Also false when the openssl command could not be started. Making the key may take a while,
    // hence the long limit of 60 seconds.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return false;
    QFile keyFile(key);
    if (!keyFile.open(QIODevice::ReadOnly))
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(QSslCertificate::fromPath(certificateFile()));
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    // Clients are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        return false;
    // The port is known only after listen(), so the address cannot be published earlier. The
    // variables belong to the whole process: the server started last is the one they name.
    qputenv("STUDYQUILL_SERVICE_HOST", host().toUtf8());
    qputenv("STUDYQUILL_CA_FILE", certificateFile().toUtf8());
    return true;
}

void CannedHttpsServer::onConnection() {
    while (QTcpSocket* next = m_server.nextPendingConnection()) {
        auto* socket = qobject_cast<QSslSocket*>(next);
        // Shared with the handler below, because a request may arrive in several pieces and the
        // bytes must survive between calls.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            Request request;
            // Splitting at the line feed leaves a carriage return on the lines, which trimmed()
            // removes. "GET /a?x=1 HTTP/1.1" gives the method GET and the path "/a?x=1", query
            // included; a malformed line gives empty values.
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            qsizetype length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon < 0)
                    continue;
                const QByteArray name = lines[i].left(colon).trimmed().toLower();
                request.headers.insert(name, lines[i].mid(colon + 1).trimmed());
                if (name == "content-length")
                    length = lines[i].mid(colon + 1).trimmed().toLongLong();
            }
            // The 4 is the blank line that ends the headers. With the headers ending at 60 and a
            // content length of 20, the handler waits for 84 bytes. Without a length header the
            // body is taken as empty.
            if (buffer->size() < end + 4 + length)
                return;
            request.body = buffer->mid(end + 4, length);
            buffer->clear();
            // Must come before respond(), which looks up the path of the last request. Silent mode
            // records the request too.
            m_requests.append(request);
            if (!m_silent)
                respond(socket);
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void CannedHttpsServer::respond(QSslSocket* socket) {
    // The whole path has to match, query included. A match overrides the general status, body and
    // delivery.
    const auto byPath = m_byPath.constFind(m_requests.last().path);
    if (byPath != m_byPath.constEnd()) {
        socket->write("HTTP/1.1 200 Canned\r\nContent-Type: application/json\r\n"
                      "Connection: close\r\nContent-Length: " +
                      QByteArray::number(byPath->size()) + "\r\n\r\n" + *byPath);
        socket->disconnectFromHost();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(m_status) + " Canned\r\n" +
                      "Content-Type: application/json\r\nConnection: close\r\n";
    if (m_delivery != Delivery::Unannounced)
        head += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
    socket->write(head + "\r\n");
    if (m_delivery == Delivery::CutHalfway) {
        // A body of 5 bytes is announced as 5 but only 2 are sent.
        socket->write(m_body.left(m_body.size() / 2));
        socket->disconnectFromHost();
        return;
    }
    if (m_delivery != Delivery::Trickle) {
        socket->write(m_body);
        socket->disconnectFromHost();
        return;
    }
    // One byte per gap until the body is out or the client has gone.
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    // The body is copied into the handler, so a later answer() does not change one already on its
    // way. Two bytes take three ticks: two writes, then the close. The timer is a child of the
    // socket and goes with it.
    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = m_body] {
        if (*sent == body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(m_trickleGap);
}
