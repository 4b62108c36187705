/*
 * Loads post-UTME question sets for a faculty group, subject and year. The work is left to the
 * base's loadSet, which is handed two ways to get the set, one from the local store and one from
 * the service with a token.
 */
#include "providers/putme/question_putme_provider.h"

#include "providers/qml_results.h"
#include "services/api/putme/putme_api.h"

QuestionPUTMEProvider::QuestionPUTMEProvider(QObject* parent)
    : QuestionSetHolder(Track::putme(), parent) {}

QCoro::QmlTask
QuestionPUTMEProvider::getQuestionsBySubjectAndYearAndFacultyGroupId(qint64 groupId,
                                                                     qint64 subjectId, int year) {
    return forQml(getQuestionsBySubjectAndYearAndFacultyGroupIdTask(groupId, subjectId, year));
}

QCoro::Task<int> QuestionPUTMEProvider::getQuestionsBySubjectAndYearAndFacultyGroupIdTask(
    qint64 groupId, qint64 subjectId, int year) {
    // This function returns the task without awaiting it, so its parameters can be gone before the
    // load calls the lambdas; they therefore hold their own copies of the three values.
    return loadSet(
        subjectId, year,
        [groupId, subjectId, year] {
            return QuestionPUTME::getQuestionsBySubjectAndYearAndFacultyGroupId(groupId, subjectId,
                                                                                year);
        },
        true,
        [groupId, subjectId, year](QString token) {
            return QuestionPUTMEApi::getQuestionsBySubjectAndYearAndFacultyGroupId(
                groupId, subjectId, year, token);
        },
        QStringLiteral("QuestionPUTMEProvider - getQuestionsBySubjectAndYearAndFacultyGroupId"));
}
