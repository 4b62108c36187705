/*
 * The first row is gathered as names and values, and the INSERT is built from those names when
 * insert() first runs. Later rows overwrite the same slots, checked by position, and insert()
 * binds them to the same statement. m_column joins the two halves: next() advances it, and
 * insert() compares it with the column count and sets it back to 0.
 */
#include "helpers/database/row_inserter.h"

#include "helpers/database/database_error.h"

#include <QStringList>
#include <cstring>
#include <sqlite3.h>

RowInserter::RowInserter(SqliteConnection& db, QString table, OnConflict onConflict)
    : m_db(db), m_table(std::move(table)), m_onConflict(onConflict) {}

RowInserter::~RowInserter() {
    // Has to run before the connection closes, since sqlite3_close refuses while a statement is
    // left. A null statement is a no-op.
    sqlite3_finalize(m_stmt);
}

RowInserter::Value& RowInserter::next(const char* name) {
    const std::size_t column = m_column++;
    // Without a statement this is still the first row, so its columns are recorded. The pointer
    // itself is kept, so the name must outlive this object. Later rows compare addresses first;
    // strcmp covers equal names at different addresses.
    if (m_stmt == nullptr) {
        m_names.push_back(name);
        m_values.emplace_back();
    } else if (column >= m_names.size() ||
               (m_names[column] != name && std::strcmp(m_names[column], name) != 0)) {
        throw DatabaseError(QStringLiteral("a row for %1 has other columns than the first (%2)")
                                .arg(m_table, QLatin1String(name)));
    }
    return m_values[column];
}

void RowInserter::integer(const char* name, qint64 value) {
    Value& slot = next(name);
    slot.kind = Value::Kind::Integer;
    slot.integer = value;
}

void RowInserter::text(const char* name, const QString& value) {
    Value& slot = next(name);
    if (value.isNull()) {
        slot.kind = Value::Kind::Null;
        return;
    }
    slot.kind = Value::Kind::Text;
    // At most three bytes per UTF-16 unit; the buffer keeps its capacity for the next row.
    slot.text.resize(value.size() * 3);
    // For "é", one unit, 3 bytes are reserved and 2 written, so the text is cut to end - data = 2.
    char* end = m_utf8.appendToBuffer(slot.text.data(), value);
    slot.text.resize(end - slot.text.constData());
}

void RowInserter::scrambled(const char* name, const QString& plain) {
    Value& slot = next(name);
    slot.kind = Value::Kind::Text;
    if (plain.isEmpty()) {
        slot.text.resize(0);
        return;
    }
    if (!m_scrambler)
        m_scrambler.emplace();
    m_scrambler->hexInto(slot.text, plain, m_plainBytes);
}

void RowInserter::prepare() {
    QStringList columns;
    QStringList marks;
    // Names and marks follow m_names, so mark i + 1 belongs to m_values[i]: sid and name give
    // (sid, name) VALUES (?, ?).
    for (const char* name : m_names) {
        columns << QLatin1String(name);
        marks << QStringLiteral("?");
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
            .arg(m_table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", ")),
                 m_onConflict == OnConflict::KeepStored
                     ? QStringLiteral(" ON CONFLICT(sid) DO NOTHING")
                     : QString());
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(m_db.handle(), utf8.constData(), int(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        m_stmt = nullptr;
        throw DatabaseError(QStringLiteral("Cannot prepare \"%1\": %2")
                                .arg(sql, QString::fromUtf8(sqlite3_errmsg(m_db.handle()))),
                            rc);
    }
}

bool RowInserter::insert() {
    if (m_stmt == nullptr)
        prepare();
    // next() catches surplus and renamed columns; this catches a later row that stopped short,
    // whose last slots still hold the previous row's values.
    if (m_column != m_names.size())
        throw DatabaseError(
            QStringLiteral("a row for %1 has other columns than the first").arg(m_table));
    m_column = 0;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const Value& value = m_values[i];
        const int index = int(i) + 1;
        if (value.kind == Value::Kind::Integer)
            sqlite3_bind_int64(m_stmt, index, value.integer);
        else if (value.kind == Value::Kind::Text)
            // The buffer stays as it is until the statement has run.
            sqlite3_bind_text(m_stmt, index, value.text.constData(), int(value.text.size()),
                              SQLITE_STATIC);
        else
            sqlite3_bind_null(m_stmt, index);
    }
    const int rc = sqlite3_step(m_stmt);
    // SQLite refuses to bind to a statement that was stepped and not reset. The message of a
    // failed step is still there afterwards.
    sqlite3_reset(m_stmt);
    if (rc == SQLITE_DONE)
        return true;
    m_lastError =
        QStringLiteral("Statement failed: ") + QString::fromUtf8(sqlite3_errmsg(m_db.handle()));
    // A broken constraint undoes just this statement, so the caller can go on. After an error such
    // as a full disk SQLite may have rolled back the whole transaction, and further rows would
    // then be committed one by one.
    if (!m_db.inTransaction())
        throw DatabaseError(m_lastError, rc);
    return false;
}
