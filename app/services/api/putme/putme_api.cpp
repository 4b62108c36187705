/*
 * Maps each post-UTME lookup to a path and a failure text, then leaves the request, status check
 * and decoding to fetchRecords. The functions are not coroutines themselves; they return its task
 * directly.
 */
#include "services/api/putme/putme_api.h"

#include "services/api/record_list.h"
#include "services/network/service_client.h"

// The path takes group, then subject, then year: group 3, subject 12, year 2019 gives
// /api/putme/questions/3/12/2019. The false keeps the service's answer out of the failure message.
QCoro::Task<QList<QuestionPUTME>>
QuestionPUTMEApi::getQuestionsBySubjectAndYearAndFacultyGroupId(qint64 groupId, qint64 subjectId,
                                                                int year, QString token) {
    // The service's fixed failure text is shared with the UTME fetch.
    return fetchRecords<QuestionPUTME>(
        QStringLiteral("/api/putme/questions/%1/%2/%3").arg(groupId).arg(subjectId).arg(year),
        std::move(token), QStringLiteral("Failed to load utme questions"), false,
        AnswerLimit::Bank);
}

// Uses the default Record limit, where the question fetch asks for Bank.
QCoro::Task<QList<InstitutionPUTME>> InstitutionPUTMEApi::getAll(QString token) {
    return fetchRecords<InstitutionPUTME>(QStringLiteral("/api/putme/institutions"),
                                          std::move(token),
                                          QStringLiteral("Failed to load putme institutions"));
}

QCoro::Task<QList<FacultyPUTME>> FacultyPUTMEApi::getByInstitutionId(qint64 institutionId,
                                                                     QString token) {
    return fetchRecords<FacultyPUTME>(QStringLiteral("/api/putme/faculties/%1").arg(institutionId),
                                      std::move(token),
                                      QStringLiteral("Failed to load Institution faculties"));
}
