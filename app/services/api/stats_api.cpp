/*
 * Asks for the user's statistics with the machine's UTC offset in the query and decodes the answer
 * object.
 */
#include "services/api/stats_api.h"

#include "helpers/clock.h"
#include "services/network/service_client.h"
#include "services/network/service_error.h"

QCoro::Task<Statistics> StatsApi::getStats(const Track& track, QString token) {
    // offsetFromUtc counts seconds and the query takes minutes: UTC+1 gives 3600 / 60 = 60,
    // UTC-3:30 gives -12600 / 60 = -210.
    const int offsetMinutes = Clock::now().toLocalTime().offsetFromUtc() / 60;
    const ServiceReply reply =
        co_await ServiceClient::get(track.servicePrefix + QStringLiteral("/stats/all?utc_offset=") +
                                        QString::number(offsetMinutes),
                                    HeaderSet::AuthenticatedJson, token);
    const QJsonValue answer =
        ServiceClient::expect(reply, 200, QStringLiteral("Failed to load scores"));
    if (!answer.isObject())
        throw ServiceError(QStringLiteral("Failed to load scores"));
    co_return Statistics::fromJson(answer.toObject());
}
