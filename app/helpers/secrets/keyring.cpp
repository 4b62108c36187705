#include "helpers/secrets/keyring.h"

#include "helpers/secrets/sealing_error.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <chrono>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kJobTimeout = 5s;
constexpr auto kBusTimeout = 2s;
const QString kService = QStringLiteral("Studyquill");
const QString kEntry = QStringLiteral("local-data-key");

// Runs a started job to its end or the time-out. The job deletes itself once it finishes (also
// after a time-out), so nothing here outlives it.
QCoro::Task<QKeychain::Error> finish(QKeychain::Job* job) {
    job->setKey(kEntry);
    job->setAutoDelete(true);
    // Listening before the start, so an answer that comes at once is not missed.
    auto finishing = qCoro(job, &QKeychain::Job::finished, kJobTimeout);
    job->start();
    const auto finished = co_await std::move(finishing);
    if (!finished)
        throw SealingError("the keyring did not answer in time");
    co_return job->error();
}

#ifndef Q_OS_WIN
QCoro::Task<bool> busNameHasOwner(QDBusConnection bus, const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    call << name;
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, int(kBusTimeout.count() * 1000)));
    // The call ends by itself with an error after kBusTimeout, so this always resumes.
    co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    const QDBusPendingReply<bool> reply = watcher;
    co_return reply.isValid() && reply.value();
}
#endif

} // namespace

namespace Keyring {

QCoro::Task<bool> answers() {
#ifdef Q_OS_WIN
    co_return true;
#else
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return false;
    for (const char* name : {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5"}) {
        if (co_await busNameHasOwner(bus, QString::fromLatin1(name)))
            co_return true;
    }
    co_return false;
#endif
}

QCoro::Task<std::optional<QByteArray>> read() {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    const QKeychain::Error error = co_await finish(job);
    if (error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (error != QKeychain::NoError)
        throw SealingError("the keyring refused the key: " + job->errorString().toStdString());
    co_return job->binaryData();
}

QCoro::Task<> write(const QByteArray& key) {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setBinaryData(key);
    const QKeychain::Error error = co_await finish(job);
    if (error != QKeychain::NoError)
        throw SealingError("the keyring did not store the key: " +
                           job->errorString().toStdString());
}

} // namespace Keyring
