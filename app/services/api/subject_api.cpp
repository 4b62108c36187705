#include "services/api/subject_api.h"

#include "services/api/record_list.h"
#include "services/network/service_client.h"

namespace {

QCoro::Task<QList<Subject>> fetchSubjects(QString path, QString token, QString failure) {
    const ServiceReply reply =
        co_await ServiceClient::get(path, HeaderSet::AuthenticatedJson, token);
    co_return recordList<Subject>(ServiceClient::expect(reply, 200, failure));
}

} // namespace

QCoro::Task<QList<Subject>> SubjectApi::getAll(QString token) {
    return fetchSubjects(QStringLiteral("/api/subjects"), std::move(token),
                         QStringLiteral("Failed to load subjects"));
}

QCoro::Task<QList<Subject>> SubjectApi::getByQuestionType(QString type, QString token) {
    return fetchSubjects(
        QStringLiteral("/api/%1/subjects/questions").arg(ServiceClient::segment(type)),
        std::move(token), QStringLiteral("Failed to load subjects"));
}

QCoro::Task<QList<Subject>> SubjectApi::getByFacultyGroupId(qint64 groupId, QString token) {
    return fetchSubjects(QStringLiteral("/api/putme/subjects/questions/%1").arg(groupId),
                         std::move(token), QStringLiteral("Failed to load putme subjects"));
}
