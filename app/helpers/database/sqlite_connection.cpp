/*
 * Opens a SQLite file, runs SQL on it and turns results into Qt values and failures into
 * DatabaseError. query(), forEachRow() and write() take the same path: use() lends a prepared
 * statement, bind() fills it, sqlite3_step runs it, and the Use object gives it back on return or
 * throw. m_statements and m_inUse let a row callback run further queries without disturbing the
 * read around it. execute() goes around the cache, and transaction() relies on it for BEGIN and
 * COMMIT.
 */
#include "helpers/database/sqlite_connection.h"

#include "helpers/database/database_error.h"

#include <QStringList>
#include <algorithm>
#include <numeric>
#include <sqlite3.h>

namespace {

constexpr int kMaxCachedStatements = 128;

// One hook for all connections in the process, created on first use.
std::function<void(const QString&)>& traceHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

int onTrace(unsigned type, void*, void* statement, void*) {
    if (type == SQLITE_TRACE_STMT && traceHook()) {
        // The expanded text has the bound values in place of the marks. SQLite allocates it, so it
        // goes back through sqlite3_free; it is null when memory runs out.
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        traceHook()(QString::fromUtf8(sql ? sql : ""));
        sqlite3_free(sql);
    }
    return 0;
}

// Goes by the type of the stored value, not the declared column type, so one column can give
// different QVariant types from row to row. Text and blobs are copied, because SQLite's buffers
// last only until the next step.
QVariant columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                          sqlite3_column_bytes(stmt, column));
    default:
        return QVariant();
    }
}

} // namespace

SqliteConnection::SqliteConnection(const QString& path, bool create) : m_path(path) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still leaves a handle, which carries the message and has to be
        // closed. The message is copied first, and the closing is done here because a constructor
        // that throws gets no destructor call.
        const QString message =
            m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(message, rc);
    }
    // Makes later errors carry the detailed code, such as SQLITE_CONSTRAINT_UNIQUE (2067) instead
    // of plain SQLITE_CONSTRAINT (19).
    sqlite3_extended_result_codes(m_db, 1);
    // Waits up to 5000 ms for another connection's lock before a call fails with SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, onTrace, nullptr);
}

SqliteConnection::~SqliteConnection() {
    // Cached statements go first: sqlite3_close fails and leaves the connection open while one
    // remains.
    for (sqlite3_stmt* stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

void SqliteConnection::setTraceHook(std::function<void(const QString&)> hook) {
    traceHook() = std::move(hook);
}

// The message describes the connection's latest call, so this must come straight after the failing
// one. The callers' Use object is still alive here, and its reset happens after the message is
// copied.
void SqliteConnection::fail(const QString& what, int code) const {
    throw DatabaseError(what + ": " + QString::fromUtf8(sqlite3_errmsg(m_db)), code);
}

SqliteConnection::Use::Use(SqliteConnection& connection, sqlite3_stmt* stmt, bool cached)
    : m_connection(connection), m_stmt(stmt), m_cached(cached) {
    if (m_cached)
        m_connection.m_inUse.insert(m_stmt);
}

// Runs when the caller leaves, whatever way it leaves.
SqliteConnection::Use::~Use() {
    if (!m_cached) {
        sqlite3_finalize(m_stmt);
        return;
    }
    // The reset ends the read and lets go of its lock; bindings survive a reset, so they are
    // cleared separately to free the copied values. Only then may use() lend the statement again.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_connection.m_inUse.remove(m_stmt);
}

// Three outcomes: a free cached statement is lent, a busy one gets a temporary twin, and an
// unknown text is compiled and cached. With 128 cached and one being read, a new text drops 127
// and leaves two in the cache.
SqliteConnection::Use SqliteConnection::use(const QString& sql) {
    sqlite3_stmt* cached = m_statements.value(sql);
    if (cached && !m_inUse.contains(cached))
        return Use(*this, cached, true);
    // The same text is being read further up the stack: resetting it would end that read.
    if (cached)
        return Use(*this, compile(sql), false);
    if (m_statements.size() >= kMaxCachedStatements) {
        // A full cache empties, except for the statements still being read.
        for (auto it = m_statements.begin(); it != m_statements.end();) {
            if (m_inUse.contains(it.value())) {
                ++it;
            } else {
                sqlite3_finalize(it.value());
                it = m_statements.erase(it);
            }
        }
    }
    sqlite3_stmt* stmt = compile(sql);
    // Still full means that all cached statements are being read, so this one is used once and
    // finalized by its Use.
    if (m_statements.size() >= kMaxCachedStatements)
        return Use(*this, stmt, false);
    m_statements.insert(sql, stmt);
    return Use(*this, stmt, true);
}

// Compiles the first statement of the text and ignores whatever follows it; a script belongs in
// execute().
sqlite3_stmt* SqliteConnection::compile(const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("Cannot prepare \"%1\"").arg(sql), rc);
    return stmt;
}

void SqliteConnection::bind(sqlite3_stmt* stmt, const QVariantList& args) {
    // SQLite reads an unbound mark as NULL without complaint, so a wrong count is refused before
    // anything runs.
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != args.size())
        throw DatabaseError(QStringLiteral("Statement expects %1 arguments, %2 given")
                                .arg(expected)
                                .arg(args.size()),
                            SQLITE_RANGE);
    for (int i = 0; i < args.size(); ++i) {
        const QVariant& value = args.at(i);
        const int index = i + 1;
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(stmt, index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        // Stored as a blob, which never equals a text of the same bytes in a comparison; pass a
        // QString for text. SQLITE_TRANSIENT makes SQLite copy the bytes, as the local array ends
        // with this block.
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(stmt, index, bytes.constData(), quint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            // In Qt 6 a QVariant holding a null QString is not null itself, so it is bound as ""
            // below. An invalid QVariant gives NULL.
            if (value.isNull()) {
                rc = sqlite3_bind_null(stmt, index);
                break;
            }
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt, index, text.constData(), quint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
        if (rc != SQLITE_OK)
            fail(QStringLiteral("Cannot bind argument %1").arg(index), rc);
    }
}

void SqliteConnection::execute(const QString& sql) {
    char* error = nullptr;
    // Runs the statements of a script in turn and stops at the first error; what ran before stays
    // done unless a transaction is open around it.
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw DatabaseError(message, rc);
    }
}

Rows SqliteConnection::query(const QString& sql, const QVariantList& args) {
    const Use statement = use(sql);
    sqlite3_stmt* stmt = statement.get();
    bind(stmt, args);
    Rows rows;
    const int columns = sqlite3_column_count(stmt);
    QStringList names;
    names.reserve(columns);
    for (int c = 0; c < columns; ++c)
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
    // Columns in key order, so each row is filled at its end without searching; of two columns
    // with one name (a join's "q.*, o.*") the later one is kept.
    QList<int> order(columns);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&names](int a, int b) { return names.at(a) < names.at(b); });
    const auto sameName = [&names](int a, int b) { return names.at(a) == names.at(b); };
    // Equal names are neighbours in column order, so dropping the earlier keeps the later. Names
    // b, a, b start as 0, 1, 2, sort to 1, 0, 2 and end as 1, 2.
    for (qsizetype i = order.size() - 1; i > 0; --i) {
        if (sameName(order.at(i - 1), order.at(i)))
            order.remove(i - 1);
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        // Keys arrive ascending, so the end is the right hint for each insert.
        for (int c : std::as_const(order))
            row.insert(row.cend(), names.at(c), columnValue(stmt, c));
        rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("Query failed"), rc);
    return rows;
}

