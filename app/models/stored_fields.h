#pragma once

#include "helpers/database/sqlite_connection.h"
#include "helpers/secrets/stored_text.h"

#include <QString>
#include <QVariant>

// Reading a stored record's columns the same way from a Row (a map) and from a StatementRow
// (a row read in place), so each record has one reading of its stored form.
namespace StoredFields {

inline QVariant field(const Row& row, const char* key) {
    return row.value(QLatin1String(key));
}
inline QVariant field(const StatementRow& row, const char* key) {
    return row.value(key);
}

inline QString orEmpty(const QString& text) {
    return text.isNull() ? QString(QLatin1String("")) : text;
}

// A scrambled column, unscrambled; "" when null. Throws ScrambleError.
inline QString unscrambled(const Row& row, const char* key) {
    const QVariant stored = field(row, key);
    return stored.isNull() ? QString(QLatin1String("")) : StoredText::unscramble(stored.toString());
}
inline QString unscrambled(const StatementRow& row, const char* key) {
    const QByteArrayView stored = row.utf8(key);
    return stored.isNull() ? QString(QLatin1String("")) : StoredText::unscrambleBytes(stored);
}

} // namespace StoredFields
