/*
 * Fetches score rows for a user and turns failures derived from std::exception into an empty list.
 * The two getters only build a path and a log name; fetchRows sends the request, checks the status
 * and passes the parsed answer to readableRows, which drops bad rows one at a time.
 */
#include "services/api/score_api.h"

#include "helpers/logging.h"
#include "services/network/service_client.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// "/api/scores/recent/user/7/2" for UTME; the other tracks put their name first.
QString recentPath(const Track& track, qint64 userId) {
    const QString prefix =
        track.name == QLatin1String("utme") ? QStringLiteral("/api") : track.servicePrefix;
    return prefix + QStringLiteral("/scores/recent/user/") + QString::number(userId) +
           QStringLiteral("/2");
}

// Path, token and name are taken by value because the coroutine frame must own them across the
// co_await; the callers' temporaries may be gone by then. logBody decides whether the body of a
// non-200 answer is logged: getRecentByUserId asks for it, getAllByUserId does not.
QCoro::Task<QList<Score>> fetchRows(QString path, QString token, QString logName, bool logBody) {
    try {
        const ServiceReply reply =
            co_await ServiceClient::get(path, HeaderSet::AuthenticatedJson, token);
        if (reply.status != 200) {
            if (logBody)
                Log::debug(reply.bodyText(), logName);
            co_return QList<Score>();
        }
        co_return ScoreApi::readableRows(ServiceClient::expect(reply, 200, QString()), logName);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logName);
        co_return QList<Score>();
    }
}

} // namespace

QList<Score> ScoreApi::readableRows(const QJsonValue& answer, const QString& logName) {
    QList<Score> rows;
    if (!answer.isArray()) {
        Log::debug(QStringLiteral("Malformed answer from the service: not a list"), logName);
        return rows;
    }
    for (const QJsonValue& element : answer.toArray()) {
        // The try sits inside the loop, so a bad element costs only itself: [row, 5, row] with
        // both rows readable gives two rows in their old order and one log entry.
        try {
            if (!element.isObject())
                throw std::runtime_error("a score row is not an object");
            rows << Score::fromJson(element.toObject());
        } catch (const std::exception& error) {
            Log::debug(QStringLiteral("Score row left out: ") + QString::fromUtf8(error.what()),
                       logName);
        }
    }
    return rows;
}

QCoro::Task<QList<Score>> ScoreApi::getRecentByUserId(const Track& track, qint64 userId,
                                                      QString token) {
    return fetchRows(recentPath(track, userId), std::move(token),
                     QStringLiteral("ScoreApi - getRecentByUserId"), true);
}

QCoro::Task<QList<Score>> ScoreApi::getAllByUserId(const Track& track, QString token) {
    return fetchRows(track.servicePrefix + QStringLiteral("/scores/user"), std::move(token),
                     QStringLiteral("ScoreApi - getAllByUserId"), false);
}
