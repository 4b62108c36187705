#pragma once

#include "helpers/database/sqlite_connection.h"

#include <QString>
#include <QtGlobal>

// The columns of a record's local row, handed over one by one in a fixed order. A record
// describes its stored form once, through this; a Row (RowColumns) or a prepared insert
// (RowInserter) is built from it. Names are string literals.
class LocalColumns {
public:
    virtual void integer(const char* name, qint64 value) = 0;
    // Stored as given: a null text is a null column.
    virtual void text(const char* name, const QString& value) = 0;
    // Stored scrambled with QUESTION_KEY (StoredText); a null or empty text is stored as "".
    virtual void scrambled(const char* name, const QString& plain) = 0;

protected:
    LocalColumns() = default;
    ~LocalColumns() = default;
    LocalColumns(const LocalColumns&) = default;
    LocalColumns& operator=(const LocalColumns&) = default;
};

// The columns gathered into a Row, texts scrambled as they come.
class RowColumns final : public LocalColumns {
public:
    void integer(const char* name, qint64 value) override;
    void text(const char* name, const QString& value) override;
    void scrambled(const char* name, const QString& plain) override;

    Row row;
};
