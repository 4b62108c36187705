/*
 * Loads the notices with one GET and decodes them in the order they arrive.
 */
#include "services/api/info_update_api.h"

#include "helpers/json/service_json.h"
#include "services/network/service_client.h"

#include <QJsonArray>

QCoro::Task<QList<InfoUpdate>> InfoUpdateApi::getInfos(QString token) {
    const ServiceReply reply = co_await ServiceClient::get(QStringLiteral("/api/infos"),
                                                           HeaderSet::AuthenticatedJson, token);
    const QJsonValue answer = ServiceClient::expect(reply, 200, reply.bodyText());
    // A 200 that holds no list raises DecodeError, not ServiceError.
    if (!answer.isArray())
        throw DecodeError("InfoUpdateApi: the answer is not a list");
    QList<InfoUpdate> infos;
    // An exception from one notice fails the whole call; a non-object element reaches fromJson as
    // an empty object.
    for (const QJsonValue& item : answer.toArray())
        infos << InfoUpdate::fromJson(item.toObject());
    co_return infos;
}
