#include "helpers/database/background_reads.h"

#include "helpers/database/database_helper.h"

QThreadPool& BackgroundReads::pool() {
    // One at a time: a second history opened meanwhile waits rather than racing the disk.
    static QThreadPool* reader = ConnectionJob::oneAtATime(false);
    return *reader;
}

QString BackgroundReads::path() {
    return DBHelper::databasePath();
}

std::unique_ptr<SqliteConnection> BackgroundReads::open(const QString& path) {
    return std::make_unique<SqliteConnection>(path, false);
}
