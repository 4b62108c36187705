/*
 * Builds a ranking entry from one JSON object, strict about its numbers and lenient about its
 * user.
 */
#include "models/wwtbam.h"

#include "helpers/json/service_json.h"

namespace {
constexpr const char* kRecord = "WWTBAM";
}

WWTBAM WWTBAM::fromJson(const QJsonObject& json) {
    WWTBAM entry;
    entry.m_id = ServiceJson::optionalInteger(json, QStringLiteral("id"), kRecord);
    const QJsonValue user = json.value(QStringLiteral("user"));
    // A missing or null user skips this block and leaves the default one that entry was created
    // with.
    if (user.isObject()) {
        try {
            entry.m_user = User::fromJson(user.toObject());
        } catch (const std::exception&) {
            entry.m_user = User();
        }
    }
    entry.m_points = ServiceJson::optionalInteger(json, QStringLiteral("points"), kRecord);
    entry.m_createdAt = ServiceJson::textOrEmpty(json, QStringLiteral("created_at"), kRecord);
    return entry;
}
