/*
 * Runs the shared question provider on the WAEC track and adds theory questions to it. The calls
 * made for QML only wrap a coroutine with forQml or convert a variant list, so the work sits in
 * the typed overloads. A theory set by subject and year goes through the inherited loadSet, while
 * the fetch by subject alone goes straight to the service.
 */
#include "providers/waec/question_waec_provider.h"

#include "helpers/logging.h"
#include "models/user.h"
#include "providers/qml_results.h"
#include "providers/signed_in.h"
#include "services/api/question_api.h"

QuestionWAECProvider::QuestionWAECProvider(QObject* parent)
    : QuestionProvider(Track::waec(), parent) {}

void QuestionWAECProvider::setQuestionMode(bool theory) {
    // Writing the value already held raises no signal, so bindings are not evaluated again for
    // nothing.
    if (theory == m_questionMode)
        return;
    m_questionMode = theory;
    emit questionModeChanged();
}

QCoro::Task<int> QuestionWAECProvider::getQuestionsBySubjectAndYearTask(qint64 subjectId, int year,
                                                                        bool theory) {
    if (!theory)
        return getQuestionsBySubjectAndYearTask(subjectId, year);
    // The first callback reads the local theory questions, the second asks the service with the
    // token it is handed. Both capture by value because this function is not a coroutine: its
    // parameters are gone once the task is returned.
    return loadSet(
        subjectId, year,
        [subjectId, year] { return Question::getTheoryQuestionsBySubjectAndYear(subjectId, year); },
        false,
        [subjectId, year](QString token) {
            return QuestionApi::getTheoryQuestionsBySubjectAndYear(subjectId, year, token);
        },
        logName("getQuestionsBySubjectAndYear"));
}

QCoro::QmlTask QuestionWAECProvider::getQuestionsBySubjectAndYear(qint64 subjectId, int year,
                                                                  bool theory) {
    return forQml(getQuestionsBySubjectAndYearTask(subjectId, year, theory));
}

QCoro::QmlTask QuestionWAECProvider::getTheoryQuestionsBySubjectID(qint64 subjectId) {
    return forQml(getTheoryQuestionsBySubjectIDTask(subjectId));
}

QCoro::Task<QList<Question>>
QuestionWAECProvider::getTheoryQuestionsBySubjectIDTask(qint64 subjectId) {
    // Built before the first co_await, so the handler can log without touching the provider.
    const QString failureName = logName("getTheoryQuestionsBySubjectID");
    try {
        const QString token = co_await User::getAuthToken();
        co_return co_await QuestionApi::getTheoryQuestionsBySubjectID(subjectId,
                                                                      requireToken(token));
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), failureName);
        co_return {};
    }
}

void QuestionWAECProvider::insertAllTheoryQuestions(const QVariantList& list) {
    insertAllTheoryQuestions(fromQml<Question>(list));
}

void QuestionWAECProvider::insertAllTheoryQuestions(const QList<Question>& list) {
    if (!list.isEmpty())
        Question::insertAllTheoryQuestions(list);
}
