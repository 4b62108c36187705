/*
 * Converts a faculty between its service JSON and the in-memory record. Both directions use the
 * same four keys, and the local store has no part in it.
 */
#include "models/putme/faculty_putme.h"

#include "helpers/json/service_json.h"

namespace {
constexpr const char* kRecord = "FacultyPUTME";
}

FacultyPUTME FacultyPUTME::fromJson(const QJsonObject& json) {
    FacultyPUTME faculty;
    faculty.m_id = ServiceJson::optionalInteger(json, QStringLiteral("id"), kRecord).value_or(0);
    faculty.m_name = ServiceJson::textOrEmpty(json, QStringLiteral("name"), kRecord);
    // The only value that must be present: without it the read throws, while a missing id simply
    // becomes 0.
    faculty.m_facultyGroupId =
        ServiceJson::requiredInteger(json, QStringLiteral("faculty_group_id"), kRecord);
    faculty.m_createdAt = ServiceJson::textOrEmpty(json, QStringLiteral("created_at"), kRecord);
    ServiceJson::optionalInteger(json, QStringLiteral("institution_id"), kRecord);
    ServiceJson::optionalText(json, QStringLiteral("updated_at"), kRecord);
    return faculty;
}

// Leaves out institution_id and updated_at, which fromJson accepts as absent.
QJsonObject FacultyPUTME::toJson() const {
    return {{QStringLiteral("id"), m_id},
            {QStringLiteral("name"), m_name},
            {QStringLiteral("faculty_group_id"), m_facultyGroupId},
            {QStringLiteral("created_at"), m_createdAt}};
}
