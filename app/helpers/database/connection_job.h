#pragma once

#include "helpers/database/sqlite_connection.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <functional>
#include <memory>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <variant>

namespace ConnectionJob {

// A queue of jobs run one at a time, in the order given, on one thread; `keepThread` keeps that
// thread for the program's life instead of ending it when idle. Made once per queue and never
// deleted: a job may still be running as the program ends.
inline QThreadPool* oneAtATime(bool keepThread) {
    auto* threads = new QThreadPool;
    threads->setMaxThreadCount(1);
    if (keepThread)
        threads->setExpiryTimeout(-1);
    return threads;
}

// A connection for writes beside the UI connection's reads: write-ahead logging (persistent in
// the file, so every connection to it reads beside this writer), syncing as `synchronous` says.
inline std::unique_ptr<SqliteConnection> openWriter(const QString& path, const char* synchronous) {
    auto db = std::make_unique<SqliteConnection>(path, false);
    db->query(QStringLiteral("PRAGMA journal_mode = WAL"));
    db->execute(QStringLiteral("PRAGMA synchronous = ") + QLatin1String(synchronous));
    return db;
}

using Opener = std::unique_ptr<SqliteConnection> (*)(const QString& path);

// Runs `work` on a thread of `pool` with a connection of its own to `path`, made by `open`, and
// hands back its result on the awaiting thread; what it throws is thrown there.
template <class T>
QCoro::Task<T> run(QThreadPool& pool, QString path, Opener open,
                   std::function<T(SqliteConnection&)> work) {
    using Outcome = std::variant<T, std::exception_ptr>;
    QFuture<Outcome> future = QtConcurrent::run(
        &pool, [work = std::move(work), path = std::move(path), open]() -> Outcome {
            try {
                const std::unique_ptr<SqliteConnection> db = open(path);
                return Outcome(std::in_place_index<0>, work(*db));
            } catch (...) {
                return Outcome(std::in_place_index<1>, std::current_exception());
            }
        });
    Outcome outcome = co_await future;
    if (outcome.index() == 1)
        std::rethrow_exception(std::get<1>(outcome));
    co_return std::move(std::get<0>(outcome));
}

} // namespace ConnectionJob
