#pragma once

#include "main/my_app.h"
#include "models/server_config.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

// The service's configuration: the cached row first, then (online) the service's, which is
// stored for offline starts. Fetched once per run.
class ConfigProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(ConfigProvider)
    Q_PROPERTY(QVariantMap config READ configMap NOTIFY changed)
    Q_PROPERTY(bool forceUpdate READ forceUpdate NOTIFY changed)

public:
    explicit ConfigProvider(QObject* parent);

    const std::optional<ServerConfig>& current() const { return m_config; }
    QVariantMap configMap() const { return m_config ? m_config->config() : QVariantMap(); }
    bool forceUpdate() const { return m_config && m_config->forceUpdate(); }

    // The held configuration. A failure (a missing token while online included) is re-thrown;
    // the cached row, once read, stays held.
    QCoro::Task<std::optional<ServerConfig>> getAll();
    // ServerConfig::update; a failure is re-thrown with its text.
    int update(const ServerConfig& config);
    // Asks the service while its configuration was not fetched in this run: a first start holds
    // only the default row (a forced update) until a token exists, so this runs again whenever
    // the service gives one. Failures are logged; the held configuration stays.
    QCoro::Task<> fetchFromServiceTask();
    bool fetchedFromService() const { return m_fromService; }

signals:
    void changed();

private:
    void hold(const ServerConfig& config);
    void keepFetched(const ServerConfig& fetched);

    std::optional<ServerConfig> m_config;
    bool m_fromService = false;
    bool m_fetching = false;
};
