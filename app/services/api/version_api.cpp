/*
 * Loads the version list from the service and decodes it item by item.
 */
#include "services/api/version_api.h"

#include "helpers/json/service_json.h"
#include "services/network/service_client.h"

#include <QJsonArray>

QCoro::Task<QList<Version>> VersionApi::getAll(QString token) {
    const ServiceReply reply = co_await ServiceClient::get(QStringLiteral("/api/versions"),
                                                           HeaderSet::AuthenticatedJson, token);
    const QJsonValue answer = ServiceClient::expect(
        reply, 200, QStringLiteral("Failed to load versions - ") + reply.bodyText());
    if (!answer.isArray())
        throw DecodeError("VersionApi: the answer is not a list");
    QList<Version> versions;
    // Nothing is caught here: if Version::fromJson throws for one item, the whole list is lost. An
    // item that is not an object reaches it as an empty one.
    for (const QJsonValue& item : answer.toArray())
        versions << Version::fromJson(item.toObject());
    co_return versions;
}
