/*
 * Posts one error report as JSON.
 */
#include "services/api/logger_api.h"

#include "services/network/service_client.h"

QCoro::Task<> LoggerApi::store(QString token, Logger logger) {
    const ServiceReply reply =
        co_await ServiceClient::send("POST", QStringLiteral("/api/log"),
                                     HeaderSet::AuthenticatedJson, token, logger.toJson().toJson());
    // Called only for the exception it throws; the answer it returns is dropped.
    ServiceClient::expect(reply, 201, reply.bodyText());
}
