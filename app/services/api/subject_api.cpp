/*
 * Requests subject lists by building a path for each kind of list and leaving the request and
 * decoding to fetchRecords.
 */
#include "services/api/subject_api.h"

#include "services/api/record_list.h"

QCoro::Task<QList<Subject>> SubjectApi::getAll(QString token) {
    return fetchRecords<Subject>(QStringLiteral("/api/subjects"), std::move(token),
                                 QStringLiteral("Failed to load subjects"));
}

QCoro::Task<QList<Subject>> SubjectApi::getByQuestionType(QString type, QString token) {
    // The type is a string and passes through ServiceClient::segment before it enters the path,
    // unlike the numeric groupId below, which can only add digits and a sign.
    return fetchRecords<Subject>(
        QStringLiteral("/api/%1/subjects/questions").arg(ServiceClient::segment(type)),
        std::move(token), QStringLiteral("Failed to load subjects"));
}

QCoro::Task<QList<Subject>> SubjectApi::getByFacultyGroupId(qint64 groupId, QString token) {
    return fetchRecords<Subject>(QStringLiteral("/api/putme/subjects/questions/%1").arg(groupId),
                                 std::move(token), QStringLiteral("Failed to load putme subjects"));
}
