#pragma once

#include "helpers/database/sqlite_connection.h"
#include "helpers/json/ordered_json.h"

#include <QJsonObject>
#include <QVariantMap>
#include <optional>

// The service's configuration switches (string keys to string values), cached in the configs
// row so an offline start still has the last ones seen.
class ServerConfig {
public:
    ServerConfig() = default;
    ServerConfig(std::optional<qint64> id, QVariantMap config);

    // `config` arrives as JSON object text; throws DecodeError without it or the date-times.
    static ServerConfig fromJson(const QJsonObject& json);
    // id, config (the map), created_at, updated_at.
    OrderedJson toJson() const;
    static ServerConfig localFromJson(const Row& row);

    std::optional<qint64> id() const { return m_id; }
    QVariantMap config() const { return m_config; }
    // "1" sends the track entries to the download page while a newer version exists.
    bool forceUpdate() const {
        return m_config.value(QStringLiteral("force_update")).toString() == QLatin1String("1");
    }

    bool operator==(const ServerConfig& other) const = default;

    // Inserts the default row ({"force_update": "1"}) when there is none. Failures are logged
    // under "ServerConfig - insert" and otherwise ignored.
    static void insert();
    // The row with id 1, or nullopt (also when reading fails, logged under "Config - getById").
    static std::optional<ServerConfig> getById();
    // Stores `config` with its service id in the cached row; rows changed, or -1 (logged under
    // "Config - update").
    static int update(const ServerConfig& config);

private:
    std::optional<qint64> m_id;
    QVariantMap m_config;
    QString m_createdAt;
    QString m_updatedAt;
};