void SqliteConnection::forEachRow(const QString& sql, const QVariantList& args,
                                  const std::function<void(const StatementRow&)>& visit) {
    const Use statement = use(sql);
    sqlite3_stmt* stmt = statement.get();
    bind(stmt, args);
    const int columns = sqlite3_column_count(stmt);
    QList<QByteArray> names;
    names.reserve(columns);
    for (int c = 0; c < columns; ++c)
        names << QByteArray(sqlite3_column_name(stmt, c));
    // One object serves all rows, so a name looked up in the first row is remembered for the rest.
    // It refers to `names` and the statement, so `visit` must not keep it.
    const StatementRow row(stmt, names);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        visit(row);
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("Query failed"), rc);
}

// Remembers results by address, including -1 for a missing name. A reused buffer with new text in
// it would get the old column, hence the need for literals.
int StatementRow::column(const char* name) const {
    for (const auto& [known, column] : m_found) {
        if (known == name)
            return column;
    }
    // Of two columns with one name the later one counts, as in a Row.
    int found = -1;
    for (qsizetype c = m_names.size() - 1; c >= 0 && found < 0; --c) {
        if (m_names.at(c) == name)
            found = int(c);
    }
    m_found.append({name, found});
    return found;
}

QVariant StatementRow::value(const char* name) const {
    const int c = column(name);
    return c < 0 ? QVariant() : columnValue(m_stmt, c);
}

QByteArrayView StatementRow::utf8(const char* name) const {
    const int c = column(name);
    if (c < 0 || sqlite3_column_type(m_stmt, c) != SQLITE_TEXT)
        return {};
    // Points into SQLite's own buffer without copying; an empty text gives an empty view.
    return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c)),
                          sqlite3_column_bytes(m_stmt, c));
}

int SqliteConnection::write(const QString& sql, const QVariantList& args) {
    const Use statement = use(sql);
    sqlite3_stmt* stmt = statement.get();
    bind(stmt, args);
    int rc;
    // Steps to the end, since a statement may return rows, as with RETURNING; these are dropped.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("Statement failed"), rc);
    // Counts the latest INSERT, UPDATE or DELETE, without rows changed by triggers. Another kind
    // of statement leaves the earlier count standing.
    return sqlite3_changes(m_db);
}

bool SqliteConnection::inTransaction() const {
    // Autocommit is off between BEGIN and the end of the transaction, also when SQLite itself
    // rolls back after an error.
    return sqlite3_get_autocommit(m_db) == 0;
}

qint64 SqliteConnection::lastInsertId() const {
    // An insert that fails or is skipped by ON CONFLICT DO NOTHING leaves the earlier id here.
    return sqlite3_last_insert_rowid(m_db);
}

void SqliteConnection::transaction(const std::function<void()>& work, Begin begin) {
    // Stands outside the try: SQLite refuses a BEGIN inside a transaction, and that failure must
    // not roll back the outer one from here. Calls therefore cannot be nested.
    execute(begin == Begin::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                      : QStringLiteral("BEGIN DEFERRED"));
    try {
        work();
        // Inside the try because a COMMIT can fail, for example on a lock, and leave the
        // transaction open.
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        // SQLite may have ended the transaction already. The rollback's own result is ignored so
        // that the first error is the one passed on.
        if (inTransaction())
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}
