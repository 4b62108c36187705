#include "helpers/database/bulk_writer.h"

#include "helpers/database/database_helper.h"

QThreadPool& BulkWriter::pool() {
    static QThreadPool* writer = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(1);
        // The thread stays: opening it again for every bank costs more than it saves.
        threads->setExpiryTimeout(-1);
        return threads;
    }();
    return *writer;
}

QString BulkWriter::targetPath() {
    return DBHelper::databasePath();
}

std::unique_ptr<SqliteConnection> BulkWriter::open(const QString& path) {
    auto db = std::make_unique<SqliteConnection>(path, false);
    // Persistent in the file: once set, every connection to it reads beside this writer.
    db->query(QStringLiteral("PRAGMA journal_mode = WAL"));
    db->execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
    return db;
}
