/*
 * Turns the service's JSON into a version record, writes the record out again as ordered JSON and
 * builds the download link from its address parts. The two JSON forms differ: `query` is read
 * through objectMap but written as one string.
 */
#include "models/version.h"

#include "helpers/json/service_json.h"
#include "helpers/text/https_link.h"

#include <QJsonDocument>

namespace {
constexpr const char* kRecord = "Version";
}

Version Version::fromJson(const QJsonObject& json) {
    using namespace ServiceJson;
    Version version;
    version.m_id = optionalInteger(json, QStringLiteral("id"), kRecord);
    version.m_platform = optionalText(json, QStringLiteral("platform"), kRecord);
    version.m_version = optionalText(json, QStringLiteral("version"), kRecord);
    version.m_url = optionalText(json, QStringLiteral("url"), kRecord);
    version.m_path = optionalText(json, QStringLiteral("path"), kRecord);
    // Tests for the key itself, so an absent `query` gets its own message, while a `query` that is
    // null passes here and is left to objectMap.
    if (!json.contains(QStringLiteral("query")))
        throw DecodeError("Version: query is missing");
    version.m_query = objectMap(json.value(QStringLiteral("query")), kRecord);
    version.m_count = optionalInteger(json, QStringLiteral("count"), kRecord);
    version.m_createdAt = requiredDateTime(json, QStringLiteral("created_at"), kRecord);
    version.m_updatedAt = requiredText(json, QStringLiteral("updated_at"), kRecord);
    return version;
}

namespace {

// An empty optional becomes JSON null, so the key stays in the output, and a stored 0 stays 0.
QJsonValue optionalValue(const std::optional<qint64>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

OrderedJson Version::toJson() const {
    OrderedJson json;
    json.insert(QStringLiteral("id"), optionalValue(m_id));
    json.insert(QStringLiteral("platform"), ServiceJson::textOrNull(m_platform));
    json.insert(QStringLiteral("version"), ServiceJson::textOrNull(m_version));
    json.insert(QStringLiteral("url"), ServiceJson::textOrNull(m_url));
    json.insert(QStringLiteral("path"), ServiceJson::textOrNull(m_path));
    // The map is written as compact JSON inside a string: a query with a = 1 as text becomes the
    // text {"a":"1"}, not a nested object.
    json.insert(
        QStringLiteral("query"),
        QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(m_query)).toJson(QJsonDocument::Compact)));
    json.insert(QStringLiteral("count"), optionalValue(m_count));
    json.insert(QStringLiteral("created_at"), m_createdAt);
    json.insert(QStringLiteral("updated_at"), m_updatedAt);
    return json;
}

QUrl Version::downloadUrl() const {
    return httpsLink(m_url, m_path, m_query);
}
