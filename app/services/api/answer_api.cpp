/*
 * Posts a session's answers and reads stored ones back, for whichever track is passed in.
 * Submission builds the JSON and decodes the reply itself; reading back only assembles a path and
 * failure text, and fetchRecords does the request, status check and decoding.
 */
#include "services/api/answer_api.h"

#include "services/api/record_list.h"

#include <QJsonArray>
#include <QJsonDocument>

QCoro::Task<QList<Score>> AnswerApi::insert(const Track& track, QList<Answer> answers,
                                            QString token) {
    // With no answers this stays an empty array, which is still posted.
    QJsonArray body;
    for (const Answer& answer : answers)
        body.append(answer.toJson());
    const ServiceReply reply =
        co_await ServiceClient::post(track.servicePrefix + QStringLiteral("/answers"),
                                     HeaderSet::AuthenticatedJson, token, QJsonDocument(body));
    co_return recordList<Score>(
        ServiceClient::expect(reply, 200, QStringLiteral("Failed to add answer")));
}

QCoro::Task<QList<Answer>> AnswerApi::getByScoreId(const Track& track, QString scoreId,
                                                   qint64 subjectId, QString token) {
    // Concatenated, not arg(): a score id is outside text and may hold "%1".
    return fetchRecords<Answer>(
        track.answersReviewPrefix + QLatin1Char('/') + ServiceClient::segment(scoreId) +
            QLatin1Char('/') + QString::number(subjectId),
        std::move(token), QStringLiteral("Failed to load %1_user_answer").arg(track.name));
}
