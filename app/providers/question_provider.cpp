/*
 * Serves a track's question bank: a subject's whole bank straight from the service, a year's set
 * through the base's loadSet, and the storing of a downloaded bank with its options. The public
 * constructor fixes the UTME track, while the protected one lets a derived holder run the same
 * code over another track.
 */
#include "providers/question_provider.h"

#include "helpers/logging.h"
#include "models/user.h"
#include "providers/qml_results.h"
#include "providers/signed_in.h"
#include "services/api/question_api.h"

QuestionProvider::QuestionProvider(QObject* parent) : QuestionProvider(Track::utme(), parent) {}

QuestionProvider::QuestionProvider(const Track& track, QObject* parent)
    : QuestionSetHolder(track, parent) {}

// metaObject() is virtual, so a derived holder's failures are logged under its own class name.
QString QuestionProvider::logName(const char* operation) const {
    return QStringLiteral("%1 - %2").arg(QLatin1String(metaObject()->className()),
                                         QLatin1String(operation));
}

QCoro::Task<QList<Question>> QuestionProvider::getBySubjectIdTask(qint64 subjectId) {
    // The track and the log name are taken before the first suspension, so nothing after it
    // touches the holder, which may be gone by then.
    const Track& track = m_track;
    const QString failureName = logName("getBySubjectId");
    try {
        const QString token = co_await User::getAuthToken();
        co_return co_await QuestionApi::getBySubjectId(track, subjectId, requireToken(token));
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), failureName);
        co_return {};
    }
}

QCoro::QmlTask QuestionProvider::getBySubjectId(qint64 subjectId) {
    return forQml(getBySubjectIdTask(subjectId));
}

QCoro::Task<int> QuestionProvider::getQuestionsBySubjectAndYearTask(qint64 subjectId, int year) {
    const Track& track = m_track;
    return loadSet(
        subjectId, year,
        [&track, subjectId, year] {
            return Question::getQuestionsBySubjectAndYear(track, subjectId, year);
        },
        true,
        [&track, subjectId, year](QString token) {
            return QuestionApi::getQuestionsBySubjectAndYear(track, subjectId, year, token);
        },
        logName("getQuestionsBySubjectAndYear"));
}

QCoro::QmlTask QuestionProvider::getQuestionsBySubjectAndYear(qint64 subjectId, int year) {
    return forQml(getQuestionsBySubjectAndYearTask(subjectId, year));
}

void QuestionProvider::insertAllQuestionAndOptions(const QVariantList& list) {
    // The converted list is a QList<Question>, which selects the overload below.
    insertAllQuestionAndOptions(fromQml<Question>(list));
}

void QuestionProvider::insertAllQuestionAndOptions(const QList<Question>& list) {
    if (!list.isEmpty())
        Question::insertAllQuestionAndOptions(m_track, list);
}
