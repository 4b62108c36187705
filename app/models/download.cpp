#include "models/download.h"

#include "helpers/database/database_helper.h"

qint64 Download::insert(qint64 subjectId, const QString& examType) {
    return DBHelper::insert(QStringLiteral("downloads"), {{QStringLiteral("subject_id"), subjectId},
                                                          {QStringLiteral("exam_type"), examType},
                                                          {QStringLiteral("ban"), 0}});
}

std::optional<Row> Download::getBySubjectId(const QString& examType, qint64 subjectId) {
    const Rows rows = DBHelper::rawQuery(
        QStringLiteral(
            "SELECT * FROM downloads WHERE exam_type = ? AND subject_id = ? ORDER BY id LIMIT 1"),
        {examType, subjectId});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}
