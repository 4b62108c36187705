#include "screens/session/journal_writer.h"

#include "helpers/database/connection_job.h"
#include "helpers/database/database_helper.h"
#include "helpers/database/sqlite_connection.h"
#include "helpers/logging.h"

#include <QThreadPool>

namespace {

QThreadPool& pool() {
    static QThreadPool* writer = ConnectionJob::oneAtATime(true);
    return *writer;
}

} // namespace

void JournalWriter::post(std::function<void(SqliteConnection&)> write) {
    pool().start([write = std::move(write), path = DBHelper::databasePath()] {
        try {
            // Opened for each write: the file may have been replaced (a reset of local data) or
            // another profile opened since the last one.
            // Full syncing: a commit is on the disk once it returns, so a power cut keeps it.
            const auto db = ConnectionJob::openWriter(path, "FULL");
            write(*db);
        } catch (const std::exception& error) {
            Log::debug(QString::fromUtf8(error.what()), QStringLiteral("JournalWriter - post"));
        }
    });
}

void JournalWriter::flush() {
    pool().waitForDone();
}
