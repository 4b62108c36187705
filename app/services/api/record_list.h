#pragma once

#include "services/network/service_client.h"
#include "services/network/service_error.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <qcoro/qcorotask.h>

// A list answer: a JSON array whose elements each become one record through Record::fromJson.
// Anything else fails like a malformed answer.
template <class Record> QList<Record> recordList(const QJsonValue& answer) {
    if (!answer.isArray())
        throw ServiceError(QStringLiteral("Malformed answer from the service: not a list"));
    QList<Record> records;
    const QJsonArray array = answer.toArray();
    records.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isObject())
            throw ServiceError(QStringLiteral("Malformed answer from the service: not a record"));
        records << Record::fromJson(element.toObject());
    }
    return records;
}

// An authenticated GET answered by a list of records with 200. `failure` is the fixed text of
// any other answer; `withBody` appends " - " and the service's answer to it.
template <class Record>
QCoro::Task<QList<Record>> fetchRecords(QString path, QString token, QString failure,
                                        bool withBody = false) {
    const ServiceReply reply =
        co_await ServiceClient::get(path, HeaderSet::AuthenticatedJson, token);
    if (withBody)
        failure += QStringLiteral(" - ") + reply.bodyText();
    co_return recordList<Record>(ServiceClient::expect(reply, 200, failure));
}
