#pragma once

#include "services/network/gzip_body.h"
#include "services/network/service_client.h"
#include "services/network/service_error.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <optional>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <variant>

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

// The records of a list answer with 200; ServiceError with `failure` otherwise. A record type
// with a reader of whole list texts (fromJsonList) is read by it first, when it can.
template <class Record>
QList<Record> listAnswer(const ServiceReply& reply, const QString& failure) {
    if constexpr (requires { Record::fromJsonList(QByteArrayView()); }) {
        if (reply.status == 200) {
            if (std::optional<QList<Record>> records = Record::fromJsonList(reply.body))
                return std::move(*records);
        }
    }
    return recordList<Record>(ServiceClient::expect(reply, 200, failure));
}

// Answers from this size on are decoded on a worker thread: a whole bank takes long enough to
// decode that the window would stop drawing meanwhile.
inline constexpr qsizetype kDecodeOnWorkerFrom = 256 * 1024;

template <class Record> using DecodeOutcome = std::variant<QList<Record>, std::exception_ptr>;

// recordList(expect(…)) on a worker thread; its failure travels back as an exception_ptr.
// (A plain function: a lambda capturing a coroutine's parameters is miscompiled by GCC 12.)
// A compressed answer (a whole bank) is inflated there first, within `limit`.
template <class Record>
QFuture<DecodeOutcome<Record>> decodeOnWorker(ServiceReply reply, QString failure,
                                              AnswerLimit limit) {
    return QtConcurrent::run([reply = std::move(reply), failure = std::move(failure), limit] {
        try {
            ServiceReply answer = reply;
            if (GzipBody::isGzip(answer.body)) {
                bool tooLarge = false;
                std::optional<QByteArray> inflated =
                    GzipBody::inflate(answer.body, qint64(limit), &tooLarge);
                if (!inflated)
                    throw ServiceError(tooLarge ? ServiceClient::tooLargeText()
                                                : QStringLiteral("Malformed answer from the "
                                                                 "service: broken compression"));
                answer.body = std::move(*inflated);
            }
            return DecodeOutcome<Record>(listAnswer<Record>(answer, failure));
        } catch (...) {
            return DecodeOutcome<Record>(std::current_exception());
        }
    });
}

// The records of a list answer with 200; ServiceError with `failure` otherwise.
template <class Record>
QCoro::Task<QList<Record>> decodeRecords(ServiceReply reply, QString failure,
                                         AnswerLimit limit = AnswerLimit::Record) {
    // A compressed answer is small on the wire and large once inflated: always on the worker.
    if (reply.body.size() < kDecodeOnWorkerFrom && !GzipBody::isGzip(reply.body))
        co_return listAnswer<Record>(reply, failure);
    DecodeOutcome<Record> outcome =
        co_await decodeOnWorker<Record>(std::move(reply), std::move(failure), limit);
    if (const auto* error = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*error);
    co_return std::move(std::get<QList<Record>>(outcome));
}

// An authenticated GET answered by a list of records with 200. `failure` is the fixed text of
// any other answer; `withBody` appends " - " and the service's answer to it.
template <class Record>
QCoro::Task<QList<Record>>
fetchRecords(QString path, QString token, QString failure, bool withBody = false,
             AnswerLimit limit = AnswerLimit::Record, TransferProgress progress = {}) {
    ServiceReply reply = co_await ServiceClient::get(path, HeaderSet::AuthenticatedJson, token,
                                                     limit, std::move(progress));
    // Only a refusal carries the answer: a whole bank made into text here would hold up the
    // window for as long as that takes.
    if (withBody && reply.status != 200) {
        const std::optional<QByteArray> inflated =
            GzipBody::isGzip(reply.body) ? GzipBody::inflate(reply.body, qint64(limit))
                                         : std::optional<QByteArray>(reply.body);
        failure += QStringLiteral(" - ") + QString::fromUtf8(inflated.value_or(QByteArray()));
    }
    co_return co_await decodeRecords<Record>(std::move(reply), std::move(failure), limit);
}
