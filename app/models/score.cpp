/*
 * Converts scores between the service's JSON, stored rows and Score, and writes them to a track's
 * scores table. fromJson throws on required values that are missing, while localFromJson lets
 * missing columns fall back to zero or empty. localToJson builds the row, whose columns depend on
 * the track's shape, and both write paths strip the service-only fields from it before it reaches
 * the database. storeAll lets exceptions through; insertAll wraps it and turns them into a logged
 * false.
 */
#include "models/score.h"

#include "helpers/database/database_helper.h"
#include "helpers/json/service_json.h"
#include "helpers/logging.h"
#include "models/sid_writes.h"
#include "models/stored_fields.h"

#include <cmath>

namespace {

constexpr const char* kRecord = "Score";

// "Score - insert"; the other tracks' records are ScoreWAEC and ScorePUTME.
QString logName(const Track& track, const char* operation) {
    const QString record = track.name == QLatin1String("utme")
                               ? QStringLiteral("Score")
                               : QStringLiteral("Score") + track.name.toUpper();
    return QStringLiteral("%1 - %2").arg(record, QLatin1String(operation));
}

// The service sends a time stamp as an object with the text in `Time`.
QString timeStamp(const QJsonObject& json, const QString& key) {
    const QJsonValue value = json.value(key);
    if (value.isObject())
        return ServiceJson::textOrEmpty(value.toObject(), QStringLiteral("Time"), kRecord);
    return ServiceJson::textOrEmpty(json, key, kRecord);
}

// Absent and null both give an empty object, so the optional reads made on it simply find nothing.
// Another type, such as a text, throws.
QJsonObject objectOrEmpty(const QJsonObject& json, const QString& key) {
    const QJsonValue value = json.value(key);
    if (!value.isObject() && !value.isNull() && !value.isUndefined())
        throw DecodeError(QStringLiteral("Score: \"%1\" is not an object").arg(key).toStdString());
    return value.toObject();
}

// Works on its own copy of the row. Without this step the database helpers would be handed `type`
// and `topic` as columns to write.
Row withoutServiceOnlyFields(Row row) {
    row.remove(QStringLiteral("type"));
    row.remove(QStringLiteral("topic"));
    return row;
}

} // namespace

void Score::setInstitution(qint64 id, const QString& shortName) {
    m_institutionId = id;
    m_institutionShortName = shortName;
}

void Score::setTimeStamps(const QString& createdAt, const QString& updatedAt) {
    m_createdAt = createdAt;
    m_updatedAt = updatedAt;
}

Score Score::fromJson(const QJsonObject& json) {
    Score score;
    score.m_id = ServiceJson::requiredInteger(json, QStringLiteral("id"), kRecord);
    score.m_userId = ServiceJson::optionalInteger(objectOrEmpty(json, QStringLiteral("user")),
                                                  QStringLiteral("id"), kRecord);
    score.m_scoreId = ServiceJson::requiredText(json, QStringLiteral("score_id"), kRecord);
    score.m_type = ServiceJson::textOrEmpty(json, QStringLiteral("type"), kRecord);
    score.m_topic = ServiceJson::textOrEmpty(json, QStringLiteral("topic"), kRecord);
    const QJsonValue subject = json.value(QStringLiteral("subject"));
    // Checked here and not through objectOrEmpty, which would let a missing subject pass as an
    // empty one.
    if (!subject.isObject())
        throw DecodeError("Score: \"subject\" is missing or not an object");
    score.m_subject = Subject::fromJson(subject.toObject());
    score.m_score = int(ServiceJson::requiredInteger(json, QStringLiteral("score"), kRecord));
    // Year and institution are read whatever the track; the one that was not sent stays 0.
    score.m_year =
        int(ServiceJson::optionalInteger(json, QStringLiteral("year"), kRecord).value_or(0));
    const QJsonObject institution = objectOrEmpty(json, QStringLiteral("institution"));
    score.m_institutionId =
        ServiceJson::optionalInteger(institution, QStringLiteral("id"), kRecord).value_or(0);
    score.m_institutionShortName =
        ServiceJson::textOrEmpty(institution, QStringLiteral("short_name"), kRecord);
    score.m_createdAt = timeStamp(json, QStringLiteral("created_at"));
    score.m_updatedAt = timeStamp(json, QStringLiteral("updated_at"));
    return score;
}

