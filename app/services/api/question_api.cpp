/*
 * Fetches question banks and their download sizes by building a path and failure text for
 * fetchRecords, which does the rest. Objective questions take prefix, name and failure style from
 * the track, while theory questions have fixed WAEC paths. Question fetches ask for the Bank
 * limit; the list of sizes keeps the default.
 */
#include "services/api/question_api.h"

#include "helpers/json/service_json.h"
#include "services/api/record_list.h"

// Each of the four keys is read through requiredInteger; none falls back to the member's default
// of 0.
BankSize BankSize::fromJson(const QJsonObject& json) {
    constexpr const char* kRecord = "BankSize";
    BankSize size;
    size.subjectId = ServiceJson::requiredInteger(json, QStringLiteral("subject_id"), kRecord);
    size.questions = ServiceJson::requiredInteger(json, QStringLiteral("questions"), kRecord);
    size.bytes = ServiceJson::requiredInteger(json, QStringLiteral("bytes"), kRecord);
    size.jsonBytes = ServiceJson::requiredInteger(json, QStringLiteral("json_bytes"), kRecord);
    return size;
}

// `track` is read only while the arguments are built, so the returned task does not refer to it.
// arg() applies to the literal alone and leaves the prefix untouched.
QCoro::Task<QList<Question>> QuestionApi::getBySubjectId(const Track& track, qint64 subjectId,
                                                         QString token, TransferProgress progress) {
    return fetchRecords<Question>(
        track.servicePrefix + QStringLiteral("/questions/subject/%1").arg(subjectId),
        std::move(token), QStringLiteral("Failed to load %1_question").arg(track.name),
        track.failureCarriesBody, AnswerLimit::Bank, std::move(progress));
}

// Each element of the answer becomes a BankSize through the fromJson above.
QCoro::Task<QList<BankSize>> QuestionApi::getBankSizes(const Track& track, QString token) {
    return fetchRecords<BankSize>(track.servicePrefix + QStringLiteral("/questions/sizes"),
                                  std::move(token), QStringLiteral("Failed to load bank sizes"));
}

// Subject 5 and year 2020 give the track's prefix followed by /questions/5/2020.
QCoro::Task<QList<Question>> QuestionApi::getQuestionsBySubjectAndYear(const Track& track,
                                                                       qint64 subjectId, int year,
                                                                       QString token) {
    return fetchRecords<Question>(
        track.servicePrefix + QStringLiteral("/questions/%1/%2").arg(subjectId).arg(year),
        std::move(token), QStringLiteral("Failed to load %1 questions").arg(track.name),
        track.failureCarriesBody, AnswerLimit::Bank);
}

// The true appends the service's answer to the message of a refusal: a 404 with the body "none"
// reads "Failed to load waec theory questions - none".
QCoro::Task<QList<Question>> QuestionApi::getTheoryQuestionsBySubjectID(qint64 subjectId,
                                                                        QString token,
                                                                        TransferProgress progress) {
    return fetchRecords<Question>(QStringLiteral("/api/waec/questions/theory/%1").arg(subjectId),
                                  std::move(token),
                                  QStringLiteral("Failed to load waec theory questions"), true,
                                  AnswerLimit::Bank, std::move(progress));
}

// The same path as the whole theory bank with the year added, and no progress reporting.
QCoro::Task<QList<Question>>
QuestionApi::getTheoryQuestionsBySubjectAndYear(qint64 subjectId, int year, QString token) {
    return fetchRecords<Question>(
        QStringLiteral("/api/waec/questions/theory/%1/%2").arg(subjectId).arg(year),
        std::move(token), QStringLiteral("Failed to load waec theory questions"), true,
        AnswerLimit::Bank);
}
