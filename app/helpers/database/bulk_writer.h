#pragma once

#include "helpers/database/connection_job.h"

#include <QThreadPool>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

// Large writes (a downloaded bank) run here, off the UI thread, on a connection of their own to
// the same file. The file is switched to write-ahead logging first, so the UI connection keeps
// reading while a bank is written and sees it all at once when its transaction commits.
// Jobs run one at a time in the order given: SQLite takes one writer anyway, and a queue keeps a
// second bank from waiting on the first one's lock.
class BulkWriter {
public:
    // Runs `work` on the writer thread with a connection to DBHelper::databasePath() (the file
    // must exist: call DBHelper::database() first) and hands back its result; what it throws
    // is thrown here.
    template <class T> static QCoro::Task<T> run(std::function<T(SqliteConnection&)> work);

    // The path of the writes queued from now on (read on the calling thread).
    static QString targetPath();

private:
    static QThreadPool& pool();
    // Opens `path` for bulk writes: write-ahead log, normal syncing (a commit is still atomic).
    static std::unique_ptr<SqliteConnection> open(const QString& path);
};

template <class T> QCoro::Task<T> BulkWriter::run(std::function<T(SqliteConnection&)> work) {
    return ConnectionJob::run<T>(pool(), targetPath(), &BulkWriter::open, std::move(work));
}