Score Score::localFromJson(const Row& row) {
    using StoredFields::orEmpty;
    Score score;
    score.m_id = row.value(QStringLiteral("sid")).toLongLong();
    const Row user = row.value(QStringLiteral("user")).toMap();
    // A nested `user` map wins over the plain `user_id` column, and its id is under `sid`.
    const QVariant userId =
        user.isEmpty() ? row.value(QStringLiteral("user_id")) : user.value(QStringLiteral("sid"));
    // toLongLong would turn NULL into 0, so without this test a score without an owner would seem
    // to belong to user 0.
    if (!userId.isNull())
        score.m_userId = userId.toLongLong();
    score.m_scoreId = row.value(QStringLiteral("score_id")).toString();
    score.m_type = orEmpty(row.value(QStringLiteral("type")).toString());
    score.m_topic = orEmpty(row.value(QStringLiteral("topic")).toString());
    const Row subject = row.value(QStringLiteral("subject")).toMap();
    // Without a nested map just the subject's id is known, and its name is left empty.
    score.m_subject = subject.isEmpty()
                          ? Subject(row.value(QStringLiteral("subject_id")).toLongLong(), QString())
                          : Subject::localFromJson(subject);
    // lround takes halves away from zero: a stored 66.5 becomes 67 and 66.4 becomes 66. A NULL
    // score reads as 0.
    score.m_score = int(std::lround(row.value(QStringLiteral("score")).toDouble()));
    score.m_year = row.value(QStringLiteral("year")).toInt();
    score.m_institutionId = row.value(QStringLiteral("institution_id")).toLongLong();
    score.m_institutionShortName =
        orEmpty(row.value(QStringLiteral("institution_short_name")).toString());
    score.m_createdAt = orEmpty(row.value(QStringLiteral("created_at")).toString());
    score.m_updatedAt = orEmpty(row.value(QStringLiteral("updated_at")).toString());
    return score;
}

Row Score::localToJson(const Track& track) const {
    // An unset owner is written as a null value, which localFromJson reads back as unset.
    Row row{{QStringLiteral("sid"), m_id},
            {QStringLiteral("user_id"), m_userId ? QVariant(*m_userId) : QVariant()},
            {QStringLiteral("score_id"), m_scoreId},
            {QStringLiteral("type"), m_type},
            {QStringLiteral("topic"), m_topic},
            {QStringLiteral("subject_id"), m_subject.id()},
            {QStringLiteral("score"), m_score},
            {QStringLiteral("created_at"), m_createdAt},
            {QStringLiteral("updated_at"), m_updatedAt}};
    // Grouped tracks get the institution columns and no year, the others the reverse. The field
    // left out is not kept by a round trip through the table: localFromJson gives it back as 0 or
    // empty.
    if (track.questionShape == Track::Shape::Grouped) {
        row.insert(QStringLiteral("institution_id"), m_institutionId);
        row.insert(QStringLiteral("institution_short_name"), m_institutionShortName);
    } else {
        row.insert(QStringLiteral("year"), m_year);
    }
    return row;
}

qint64 Score::getLastSid(const Track& track) {
    const Rows rows = DBHelper::rawQuery(
        QStringLiteral("SELECT MAX(sid) as maxSid FROM %1").arg(track.scoresTable));
    // MAX over an empty table still yields one row, holding NULL, which toLongLong turns into 0.
    // The isEmpty test guards first(), which must not be called on an empty list.
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("maxSid")).toLongLong();
}

// Returns what updateOrCreate answers; an exception is logged and becomes -1, so callers have to
// test the result.
qint64 Score::insert(const Track& track, const Score& score) {
    try {
        return DBHelper::updateOrCreate(
            track.scoresTable, withoutServiceOnlyFields(score.localToJson(track)), score.id());
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logName(track, "insert"));
        return -1;
    }
}

// All rows are built before the single upsert call, so nothing is written while scores are still
// being converted. Exceptions pass through to the caller.
void Score::storeAll(const Track& track, const QList<Score>& scores) {
    Rows rows;
    rows.reserve(scores.size());
    for (const Score& score : scores)
        rows << withoutServiceOnlyFields(score.localToJson(track));
    SidWrites::upsert(track.scoresTable, rows);
}

bool Score::insertAll(const Track& track, const QList<Score>& scores) {
    try {
        storeAll(track, scores);
        return true;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logName(track, "insertAll"));
        return false;
    }
}
