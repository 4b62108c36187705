#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The real reference service, started on a free loopback port with a throwaway data folder and
// certificate. While it runs, the application under test talks to it: STUDYQUILL_SERVICE_HOST
// and STUDYQUILL_CA_FILE point at it.
class ReferenceService {
public:
    ReferenceService();
    ~ReferenceService();
    ReferenceService(const ReferenceService&) = delete;
    ReferenceService& operator=(const ReferenceService&) = delete;

    // Serves `content` as the seed file `name` (e.g. "configs.json") instead of the shipped
    // one; before start().
    void replaceSeedFile(const QString& name, const QByteArray& content);
    // Serves the certificate and key of `other` (the application trusts one certificate per
    // run); before start().
    void shareCertificateOf(const ReferenceService& other);
    // Runs the service on the wall clock written in `file` (libfaketime: "@yyyy-MM-dd HH:mm:ss"
    // in UTC, read again at every clock call, so a test moves it while the service runs);
    // before start(). False when libfaketime is not installed.
    bool useClockFile(const QString& file);
    // False (with the reason in error()) when the service did not come up.
    bool start();
    void stop();
    // Points the application under test at this service (start() does it too).
    void makeCurrent() const;
    bool isRunning() const { return m_process.state() == QProcess::Running; }

    quint16 port() const { return m_port; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString dataDir() const { return m_dir.path(); }
    QString certificateFile() const;
    QString error() const { return m_error; }

    // The JSON lines the service appended to a file of its data folder ("outbox.jsonl", ...).
    QList<QJsonObject> jsonLines(const QString& fileName) const;

private:
    bool prepareSeed();

    QTemporaryDir m_dir;
    QMap<QString, QByteArray> m_seedFiles;
    QString m_clockFile;
    QString m_certificateDir; // where cert.pem and key.pem are; the data folder by default
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
