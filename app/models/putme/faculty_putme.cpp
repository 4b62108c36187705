#include "models/putme/faculty_putme.h"

#include "models/record_json.h"

namespace {
constexpr const char* kRecord = "FacultyPUTME";
}

FacultyPUTME FacultyPUTME::fromJson(const QJsonObject& json) {
    FacultyPUTME faculty;
    faculty.m_id = RecordJson::integer(json, QStringLiteral("id"), kRecord).value_or(0);
    faculty.m_name = RecordJson::text(json, QStringLiteral("name"), kRecord);
    faculty.m_facultyGroupId =
        RecordJson::requiredInteger(json, QStringLiteral("faculty_group_id"), kRecord);
    faculty.m_createdAt = RecordJson::text(json, QStringLiteral("created_at"), kRecord);
    RecordJson::integer(json, QStringLiteral("institution_id"), kRecord);
    RecordJson::nullableText(json, QStringLiteral("updated_at"), kRecord);
    return faculty;
}

QJsonObject FacultyPUTME::toJson() const {
    return {{QStringLiteral("id"), m_id},
            {QStringLiteral("name"), m_name},
            {QStringLiteral("faculty_group_id"), m_facultyGroupId},
            {QStringLiteral("created_at"), m_createdAt}};
}
