#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

using Row = QVariantMap;
using Rows = QList<QVariantMap>;

// The current row of a statement being stepped, read in place: no map is built for it. Columns
// are found by name; a name the statement does not have reads as null.
class StatementRow {
public:
    StatementRow(sqlite3_stmt* stmt, const QList<QByteArray>& names)
        : m_stmt(stmt), m_names(names) {}

    // The value query() would put into a Row under `name`, a string literal (its address
    // identifies it after the first look-up).
    QVariant value(const char* name) const;
    // A text column's UTF-8 bytes, valid until the next row; null for any other value.
    QByteArrayView utf8(const char* name) const;

private:
    int column(const char* name) const;

    sqlite3_stmt* m_stmt;
    const QList<QByteArray>& m_names;
    // Callers name columns with literals: each literal's column is searched for once.
    mutable QVarLengthArray<std::pair<const char*, int>, 24> m_found;
};

// One open SQLite connection with a cache of prepared statements. Every failure is thrown as a
// DatabaseError naming SQLite's message.
class SqliteConnection {
public:
    // Opens an existing file, or creates it when `create` is true. Throws when it cannot.
    SqliteConnection(const QString& path, bool create);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }

    // Runs one statement (or a script without arguments) and discards any rows.
    void execute(const QString& sql);
    Rows query(const QString& sql, const QVariantList& args = {});
    // As query(), handing each row to `visit` in place instead of collecting maps.
    void forEachRow(const QString& sql, const QVariantList& args,
                    const std::function<void(const StatementRow&)>& visit);
    // Runs a statement that writes; answers the number of rows changed.
    int write(const QString& sql, const QVariantList& args = {});
    qint64 lastInsertId() const;
    bool inTransaction() const;

    // Immediate takes the write lock at the start; deferred (reads) takes locks as needed.
    enum class Begin { Immediate, Deferred };
    // Runs `work` inside one transaction; a throw rolls everything back and is passed on.
    void transaction(const std::function<void()>& work, Begin begin = Begin::Immediate);

    // Called with the text of every statement SQLite starts (the tests watch schema creation).
    static void setTraceHook(std::function<void(const QString&)> hook);

private:
    // A prepared statement lent to one running call: reset when the call ends, and finalized
    // then when it was prepared outside the cache.
    class Use {
    public:
        Use(SqliteConnection& connection, sqlite3_stmt* stmt, bool cached);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        sqlite3_stmt* get() const { return m_stmt; }

    private:
        SqliteConnection& m_connection;
        sqlite3_stmt* m_stmt;
        bool m_cached;
    };

    // The cached statement of `sql`, or a fresh one when the cached one is still being read
    // (a row callback that runs a query).
    Use use(const QString& sql);
    sqlite3_stmt* compile(const QString& sql);
    void bind(sqlite3_stmt* stmt, const QVariantList& args);
    [[noreturn]] void fail(const QString& what, int code) const;

    sqlite3* m_db = nullptr;
    QString m_path;
    QHash<QString, sqlite3_stmt*> m_statements;
    // Cached statements a call is reading now: never handed out twice nor finalized.
    QSet<sqlite3_stmt*> m_inUse;
};
