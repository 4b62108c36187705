/*
 * Points process-wide state (the data folder variable, database path, configuration and platform
 * registry) at one test's temporary folder and fakes, then undoes it on destruction. The log half
 * swaps in a message handler that keeps matching lines in a mutex-guarded list and passes every
 * message on to the handler it replaced.
 */
#include "support/test_profile.h"

#include "helpers/database/database_helper.h"
#include "helpers/secrets/env_config.h"
#include "helpers/secrets/key_store.h"
#include "main/platform_services.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMutex>

TestProfile::TestProfile(const QString& questionKey)
    : m_previousDataHome(qgetenv("XDG_DATA_HOME")) {
    // The sealing key file goes to the application's data folder: this profile's, never the
    // real home folder.
    qputenv("XDG_DATA_HOME", QDir(m_dir.path()).filePath(QStringLiteral("data")).toUtf8());
    KeyStore::forget();
    DBHelper::setDatabasePath(
        QDir(m_dir.path()).filePath(QString::fromLatin1(DBHelper::kFileName)));
    EnvConfig::loadFromText(QStringLiteral("QUESTION_KEY=") + questionKey);
    PlatformServices::setRegistry(&m_platform.registry);
}

TestProfile::~TestProfile() {
    KeyStore::forget();
    // qgetenv gives a null array for an unset variable, so one that was set but empty is put back
    // as empty.
    if (m_previousDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_previousDataHome);
    DBHelper::setDatabasePath({});
    EnvConfig::clear();
    // The registry belongs to m_platform, which is destroyed after this body, so the pointer is
    // dropped first.
    PlatformServices::setRegistry(nullptr);
}

QString TestProfile::databasePath() const {
    return QDir(m_dir.path()).filePath(QString::fromLatin1(DBHelper::kFileName));
}

namespace {

QMutex g_mutex;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && qstrcmp(context.category, "studyquill") == 0) {
        QMutexLocker lock(&g_mutex);
        g_lines << message;
    }
    // The lock has ended with the block above, so a previous handler that logs again cannot
    // deadlock on g_mutex.
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

LogCapture::LogCapture() {
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
    g_previous = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(g_previous);
}

QStringList LogCapture::lines() const {
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

// Counts lines, not occurrences: a line holding the fragment twice adds 1.
int LogCapture::count(const QString& fragment) const {
    int n = 0;
    for (const QString& line : lines())
        n += line.contains(fragment) ? 1 : 0;
    return n;
}

// An empty but readable file still gives a 32-byte digest.
QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
