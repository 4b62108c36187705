#include "helpers/database/database_helper.h"

#include "helpers/database/database_error.h"
#include "helpers/database/database_schema.h"
#include "helpers/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <memory>

namespace {

std::unique_ptr<SqliteConnection>& connection() {
    static std::unique_ptr<SqliteConnection> instance;
    return instance;
}

QString& pathOverride() {
    static QString path;
    return path;
}

// Table and column names come from the record classes, never from users; checking their shape
// keeps a mistake from turning into a different statement.
const QString& checkedName(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("Invalid table or column name \"%1\"").arg(name));
    return name;
}

QString insertSql(const QString& table, const Row& values) {
    QStringList columns;
    QStringList marks;
    for (auto it = values.keyBegin(); it != values.keyEnd(); ++it) {
        columns << checkedName(*it);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(checkedName(table), columns.join(QLatin1String(", ")),
             marks.join(QLatin1String(", ")));
}

QString updateSql(const QString& table, const Row& values, const QString& where) {
    QStringList assignments;
    for (auto it = values.keyBegin(); it != values.keyEnd(); ++it)
        assignments << checkedName(*it) + QStringLiteral(" = ?");
    QString sql = QStringLiteral("UPDATE %1 SET %2")
                      .arg(checkedName(table), assignments.join(QLatin1String(", ")));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return sql;
}

void createSchema(SqliteConnection& db) {
    db.transaction([&db] {
        for (const QStringList* step :
             {&DatabaseSchema::queries(), &DatabaseSchema::postUTMEQueries(),
              &DatabaseSchema::versionEightQueries()}) {
            for (const QString& statement : *step)
                db.execute(statement);
        }
        for (const DatabaseSchema::ExtraIndex& index : DatabaseSchema::extraIndexes())
            db.execute(index.statement);
        for (const DatabaseSchema::Addition& addition : DatabaseSchema::additions()) {
            for (const QString& statement : addition.statements)
                db.execute(statement);
        }
        db.execute(QStringLiteral("PRAGMA user_version = %1").arg(DatabaseSchema::kVersion));
    });
}

bool hasColumn(SqliteConnection& db, const QString& table, const QString& column) {
    for (const Row& row : db.query(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
        if (row.value(QStringLiteral("name")).toString() == column)
            return true;
    }
    return false;
}

// A file made before an extra index, table or column existed gets it now. The look-ups come
// first so that a file that has them all runs no statement of creation. A file that cannot take
// them (read-only, disk full) is still used: the indexes only speed reads up, and what needs an
// added table fails on its own and says so.
void addWhatIsMissing(SqliteConnection& db) {
    QSet<QString> present;
    for (const Row& row : db.query(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('index', 'table')")))
        present.insert(row.value(QStringLiteral("name")).toString());
    QStringList missing;
    for (const DatabaseSchema::ExtraIndex& index : DatabaseSchema::extraIndexes()) {
        if (!present.contains(index.name))
            missing << index.statement;
    }
    for (const DatabaseSchema::Addition& addition : DatabaseSchema::additions()) {
        const bool there = addition.column.isEmpty()
                               ? present.contains(addition.table)
                               : hasColumn(db, addition.table, addition.column);
        if (!there)
            missing << addition.statements;
    }
    if (missing.isEmpty())
        return;
    try {
        db.transaction([&] {
            for (const QString& statement : missing)
                db.execute(statement);
        });
    } catch (const DatabaseError& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("DBHelper - addWhatIsMissing"));
    }
}

// A fresh account may have no documents folder yet, so a missing folder is made. One that cannot
// be made or written is named plainly instead of SQLite's "unable to open database file".
void prepareFolderFor(const QString& path) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists() && !QDir().mkpath(folder.filePath()))
        throw DatabaseError(QStringLiteral("folder %1 cannot be created").arg(folder.filePath()));
    if (!folder.isDir() || !folder.isWritable())
        throw DatabaseError(QStringLiteral("folder %1 cannot be written").arg(folder.filePath()));
}

// The file holds the account and its sealed secrets: it is made readable by its owner only,
// before SQLite writes anything into it. SQLite gives its journal the same mode.
void createPrivateFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DatabaseError(QStringLiteral("file cannot be created: %1").arg(file.errorString()));
}

// Only a file this program wrote is used: one with a newer schema would be misread, and another
// program's SQLite file would be filled with our tables. An empty file (made here, then
// interrupted before its tables were written) is still set up.
bool needsSchema(SqliteConnection& db) {
    // Reading the version is the first read of the file: a file that is not a database fails here.
    const int version = db.query(QStringLiteral("PRAGMA user_version"))
                            .value(0)
                            .value(QStringLiteral("user_version"))
                            .toInt();
    if (version > DatabaseSchema::kVersion)
        throw DatabaseError(QStringLiteral("it was written by a newer version of Studyquill (data "
                                           "version %1, this one reads %2)")
                                .arg(version)
                                .arg(DatabaseSchema::kVersion));
    if (version == DatabaseSchema::kVersion)
        return false;
    const Rows objects = db.query(QStringLiteral("SELECT count(*) AS n FROM sqlite_master"));
    if (objects.value(0).value(QStringLiteral("n")).toInt() != 0)
        throw DatabaseError(QStringLiteral("it is not a Studyquill database"));
    return true;
}

} // namespace

