#pragma once

#include "helpers/json/ordered_json.h"

#include <QJsonObject>
#include <QUrl>
#include <QVariantMap>
#include <optional>

// A published version of the application for one platform.
class Version {
public:
    // Throws DecodeError without `query`, `created_at` or `updated_at`.
    static Version fromJson(const QJsonObject& json);
    OrderedJson toJson() const;

    std::optional<qint64> id() const { return m_id; }
    QString platform() const { return m_platform; }
    QString version() const { return m_version; }
    std::optional<qint64> count() const { return m_count; }
    QString createdAt() const { return m_createdAt; }
    // Newer than the running build when its count is greater.
    bool isNewerThan(int buildCount) const { return m_count && *m_count > buildCount; }
    // https://<url><path>?<query>: the download page.
    QUrl downloadUrl() const;

private:
    std::optional<qint64> m_id;
    QString m_platform;
    QString m_version;
    QString m_url;
    QString m_path;
    QVariantMap m_query;
    std::optional<qint64> m_count;
    QString m_createdAt;
    QString m_updatedAt;
};
