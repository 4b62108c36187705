/*
 * Runs the challenge game's calls for questions, points and rankings. Each public method adds an
 * ending to the track's servicePrefix and passes it to one of three helpers: fetchList for record
 * lists, fetchPoints for a bare number, sendPoints for a change of points. The public methods are
 * plain functions, not coroutines, so the track reference is read before they return and the task
 * does not depend on it.
 */
#include "services/api/wwtbam_api.h"

#include "services/api/record_list.h"
#include "services/network/service_client.h"
#include "services/network/service_error.h"

#include <QJsonObject>
#include <cmath>

namespace {

// The service's answer first, then the fixed text, as the points and list calls report it.
QString bodyThen(const ServiceReply& reply, const QString& failure) {
    return reply.bodyText() + QStringLiteral(" - ") + failure;
}

// A bare decimal integer answer.
QCoro::Task<int> fetchPoints(QString path, QString token, QString failure) {
    const ServiceReply reply =
        co_await ServiceClient::get(path, HeaderSet::AuthenticatedJson, token);
    const QJsonValue value = ServiceClient::expect(reply, 200, bodyThen(reply, failure));
    // The NaN default covers values that are not numbers; isDouble turns them away too. 12 passes,
    // 12.5 fails because trunc gives 12, and the 1e9 bound keeps the cast below within a 32-bit
    // int, whose top is 2147483647.
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || std::trunc(number) != number || std::abs(number) > 1e9)
        throw ServiceError(QStringLiteral("Malformed answer from the service: not a whole number"),
                           reply.status);
    co_return int(number);
}

template <class Record>
QCoro::Task<QList<Record>> fetchList(QString path, QString token, QString failure) {
    ServiceReply reply = co_await ServiceClient::get(path, HeaderSet::AuthenticatedJson, token);
    // Built in its own step because the reply is moved on the next line; inside one call the order
    // of evaluating the arguments is not fixed.
    const QString message = bodyThen(reply, failure);
    co_return co_await decodeRecords<Record>(std::move(reply), message);
}

// The body of a points change; built outside the coroutine, where GCC 12 cannot initialise
// a QJsonObject from a list.
QJsonDocument pointsBody(int points) {
    QJsonObject body;
    body.insert(QStringLiteral("points"), points);
    return QJsonDocument(body);
}

// Only an object with status set to true gives true. Another JSON type, a missing key or a
// non-boolean status gives false, not an exception.
bool statusOf(const ServiceReply& reply) {
    const QJsonValue answer =
        ServiceClient::expect(reply, 200, QStringLiteral("Failed to update answer"));
    return answer.toObject().value(QStringLiteral("status")).toBool(false);
}

// Takes the body by value so the coroutine frame owns it while the request is under way.
QCoro::Task<bool> sendPoints(QString path, QString token, QJsonDocument body) {
    const ServiceReply reply =
        co_await ServiceClient::post(path, HeaderSet::AuthenticatedJson, token, body);
    co_return statusOf(reply);
}

} // namespace

QCoro::Task<QList<Question>> WWTBAMApi::getQuestions(const ChallengeTrack& track, QString token) {
    return fetchList<Question>(track.servicePrefix + QStringLiteral("/questions"), std::move(token),
                               QStringLiteral("Failed to load wwtbam questions"));
}

QCoro::Task<bool> WWTBAMApi::addPoints(const ChallengeTrack& track, QString token, int points) {
    return sendPoints(track.servicePrefix + QStringLiteral("/user/add"), std::move(token),
                      pointsBody(points));
}

QCoro::Task<int> WWTBAMApi::getCurrentMonthUserPoints(const ChallengeTrack& track, QString token) {
    return fetchPoints(track.servicePrefix + QStringLiteral("/user/current-month-points"),
                       std::move(token), QStringLiteral("Failed to points"));
}

QCoro::Task<int> WWTBAMApi::getLastMonthUserPoints(const ChallengeTrack& track, QString token) {
    return fetchPoints(track.servicePrefix + QStringLiteral("/user/last-month-points"),
                       std::move(token), QStringLiteral("Failed to load last month points"));
}

QCoro::Task<QList<WWTBAM>> WWTBAMApi::getCurrentMonthRank(const ChallengeTrack& track,
                                                          QString token) {
    return fetchList<WWTBAM>(track.servicePrefix + QStringLiteral("/current-month-rank"),
                             std::move(token), QStringLiteral("Failed to load current rank"));
}

QCoro::Task<QList<WWTBAM>> WWTBAMApi::getLastMonthWinners(const ChallengeTrack& track,
                                                          QString token) {
    return fetchList<WWTBAM>(track.servicePrefix + QStringLiteral("/last-month-winners"),
                             std::move(token), QStringLiteral("Failed to load last month winners"));
}
