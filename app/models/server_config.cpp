/*
 * Keeps the service's configuration map in one cached row of the configs table and turns it into
 * and out of JSON. A configuration decoded by fromJson reaches the row through update, and getById
 * reads it back by way of localFromJson. The row has to exist before update can change it, and
 * insert creates it with a default. The database methods catch exceptions and log them, while
 * fromJson lets a DecodeError through to its caller.
 */
#include "models/server_config.h"

#include "helpers/database/database_helper.h"
#include "helpers/json/service_json.h"
#include "helpers/logging.h"

#include <QJsonDocument>

namespace {

constexpr const char* kRecord = "ServerConfig";

QString configText(const QVariantMap& config) {
    return QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(config)).toJson(QJsonDocument::Compact));
}

} // namespace

ServerConfig::ServerConfig(std::optional<qint64> id, QVariantMap config)
    : m_id(id), m_config(std::move(config)) {}

// Checked before any decoding, so a missing config fails with its own message instead of handing
// an undefined value to objectMap. The date-times are read last, and no partly filled object
// leaves the method if one of them throws.
ServerConfig ServerConfig::fromJson(const QJsonObject& json) {
    using namespace ServiceJson;
    if (!json.contains(QStringLiteral("config")))
        throw DecodeError("ServerConfig: config is missing");
    ServerConfig config(optionalInteger(json, QStringLiteral("id"), kRecord),
                        objectMap(json.value(QStringLiteral("config")), kRecord));
    config.m_createdAt = requiredDateTime(json, QStringLiteral("created_at"), kRecord);
    config.m_updatedAt = requiredDateTime(json, QStringLiteral("updated_at"), kRecord);
    return config;
}

OrderedJson ServerConfig::toJson() const {
    OrderedJson json;
    // Without an id the key is still written, with an explicit JSON null.
    json.insert(QStringLiteral("id"), m_id ? QJsonValue(*m_id) : QJsonValue(QJsonValue::Null));
    json.insert(QStringLiteral("config"), QJsonObject::fromVariantMap(m_config));
    json.insert(QStringLiteral("created_at"), m_createdAt);
    json.insert(QStringLiteral("updated_at"), m_updatedAt);
    return json;
}

// The id comes from the sid column, the service's number, and not from the row's own id, which is
// fixed at 1. Config text that does not parse as a JSON object gives an empty map and no
// exception, and forceUpdate() is then false.
ServerConfig ServerConfig::localFromJson(const Row& row) {
    const QVariant sid = row.value(QStringLiteral("sid"));
    ServerConfig config(sid.isNull() ? std::nullopt : std::optional<qint64>(sid.toLongLong()),
                        QJsonDocument::fromJson(row.value(QStringLiteral("config")).toByteArray())
                            .object()
                            .toVariantMap());
    config.m_createdAt = row.value(QStringLiteral("created_at")).toString();
    config.m_updatedAt = row.value(QStringLiteral("updated_at")).toString();
    return config;
}

void ServerConfig::insert() {
    try {
        // An existing row is left alone, so calling this again cannot replace a cached
        // configuration with the default.
        if (!DBHelper::rawQuery(QStringLiteral("SELECT * FROM configs WHERE id = ?"), {1})
                 .isEmpty())
            return;
        const QVariantMap defaults{{QStringLiteral("force_update"), QStringLiteral("1")}};
        DBHelper::insert(QStringLiteral("configs"),
                         {{QStringLiteral("id"), 1},
                          {QStringLiteral("sid"), 1},
                          {QStringLiteral("config"), configText(defaults)}});
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("ServerConfig - insert"));
    }
}

std::optional<ServerConfig> ServerConfig::getById() {
    try {
        const Rows rows =
            DBHelper::rawQuery(QStringLiteral("SELECT * FROM configs WHERE id = ?"), {1});
        if (rows.isEmpty())
            return std::nullopt;
        return localFromJson(rows.first());
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("Config - getById"));
        return std::nullopt;
    }
}

int ServerConfig::update(const ServerConfig& config) {
    try {
        // The cache is the one row getById reads (id 1). Keying it by the service id instead
        // would stop caching as soon as the service published a configuration under another id.
        const QVariant serviceId = config.m_id ? QVariant(*config.m_id) : QVariant();
        // Only the config text and sid are passed on, not the object's two time stamps. When no
        // row has id 1 the condition matches nothing, so insert() has to have run first.
        return DBHelper::update(QStringLiteral("configs"),
                                {{QStringLiteral("config"), configText(config.m_config)},
                                 {QStringLiteral("sid"), serviceId}},
                                QStringLiteral("id = ?"), {1});
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("Config - update"));
        return -1;
    }
}
