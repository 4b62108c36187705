#include "services/api/question_api.h"

#include "services/api/record_list.h"

QCoro::Task<QList<Question>> QuestionApi::getBySubjectId(const Track& track, qint64 subjectId,
                                                         QString token) {
    return fetchRecords<Question>(
        track.servicePrefix + QStringLiteral("/questions/subject/%1").arg(subjectId),
        std::move(token), QStringLiteral("Failed to load %1_question").arg(track.name),
        track.failureCarriesBody, AnswerLimit::Bank);
}

QCoro::Task<QList<Question>> QuestionApi::getQuestionsBySubjectAndYear(const Track& track,
                                                                       qint64 subjectId, int year,
                                                                       QString token) {
    return fetchRecords<Question>(
        track.servicePrefix + QStringLiteral("/questions/%1/%2").arg(subjectId).arg(year),
        std::move(token), QStringLiteral("Failed to load %1 questions").arg(track.name),
        track.failureCarriesBody, AnswerLimit::Bank);
}

QCoro::Task<QList<Question>> QuestionApi::getTheoryQuestionsBySubjectID(qint64 subjectId,
                                                                        QString token) {
    return fetchRecords<Question>(
        QStringLiteral("/api/waec/questions/theory/%1").arg(subjectId), std::move(token),
        QStringLiteral("Failed to load waec theory questions"), true, AnswerLimit::Bank);
}

QCoro::Task<QList<Question>>
QuestionApi::getTheoryQuestionsBySubjectAndYear(qint64 subjectId, int year, QString token) {
    return fetchRecords<Question>(
        QStringLiteral("/api/waec/questions/theory/%1/%2").arg(subjectId).arg(year),
        std::move(token), QStringLiteral("Failed to load waec theory questions"), true,
        AnswerLimit::Bank);
}
