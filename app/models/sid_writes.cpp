/*
 * Builds and runs inserts keyed on sid, which either update a row already stored or leave it
 * alone. Both public writers go through write inside inTransaction, so a list of rows is stored
 * completely or not at all. ON CONFLICT(sid) needs a unique sid in the target table.
 */
#include "models/sid_writes.h"

#include "helpers/database/database_helper.h"

#include <QStringList>

namespace {

enum class OnStored { Update, Keep };

// One statement text per column set; rows of one table usually share it, so the prepared
// statement is reused from the connection's cache.
QString insertSql(const QString& table, const QStringList& columns, OnStored onStored) {
    QStringList marks;
    QStringList updates;
    for (const QString& column : columns) {
        marks << QStringLiteral("?");
        if (column != QLatin1String("sid"))
            updates << QStringLiteral("%1 = excluded.%1").arg(column);
    }
    QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(sid) DO ")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // A row holding only sid has nothing to update, and an empty SET list would be invalid SQL.
    if (onStored == OnStored::Keep || updates.isEmpty())
        return sql + QStringLiteral("NOTHING");
    return sql + QStringLiteral("UPDATE SET ") + updates.join(QStringLiteral(", "));
}

void write(const QString& table, const Rows& rows, OnStored onStored) {
    if (rows.isEmpty())
        return;
    SqliteConnection& db = DBHelper::database();
    QStringList columns;
    QString sql;
    for (const Row& row : rows) {
        // Values are bound by position, so the text is rebuilt whenever the column set changes.
        if (row.keys() != columns) {
            columns = row.keys();
            sql = insertSql(table, columns, onStored);
        }
        db.write(sql, row.values());
    }
}

} // namespace

namespace SidWrites {

void upsert(const QString& table, const Rows& rows) {
    inTransaction([&] { write(table, rows, OnStored::Update); });
}

void insertNew(const QString& table, const Rows& rows) {
    inTransaction([&] { write(table, rows, OnStored::Keep); });
}

// SQLite cannot begin a transaction within another, so nested work joins the open one and its
// owner commits.
void inTransaction(const std::function<void()>& work) {
    SqliteConnection& db = DBHelper::database();
    if (db.inTransaction())
        work();
    else
        db.transaction(work);
}

} // namespace SidWrites
