#pragma once

#include "helpers/database/sqlite_connection.h"

#include <optional>

// Marker rows of downloaded question banks ("utme" and "waec").
class Download {
public:
    static qint64 insert(qint64 subjectId, const QString& examType);
    // The earliest marker of that bank, so its created_at is the time of the first download.
    static std::optional<Row> getBySubjectId(const QString& examType, qint64 subjectId);

    // The same on a given connection (the bulk writer's).
    static qint64 insert(SqliteConnection& db, qint64 subjectId, const QString& examType);
    static std::optional<Row> getBySubjectId(SqliteConnection& db, const QString& examType,
                                             qint64 subjectId);
};
