#pragma once

#include "helpers/database/local_columns.h"
#include "helpers/database/sqlite_connection.h"
#include "helpers/secrets/stored_text.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <optional>
#include <vector>

// Inserts many rows into one table through one prepared statement, each row handed over as
// LocalColumns: every value is bound as it is, texts encoded into buffers kept from row to row,
// so a downloaded bank is stored without a map, a QVariant or an allocation per value. The first
// row fixes the columns; every later row must hand over the same ones in the same order.
class RowInserter final : public LocalColumns {
public:
    // What a row whose sid is already stored does: fail (insert() answers false), or leave the
    // stored row as it is and count as inserted.
    enum class OnConflict { Fail, KeepStored };

    RowInserter(SqliteConnection& db, QString table, OnConflict onConflict);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    void integer(const char* name, qint64 value) override;
    void text(const char* name, const QString& value) override;
    void scrambled(const char* name, const QString& plain) override;

    // Writes the row handed over since the last call. False when the table refuses it (its
    // reason in lastError()) while the transaction goes on; throws DatabaseError when the
    // statement cannot be prepared, or SQLite ended the transaction (or none was open).
    bool insert();
    const QString& lastError() const { return m_lastError; }

private:
    struct Value {
        enum class Kind { Null, Integer, Text } kind = Kind::Null;
        qint64 integer = 0;
        QByteArray text; // kept between rows for its capacity
    };
    Value& next(const char* name);
    void prepare();

    SqliteConnection& m_db;
    QString m_table;
    OnConflict m_onConflict;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<const char*> m_names; // the first row's columns
    std::vector<Value> m_values;
    std::size_t m_column = 0; // the next column of the row being handed over
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    std::optional<StoredText::Scrambler> m_scrambler; // made by the first scrambled text
    QByteArray m_plainBytes;
    QString m_lastError;
};
