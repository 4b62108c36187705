#pragma once

#include "helpers/database/sqlite_connection.h"
#include "models/question.h"
#include "models/subject.h"
#include "models/track.h"

#include <QList>
#include <atomic>
#include <optional>

// Writing a downloaded bank on a connection of its own (BulkWriter's, off the UI thread).
namespace BankRows {

// What one download stores.
struct Bank {
    Subject subject;
    QList<Question> objective; // with their options
    QList<Question> theory;    // WAEC only
};

// Rows a bank writes: its questions, their options and its theory questions.
qint64 rowCount(const Bank& bank);

// The bank and its subject in one transaction: all of it or, after any failure (which is
// thrown), nothing. Rows already stored (by sid) stay as they are, so a second download of the
// same subject adds only what is new. `stored` counts the rows written, for a progress bar on
// another thread.
void store(SqliteConnection& db, const Track& track, const Bank& bank, std::atomic<qint64>& stored);

// Writes a download marker of the bank and answers the earliest one (the first download).
Row markDownloaded(SqliteConnection& db, qint64 subjectId, const QString& examType);

} // namespace BankRows