QString DBHelper::databasePath() {
    if (!pathOverride().isEmpty())
        return pathOverride();
    QString folder = qEnvironmentVariable("STUDYQUILL_DOCUMENTS_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

void DBHelper::setDatabasePath(const QString& path) {
    close();
    pathOverride() = path;
}

void DBHelper::close() {
    connection().reset();
}

SqliteConnection* DBHelper::open(const QString& path) {
    const bool exists = QFileInfo::exists(path);
    if (!exists) {
        prepareFolderFor(path);
        createPrivateFile(path);
    }
    auto db = std::make_unique<SqliteConnection>(path, false);
    try {
        if (needsSchema(*db))
            createSchema(*db);
        else
            addWhatIsMissing(*db);
    } catch (...) {
        db.reset();
        if (!exists)
            QFile::remove(path); // only ever the file this call created
        throw;
    }
    connection() = std::move(db);
    return connection().get();
}

SqliteConnection& DBHelper::database() {
    const QString path = databasePath();
    if (connection() && connection()->path() == path)
        return *connection();
    connection().reset();
    try {
        return *open(path);
    } catch (const DatabaseError& error) {
        throw DatabaseError(QStringLiteral("Cannot open database %1: %2")
                                .arg(path, QString::fromUtf8(error.what())),
                            error.code());
    }
}

Rows DBHelper::rawQuery(const QString& sql, const QVariantList& args) {
    return database().query(sql, args);
}

void DBHelper::forEachRow(const QString& sql, const QVariantList& args,
                          const std::function<void(const StatementRow&)>& visit) {
    database().forEachRow(sql, args, visit);
}

qint64 DBHelper::insert(const QString& table, const Row& values) {
    SqliteConnection& db = database();
    db.write(insertSql(table, values), values.values());
    return db.lastInsertId();
}

int DBHelper::update(const QString& table, const Row& values, const QString& where,
                     const QVariantList& whereArgs) {
    return database().write(updateSql(table, values, where), values.values() + whereArgs);
}

int DBHelper::remove(const QString& table, const QString& where, const QVariantList& whereArgs) {
    QString sql = QStringLiteral("DELETE FROM ") + checkedName(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return database().write(sql, whereArgs);
}

qint64 DBHelper::updateOrCreate(const QString& table, const Row& values, const QVariant& sid) {
    const Rows existing =
        rawQuery(QStringLiteral("SELECT * FROM %1 WHERE sid = ?").arg(checkedName(table)), {sid});
    if (!existing.isEmpty())
        return update(table, values, QStringLiteral("sid = ?"), {sid});
    return insert(table, values);
}

qint64 DBHelper::neglectOrCreate(const Row& values, const QVariant& sid) {
    const Rows existing = rawQuery(QStringLiteral("SELECT * FROM subjects WHERE sid = ?"), {sid});
    if (!existing.isEmpty())
        return 0;
    return insert(QStringLiteral("subjects"), values);
}

void DBHelper::batchInsert(const QString& table, const Rows& rows) {
    SqliteConnection& db = database();
    db.transaction([&] {
        QStringList columns;
        QString sql;
        for (const Row& row : rows) {
            if (row.keys() != columns) {
                columns = row.keys();
                sql = insertSql(table, row);
            }
            try {
                db.write(sql, row.values());
            } catch (const DatabaseError&) {
                // A row the table refuses (typically a sid already stored) is skipped, unless
                // SQLite gave up the whole transaction (disk full, I/O error).
                if (!db.inTransaction())
                    throw;
            }
        }
    });
}

bool DBHelper::batchUpdateOrCreate(const QString& table, const Rows& rows) {
    try {
        SqliteConnection& db = database();
        QSet<qint64> stored;
        for (const Row& row :
             db.query(QStringLiteral("SELECT sid FROM %1").arg(checkedName(table))))
            stored.insert(row.value(QStringLiteral("sid")).toLongLong());
        db.transaction([&] {
            for (const Row& row : rows) {
                const QVariant sid = row.value(QStringLiteral("sid"));
                if (stored.contains(sid.toLongLong()))
                    db.write(updateSql(table, row, QStringLiteral("sid = ?")), row.values() << sid);
                else
                    db.write(insertSql(table, row), row.values());
            }
        });
        return true;
    } catch (const std::exception& error) {
        Log::debug(QStringLiteral("An error occurred: ") + QString::fromUtf8(error.what()),
                   QStringLiteral("Helper - batchUpdateOrCreate"));
        return false;
    }
}

void DBHelper::readTogether(const std::function<void()>& reads) {
    SqliteConnection& db = database();
    if (db.inTransaction())
        reads();
    else
        db.transaction(reads, SqliteConnection::Begin::Deferred);
}

void DBHelper::resetTables() {
    database().write(QStringLiteral("DELETE FROM sqlite_sequence"));
}
