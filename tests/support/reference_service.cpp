#include "support/reference_service.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>

ReferenceService::ReferenceService() = default;

ReferenceService::~ReferenceService() {
    stop();
}

QString ReferenceService::certificateFile() const {
    return QDir(m_dir.path()).filePath(QStringLiteral("cert.pem"));
}

bool ReferenceService::start() {
    m_process.setProgram(QStringLiteral(STUDYQUILL_SERVICE_BINARY));
    m_process.setArguments({"--port", "0", "--data-dir", m_dir.path(), "--fast-hash"});
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (!m_process.canReadLine() && clock.elapsed() < 30000) {
        if (m_process.state() != QProcess::Running) {
            m_error = QString::fromLocal8Bit(m_process.readAllStandardError());
            return false;
        }
        m_process.waitForReadyRead(200);
    }
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    m_port = line.section(QLatin1Char(':'), -1).toUShort();
    if (!line.startsWith(QLatin1String("listening on https://127.0.0.1:")) || m_port == 0) {
        m_error = QStringLiteral("unexpected first line: ") + line;
        return false;
    }
    qputenv("STUDYQUILL_SERVICE_HOST", host().toUtf8());
    qputenv("STUDYQUILL_CA_FILE", certificateFile().toUtf8());
    return true;
}

void ReferenceService::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QList<QJsonObject> ReferenceService::jsonLines(const QString& fileName) const {
    QList<QJsonObject> lines;
    QFile file(QDir(m_dir.path()).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    }
    return lines;
}
