#pragma once

#include "services/network/service_error.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>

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
