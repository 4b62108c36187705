#include "services/api/question_api.h"

#include "services/api/record_list.h"
#include "services/network/service_client.h"

namespace {

// `failure` is the fixed text; `withBody` appends " - " and the service's answer to it.
QCoro::Task<QList<Question>> fetchQuestions(QString path, QString token, QString failure,
                                            bool withBody) {
    const ServiceReply reply =
        co_await ServiceClient::get(path, HeaderSet::AuthenticatedJson, token);
    if (withBody)
        failure += QStringLiteral(" - ") + reply.bodyText();
    co_return recordList<Question>(ServiceClient::expect(reply, 200, failure));
}

} // namespace

QCoro::Task<QList<Question>> QuestionApi::getBySubjectId(const Track& track, qint64 subjectId,
                                                         QString token) {
    return fetchQuestions(
        track.servicePrefix + QStringLiteral("/questions/subject/%1").arg(subjectId),
        std::move(token), QStringLiteral("Failed to load %1_question").arg(track.name),
        track.failureCarriesBody);
}

QCoro::Task<QList<Question>> QuestionApi::getQuestionsBySubjectAndYear(const Track& track,
                                                                       qint64 subjectId, int year,
                                                                       QString token) {
    return fetchQuestions(
        track.servicePrefix + QStringLiteral("/questions/%1/%2").arg(subjectId).arg(year),
        std::move(token), QStringLiteral("Failed to load %1 questions").arg(track.name),
        track.failureCarriesBody);
}

QCoro::Task<QList<Question>> QuestionApi::getTheoryQuestionsBySubjectID(qint64 subjectId,
                                                                        QString token) {
    return fetchQuestions(QStringLiteral("/api/waec/questions/theory/%1").arg(subjectId),
                          std::move(token), QStringLiteral("Failed to load waec theory questions"),
                          true);
}

QCoro::Task<QList<Question>>
QuestionApi::getTheoryQuestionsBySubjectAndYear(qint64 subjectId, int year, QString token) {
    return fetchQuestions(
        QStringLiteral("/api/waec/questions/theory/%1/%2").arg(subjectId).arg(year),
        std::move(token), QStringLiteral("Failed to load waec theory questions"), true);
}
