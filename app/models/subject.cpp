/*
 * Converts subjects between the service's JSON and local rows, and reads and writes them in the
 * local store. The JSON reader throws to its caller, while the store methods catch std::exception,
 * log it and return a fixed value. A caller of getAll therefore can't tell a failed read from an
 * empty table except by the log. Years travel in the JSON form but are not written to the local
 * one.
 */
#include "models/subject.h"

#include "helpers/database/database_helper.h"
#include "helpers/json/service_json.h"
#include "helpers/logging.h"

#include <QJsonArray>

namespace {

constexpr const char* kRecord = "Subject";

// Cuts the local form down to the two stored columns, for insert and insertAll alike. A further
// stored column has to be added here as well as in localToJson, or neither write will carry it.
Row storedColumns(const Subject& subject) {
    const Row row = subject.localToJson();
    return {{QStringLiteral("sid"), row.value(QStringLiteral("sid"))},
            {QStringLiteral("name"), row.value(QStringLiteral("name"))}};
}

void logFailure(const std::exception& error, const char* operation) {
    Log::debug(QString::fromUtf8(error.what()),
               QStringLiteral("Subject - %1").arg(QLatin1String(operation)));
}

} // namespace

Subject Subject::fromJson(const QJsonObject& json) {
    Subject subject;
    subject.m_id = ServiceJson::optionalInteger(json, QStringLiteral("id"), kRecord).value_or(0);
    subject.m_name = ServiceJson::textOrEmpty(json, QStringLiteral("name"), kRecord);
    const QJsonValue years = json.value(QStringLiteral("years"));
    // Missing and null both pass this check; toArray then gives an empty array, the loop does not
    // run and the subject has no years.
    if (!years.isUndefined() && !years.isNull() && !years.isArray())
        throw DecodeError("Subject: \"years\" is not a list");
    for (const QJsonValue& year : years.toArray()) {
        // Checked by hand because toInt does not fail on a wrong type: the string "2019" would
        // quietly become year 0.
        if (!year.isDouble())
            throw DecodeError("Subject: a year is not a number");
        subject.m_years << year.toInt();
    }
    subject.m_score =
        int(ServiceJson::optionalInteger(json, QStringLiteral("score"), kRecord).value_or(0));
    subject.m_createdAt = ServiceJson::textOrEmpty(json, QStringLiteral("created_at"), kRecord);
    subject.m_updatedAt = ServiceJson::textOrEmpty(json, QStringLiteral("updated_at"), kRecord);
    return subject;
}

QJsonObject Subject::toJson() const {
    QJsonArray years;
    for (int year : m_years)
        years.append(year);
    return {{QStringLiteral("id"), m_id},
            {QStringLiteral("name"), m_name},
            {QStringLiteral("years"), years},
            {QStringLiteral("score"), m_score},
            {QStringLiteral("created_at"), m_createdAt},
            {QStringLiteral("updated_at"), m_updatedAt}};
}

// Lenient where fromJson is strict: an absent column turns into 0 or an empty text through
// QVariant and nothing throws. A row holding just sid and name thus gives score 0, no years and
// empty time stamps.
Subject Subject::localFromJson(const Row& row) {
    Subject subject;
    subject.m_id = row.value(QStringLiteral("sid")).toLongLong();
    subject.m_name = row.value(QStringLiteral("name")).toString();
    subject.m_score = row.value(QStringLiteral("score"), 0).toInt();
    for (const QVariant& year : row.value(QStringLiteral("years")).toList())
        subject.m_years << year.toInt();
    subject.m_createdAt = row.value(QStringLiteral("created_at")).toString();
    subject.m_updatedAt = row.value(QStringLiteral("updated_at")).toString();
    return subject;
}

// Years are left out, so a subject taken through this and localFromJson comes back without them.
Row Subject::localToJson() const {
    return {{QStringLiteral("sid"), m_id},
            {QStringLiteral("name"), m_name},
            {QStringLiteral("score"), m_score},
            {QStringLiteral("created_at"), m_createdAt},
            {QStringLiteral("updated_at"), m_updatedAt}};
}

QList<Subject> Subject::getAll() {
    try {
        QList<Subject> subjects;
        // The query names no order, so callers that need one must sort the list themselves.
        for (const Row& row : DBHelper::rawQuery(QStringLiteral("SELECT * FROM subjects")))
            subjects << localFromJson(row);
        return subjects;
    } catch (const std::exception& error) {
        logFailure(error, "getAll");
        return {};
    }
}

qint64 Subject::insert(const Subject& subject) {
    try {
        return DBHelper::neglectOrCreate(storedColumns(subject), subject.id());
    } catch (const std::exception& error) {
        logFailure(error, "insert");
        return -1;
    }
}

bool Subject::insertAll(const QList<Subject>& list) {
    try {
        // All rows are gathered first and handed over in a single batch call. The true below means
        // that nothing threw, not that rows were added: a list whose sids are all stored gives
        // true as well.
        Rows rows;
        rows.reserve(list.size());
        for (const Subject& subject : list)
            rows << storedColumns(subject);
        DBHelper::batchInsert(QStringLiteral("subjects"), rows);
        return true;
    } catch (const std::exception& error) {
        logFailure(error, "insertAll");
        return false;
    }
}
