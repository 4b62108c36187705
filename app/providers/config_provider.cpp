/*
 * Holds one configuration, filled first from the cached row and then from the service. getAll
 * answers whatever is held, even if that is only the cached row, while fetchFromServiceTask goes
 * by m_fromService and so still asks the service later. Both pass a fetched configuration to
 * keepFetched, which holds it and then stores it.
 */
#include "providers/config_provider.h"

#include "helpers/logging.h"
#include "models/user.h"
#include "services/api/config_api.h"
#include "services/network/connection_helper.h"

#include <QPointer>

ConfigProvider::ConfigProvider(QObject* parent) : QObject(parent) {}

void ConfigProvider::hold(const ServerConfig& config) {
    // An equal configuration is dropped, so listeners are not told of a change when the service
    // confirms the cached row.
    if (m_config == config)
        return;
    m_config = config;
    emit changed();
}

QCoro::Task<std::optional<ServerConfig>> ConfigProvider::getAll() {
    // A copy: QCoro's promise moves from any non-const lvalue given to co_return.
    if (m_config)
        co_return std::optional<ServerConfig>(m_config);
    QPointer<ConfigProvider> self(this);
    const QString token = co_await User::getAuthToken();
    if (!self)
        co_return std::nullopt;
    // Held before the network is tried, so a failure further down leaves this row in place.
    if (const auto cached = ServerConfig::getById())
        hold(*cached);
    if (co_await ConnectionHelper::hasConnection()) {
        if (token.isEmpty())
            throw std::runtime_error("nobody is signed in");
        const ServerConfig fetched = co_await ConfigApi::getConfig(token);
        if (!self)
            co_return std::nullopt;
        keepFetched(fetched);
    }
    co_return self ? m_config : std::nullopt;
}

void ConfigProvider::keepFetched(const ServerConfig& fetched) {
    hold(fetched);
    // Set before the write, so a failed write does not lead to another fetch in this run.
    m_fromService = true;
    try {
        update(fetched);
    } catch (const std::exception& error) {
        // The configuration is held and answered; only the offline copy is stale.
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("ConfigProvider - getAll"));
    }
}

QCoro::Task<> ConfigProvider::fetchFromServiceTask() {
    if (m_fromService || m_fetching)
        co_return;
    QPointer<ConfigProvider> self(this);
    m_fetching = true;
    try {
        const QString token = co_await User::getAuthToken();
        // The holder is checked again at the end because it may be destroyed while the connection
        // test is suspended.
        if (self && !token.isEmpty() && co_await ConnectionHelper::hasConnection() && self) {
            const ServerConfig fetched = co_await ConfigApi::getConfig(token);
            if (self)
                keepFetched(fetched);
        }
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("ConfigProvider - getAll"));
    }
    if (self)
        m_fetching = false;
}

int ConfigProvider::update(const ServerConfig& config) {
    const int changed = ServerConfig::update(config);
    // Only a negative result is a failure; 0 is returned to the caller as it is.
    if (changed < 0)
        throw std::runtime_error("the configuration cannot be stored");
    return changed;
}
