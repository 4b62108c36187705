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
