#pragma once

#include "helpers/database/sqlite_connection.h"

#include <optional>

// Marker rows of downloaded question banks ("utme" and "waec").
class Download {
public:
    static qint64 insert(qint64 subjectId, const QString& examType);
    // The earliest marker of that bank, so its created_at is the time of the first download.
    static std::optional<Row> getBySubjectId(const QString& examType, qint64 subjectId);
};
