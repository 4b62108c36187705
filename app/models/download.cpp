/*
 * Adds and finds download markers with plain SQL; the overloads without a connection pass
 * DBHelper's own to those that take one, so both ways run the same statements.
 */
#include "models/download.h"

#include "helpers/database/database_helper.h"

qint64 Download::insert(qint64 subjectId, const QString& examType) {
    return insert(DBHelper::database(), subjectId, examType);
}

std::optional<Row> Download::getBySubjectId(const QString& examType, qint64 subjectId) {
    return getBySubjectId(DBHelper::database(), examType, subjectId);
}

qint64 Download::insert(SqliteConnection& db, qint64 subjectId, const QString& examType) {
    db.write(QStringLiteral("INSERT INTO downloads (exam_type, subject_id, ban) VALUES (?, ?, 0)"),
             {examType, subjectId});
    // Must directly follow the write on the same connection, since another insert there would
    // change the id.
    return db.lastInsertId();
}

std::optional<Row> Download::getBySubjectId(SqliteConnection& db, const QString& examType,
                                            qint64 subjectId) {
    const Rows rows = db.query(
        QStringLiteral(
            "SELECT * FROM downloads WHERE exam_type = ? AND subject_id = ? ORDER BY id LIMIT 1"),
        {examType, subjectId});
    // No marker means that this subject was not recorded for this exam type.
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}
