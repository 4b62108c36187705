#pragma once

#include "helpers/database/connection_job.h"

#include <QThreadPool>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

// Large reads (a year of score history) run here, off the UI thread, on a connection of their
// own to the same file, so the frame that asked for them is not held up. They see what was
// committed when they start; a read never waits behind a bank being written (BulkWriter).
class BackgroundReads {
public:
    // Runs `work` on the reading thread with a connection to DBHelper::databasePath() (the file
    // must exist: call DBHelper::database() first) and hands back its result; what it throws is
    // thrown here. `work` must not touch the UI connection or log.
    template <class T> static QCoro::Task<T> run(std::function<T(SqliteConnection&)> work);

private:
    static QThreadPool& pool();
    static QString path();
    static std::unique_ptr<SqliteConnection> open(const QString& path);
};

template <class T> QCoro::Task<T> BackgroundReads::run(std::function<T(SqliteConnection&)> work) {
    return ConnectionJob::run<T>(pool(), path(), &BackgroundReads::open, std::move(work));
}
