/*
 * Turns each column into one QVariant entry of `row`; a name handed over twice keeps the later
 * value.
 */
#include "helpers/database/local_columns.h"

#include "helpers/secrets/stored_text.h"

void RowColumns::integer(const char* name, qint64 value) {
    row.insert(QLatin1String(name), value);
}

void RowColumns::text(const char* name, const QString& value) {
    // QVariant() is bound as NULL; in Qt 6 one holding a null QString is not itself null and would
    // be bound as "".
    row.insert(QLatin1String(name), value.isNull() ? QVariant() : QVariant(value));
}

void RowColumns::scrambled(const char* name, const QString& plain) {
    row.insert(QLatin1String(name),
               plain.isEmpty() ? QString(QLatin1String("")) : StoredText::scramble(plain));
}
