#include "helpers/database/bulk_writer.h"

#include "helpers/database/database_helper.h"

QThreadPool& BulkWriter::pool() {
    // The thread stays: opening it again for every bank costs more than it saves.
    static QThreadPool* writer = ConnectionJob::oneAtATime(true);
    return *writer;
}

QString BulkWriter::targetPath() {
    return DBHelper::databasePath();
}

std::unique_ptr<SqliteConnection> BulkWriter::open(const QString& path) {
    // Normal syncing: a commit is still atomic.
    return ConnectionJob::openWriter(path, "NORMAL");
}
