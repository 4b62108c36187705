/*
 * Wraps SQLite's C calls in objects that release their handles when destroyed and turn failed
 * opens, prepares, binds and steps into SqlError. A Store holds the one Connection, which hands
 * out Statements. A Statement is used in order: bind its parameters, step it, then read columns of
 * the current row. It keeps the connection's raw handle, so it must not outlive the Connection.
 */
#include "store.h"

#include <sqlite3.h>

namespace {
[[noreturn]] void fail(sqlite3* db, int code) {
    // The handle's message describes its latest call, so this has to run before any other call on
    // that handle.
    throw SqlError(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}
} // namespace

SqlError::SqlError(int code, const std::string& message)
    : std::runtime_error(message), m_code(code) {}

bool SqlError::isConstraint() const {
    // The low byte is the primary result code, so an extended code such as 2067 for UNIQUE (8 *
    // 256 + 19) also counts as 19, SQLITE_CONSTRAINT.
    return (m_code & 0xff) == SQLITE_CONSTRAINT;
}

Statement::Statement(sqlite3* db, std::string_view sql) : m_db(db) {
    // The length is passed because a view need not end in a null character. Only the first
    // statement in the text is compiled.
    const int rc =
        sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc);
}

Statement::~Statement() {
    sqlite3_finalize(m_statement);
}

// Parameter indexes start at 1, while the column indexes of the readers below start at 0.
Statement& Statement::bind(int index, std::int64_t value) {
    if (const int rc = sqlite3_bind_int64(m_statement, index, value); rc != SQLITE_OK)
        fail(m_db, rc);
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be gone before
    // step().
    const int rc = sqlite3_bind_text64(m_statement, index, value.data(), value.size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        fail(m_db, rc);
    return *this;
}

Statement& Statement::bind(int index, const std::optional<std::int64_t>& value) {
    return value ? bind(index, *value) : bindNull(index);
}

Statement& Statement::bind(int index, const std::optional<std::string>& value) {
    return value ? bind(index, std::string_view(*value)) : bindNull(index);
}

Statement& Statement::bindNull(int index) {
    if (const int rc = sqlite3_bind_null(m_statement, index); rc != SQLITE_OK)
        fail(m_db, rc);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(m_db, rc);
}

void Statement::run() {
    // Rows that do turn up are discarded; a failure leaves the loop as an exception from step().
    while (step()) {
    }
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

std::string Statement::text(int column) const {
    // Text is fetched before its size because the fetch may convert the value, and the size must
    // be that of the converted form. NULL comes back as an empty string; optionalText keeps the
    // two apart.
    const auto* bytes = sqlite3_column_text(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
                 : std::string();
}

std::optional<std::int64_t> Statement::optionalInteger(int column) const {
    if (isNull(column))
        return std::nullopt;
    return integer(column);
}

std::optional<std::string> Statement::optionalText(int column) const {
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

Connection::Connection(const std::filesystem::path& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    const int rc = sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // Copied before the close, since the handle owns the message. A throwing constructor never
        // reaches the destructor, hence the explicit close.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        throw SqlError(rc, "cannot open " + file.string() + ": " + message);
    }
    // Waits up to 5 seconds for a lock held by another connection before giving up as busy.
    sqlite3_busy_timeout(m_db, 5000);
    // SQLite keeps this setting per connection, so it has to be made at each open.
    execute("PRAGMA foreign_keys = ON");
    execute("PRAGMA journal_mode = WAL");
}

Connection::~Connection() {
    sqlite3_close(m_db);
}

Statement Connection::prepare(std::string_view sql) {
    return Statement(m_db, sql);
}

void Connection::execute(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // SQLite allocates the message, so it is copied and freed before the throw.
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw SqlError(rc, text);
    }
}

// Like changes(), this reflects the connection's latest write, so read it within the same Store
// access as the statement it belongs to.
std::int64_t Connection::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int Connection::changes() const {
    return sqlite3_changes(m_db);
}

Store::Store(const std::filesystem::path& file) : m_connection(file) {}
