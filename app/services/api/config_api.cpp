/*
 * Fetches the service's configuration with one authenticated GET.
 */
#include "services/api/config_api.h"

#include "services/network/service_client.h"

QCoro::Task<ServerConfig> ConfigApi::getConfig(QString token) {
    const ServiceReply reply = co_await ServiceClient::get(QStringLiteral("/api/configs"),
                                                           HeaderSet::AuthenticatedJson, token);
    // toObject() turns an answer that is not an object into an empty one, so fromJson decides what
    // happens then.
    co_return ServerConfig::fromJson(
        ServiceClient::expect(reply, 200,
                              QStringLiteral("Failed to load configs - ") + reply.bodyText())
            .toObject());
}
