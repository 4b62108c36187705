/*
 * Runs the service as a child process and finds out its port from the first line it prints. The
 * options for seed files, certificate and clock only store values; start() turns them into
 * arguments and environment, so setting them later has no effect on a running process. After a
 * successful start the address and certificate are published in environment variables of the test
 * process. The service's files live in a temporary folder that is removed with the object.
 */
#include "support/reference_service.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>

ReferenceService::ReferenceService() = default;

ReferenceService::~ReferenceService() {
    // The process must end before the members are destroyed, as the temporary folder it works in
    // is deleted with them.
    stop();
}

QString ReferenceService::certificateFile() const {
    return QDir(m_certificateDir.isEmpty() ? m_dir.path() : m_certificateDir)
        .filePath(QStringLiteral("cert.pem"));
}

void ReferenceService::shareCertificateOf(const ReferenceService& other) {
    // This is the other service's own folder, even if that one borrows its certificate in turn.
    // The folder goes with its owner, so `other` has to outlive the use of these files.
    m_certificateDir = other.dataDir();
}

void ReferenceService::replaceSeedFile(const QString& name, const QByteArray& content) {
    m_seedFiles.insert(name, content);
}

// A seed folder in the data folder: the shipped entries linked, the replaced files written.
bool ReferenceService::prepareSeed() {
    const QDir shipped(QStringLiteral(STUDYQUILL_SERVICE_SEED_DIR));
    const QDir seed(QDir(m_dir.path()).filePath(QStringLiteral("seed")));
    if (!seed.mkpath(QStringLiteral(".")))
        return false;
    for (const QString& entry : shipped.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // Replaced names are left unlinked on purpose: opening such a link for writing below would
        // overwrite the shipped file. A replaced name that is not among the shipped entries is
        // simply added.
        if (!m_seedFiles.contains(entry) &&
            !QFile::link(shipped.filePath(entry), seed.filePath(entry)))
            return false;
    }
    for (auto it = m_seedFiles.cbegin(); it != m_seedFiles.cend(); ++it) {
        QFile file(seed.filePath(it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

namespace {
const char* const kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
}

bool ReferenceService::useClockFile(const QString& file) {
    // Checked here because a missing preload library would not stop the service from starting; it
    // would run on the real clock.
    if (!QFile::exists(QString::fromLatin1(kFakeTime)))
        return false;
    m_clockFile = file;
    return true;
}

bool ReferenceService::start() {
    QStringList arguments{"--port", "0", "--data-dir", m_dir.path(), "--fast-hash"};
    if (!m_seedFiles.isEmpty()) {
        if (!prepareSeed()) {
            m_error = QStringLiteral("cannot prepare the seed folder");
            return false;
        }
        arguments << QStringLiteral("--seed-dir") << QDir(m_dir.path()).filePath("seed");
    }
    if (!m_certificateDir.isEmpty()) {
        arguments << QStringLiteral("--cert") << certificateFile() << QStringLiteral("--key")
                  << QDir(m_certificateDir).filePath(QStringLiteral("key.pem"));
    }
    if (!m_clockFile.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", QString::fromLatin1(kFakeTime));
        environment.insert("FAKETIME_TIMESTAMP_FILE", m_clockFile);
        environment.insert("FAKETIME_NO_CACHE", "1");
        environment.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
        environment.insert("TZ", "UTC");
        // The sanitizer runtime wants to be loaded first; the preloaded library only wraps the
        // time calls.
        environment.insert("ASAN_OPTIONS",
                           environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        m_process.setProcessEnvironment(environment);
    }
    m_process.setProgram(QStringLiteral(STUDYQUILL_SERVICE_BINARY));
    m_process.setArguments(arguments);
    // Standard output must carry only what the service prints there, since its first line is
    // parsed; standard error is kept apart for the failure message.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // Waits up to 30 seconds for a complete line, in steps of 200 ms so that an early exit is
    // noticed. After a timeout the line read below is empty or partial and fails the check on its
    // form.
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
    makeCurrent();
    return true;
}

void ReferenceService::makeCurrent() const {
    // The variables hold one address for the whole process. With several services running, the
    // last call decides which one the application finds.
    qputenv("STUDYQUILL_SERVICE_HOST", host().toUtf8());
    qputenv("STUDYQUILL_CA_FILE", certificateFile().toUtf8());
}

void ReferenceService::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // A service that does not end within 5 seconds of the polite request is killed, so a hanging
    // one cannot block the test run.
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
        // A missing file gives an empty list and blank lines are skipped. A line that is not a
        // JSON object still counts, as an empty object.
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    }
    return lines;
}
