#pragma once

#include "helpers/database/sqlite_connection.h"

#include <QString>
#include <functional>

// The only gate to the local database. Every operation opens the shared connection on first use
// (creating the file and its schema when it does not exist) and throws DatabaseError on failure,
// except batchUpdateOrCreate, which logs and returns.
//
// The connection lives on the UI thread and statements run one at a time in call order, so the
// operations are plain synchronous calls; callers inside coroutines simply call them.
class DBHelper {
public:
    static constexpr const char* kFileName = "stq_database_one";

    // The file used by the next open: DBHelper::setDatabasePath, else the environment variable
    // STUDYQUILL_DOCUMENTS_DIR, else the user's documents folder, joined with kFileName.
    static QString databasePath();
    // Points the helper at another file (tests); closes the open connection.
    static void setDatabasePath(const QString& path);
    static void close();

    static SqliteConnection& database();

    static Rows rawQuery(const QString& sql, const QVariantList& args = {});
    // As rawQuery, each row read in place by `visit` (large reads: no map per row).
    static void forEachRow(const QString& sql, const QVariantList& args,
                           const std::function<void(const StatementRow&)>& visit);
    static qint64 insert(const QString& table, const Row& values);
    static int update(const QString& table, const Row& values, const QString& where,
                      const QVariantList& whereArgs);
    // `delete` in the record classes; a C++ keyword here.
    static int remove(const QString& table, const QString& where = {},
                      const QVariantList& whereArgs = {});

    // Updates the rows whose sid matches and answers the number changed, or inserts and answers
    // the new row id.
    static qint64 updateOrCreate(const QString& table, const Row& values, const QVariant& sid);
    // Subjects only: inserts when the sid is new (answers the row id), else leaves it (answers 0).
    static qint64 neglectOrCreate(const Row& values, const QVariant& sid);

    // One transaction; a row that violates a constraint is skipped and the others are stored.
    static void batchInsert(const QString& table, const Rows& rows);
    // One transaction, all or nothing; a failure is logged under "Helper - batchUpdateOrCreate"
    // and answers false.
    static bool batchUpdateOrCreate(const QString& table, const Rows& rows);

    // Runs several reads under one shared lock. Outside a transaction SQLite takes and drops its
    // file lock, and checks the file again, for every statement; a session's hundreds of small
    // reads spent most of their time there. Inside an open transaction it just runs `reads`.
    static void readTogether(const std::function<void()>& reads);

    // Forgets every AUTOINCREMENT counter.
    static void resetTables();

private:
    static SqliteConnection* open(const QString& path);
};
