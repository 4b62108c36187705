/*
 * Moves institutions between the service's JSON, the in-memory record and the local institutions
 * table. The two outside forms differ in two places: the service's id is the column sid, and type
 * is text in the service form but a number in a row. Reading service JSON lets errors through to
 * the caller, while the two store methods catch them, log them and return a neutral value.
 */
#include "models/putme/institution_putme.h"

#include "helpers/database/database_helper.h"
#include "helpers/json/service_json.h"
#include "helpers/logging.h"

#include <stdexcept>

namespace {
constexpr const char* kRecord = "InstitutionPUTME";
}

InstitutionPUTME InstitutionPUTME::fromJson(const QJsonObject& json) {
    InstitutionPUTME institution;
    institution.m_id =
        ServiceJson::optionalInteger(json, QStringLiteral("id"), kRecord).value_or(0);
    institution.m_name = ServiceJson::textOrEmpty(json, QStringLiteral("name"), kRecord);
    institution.m_shortName = ServiceJson::textOrEmpty(json, QStringLiteral("short_name"), kRecord);
    // Unlike the other values here, type has no default: an answer without it throws.
    institution.m_type = int(ServiceJson::requiredInteger(json, QStringLiteral("type"), kRecord));
    institution.m_createdAt = ServiceJson::textOrEmpty(json, QStringLiteral("created_at"), kRecord);
    institution.m_updatedAt = ServiceJson::textOrEmpty(json, QStringLiteral("updated_at"), kRecord);
    return institution;
}

// Writes type back as decimal text, so 3 goes out as "3" and fromJson reads it as 3 again.
QJsonObject InstitutionPUTME::toJson() const {
    return {{QStringLiteral("id"), m_id},
            {QStringLiteral("name"), m_name},
            {QStringLiteral("short_name"), m_shortName},
            {QStringLiteral("type"), QString::number(m_type)},
            {QStringLiteral("created_at"), m_createdAt},
            {QStringLiteral("updated_at"), m_updatedAt}};
}

InstitutionPUTME InstitutionPUTME::localFromJson(const Row& row) {
    InstitutionPUTME institution;
    institution.m_id = row.value(QStringLiteral("sid")).toLongLong();
    institution.m_name = row.value(QStringLiteral("name")).toString();
    institution.m_shortName = row.value(QStringLiteral("short_name")).toString();
    institution.m_type = row.value(QStringLiteral("type")).toInt();
    // getAll does not select the two dates, so rows from there leave them empty.
    institution.m_createdAt = row.value(QStringLiteral("created_at"), QString()).toString();
    institution.m_updatedAt = row.value(QStringLiteral("updated_at"), QString()).toString();
    return institution;
}

Row InstitutionPUTME::localToJson() const {
    return {{QStringLiteral("sid"), m_id},
            {QStringLiteral("name"), m_name},
            {QStringLiteral("short_name"), m_shortName},
            {QStringLiteral("type"), m_type},
            {QStringLiteral("created_at"), m_createdAt},
            {QStringLiteral("updated_at"), m_updatedAt}};
}

QList<InstitutionPUTME> InstitutionPUTME::getAll() {
    try {
        QList<InstitutionPUTME> institutions;
        // The list is filled inside the try: an error partway gives an empty list, not the rows
        // read so far.
        for (const Row& row : DBHelper::rawQuery(
                 QStringLiteral("SELECT sid, name, type, short_name FROM institutions")))
            institutions << localFromJson(row);
        return institutions;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()),
                   QStringLiteral("Institution - getYearBySubjectId"));
        return {};
    }
}

// Converts the whole list first and hands it over as one batch.
bool InstitutionPUTME::insertAll(const QList<InstitutionPUTME>& list) {
    try {
        Rows rows;
        rows.reserve(list.size());
        for (const InstitutionPUTME& institution : list)
            rows << institution.localToJson();
        // A refused batch is turned into an exception so that it takes the same path as a thrown
        // error: logged once, then false.
        if (!DBHelper::batchUpdateOrCreate(QStringLiteral("institutions"), rows))
            throw std::runtime_error("the institutions were not stored");
        return true;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("Institution - insertAll"));
        return false;
    }
}
