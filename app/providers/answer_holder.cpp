/*
 * Submits answered sessions and loads stored ones for review. A submission reads the user, gets
 * scores from the service when there is a connection, and then hands everything to SessionStore in
 * one call. A review load prefers the local tables and asks the service only when they hold no
 * answers for the subject. Both are coroutines that may outlive the holder, so they touch its
 * members after a suspension only through a QPointer check.
 */
#include "providers/answer_holder.h"

#include "helpers/logging.h"
#include "models/session_store.h"
#include "models/user.h"
#include "providers/qml_results.h"
#include "providers/signed_in.h"
#include "services/api/answer_api.h"
#include "services/network/connection_helper.h"

#include <QPointer>

AnswerHolder::AnswerHolder(const Track& track, QObject* parent) : QObject(parent), m_track(track) {}

QString AnswerHolder::logName(const char* operation) const {
    return QStringLiteral("%1 - %2").arg(QLatin1String(metaObject()->className()),
                                         QLatin1String(operation));
}

QCoro::Task<bool> AnswerHolder::submit(QList<Answer> answers, QStringList subjectKeys,
                                       qint64 institutionId, QString institutionShortName) {
    // Built before the first suspension, because logName needs a living holder and the catch block
    // may run without one.
    const QString failureName = logName("insert");
    if (m_submitting) {
        Log::debug(QStringLiteral("A submission is already running"), failureName);
        co_return false;
    }
    // No suspension lies between the test above and this line, so two calls cannot both get past
    // it.
    m_submitting = true;
    QPointer<AnswerHolder> self(this);
    // This refers to the track itself and not to the member, so it does not depend on the holder
    // after a suspension.
    const Track& track = m_track;
    bool stored = false;
    try {
        const std::optional<User> user = co_await User::getUser();
        // The id is checked here because it is dereferenced for the SessionOwner below.
        if (!user || !user->id())
            throw ServiceError(QStringLiteral("Not signed in"));
        QList<Score> serviceScores;
        // Offline, serviceScores stays empty and the store receives an empty list.
        if (co_await ConnectionHelper::hasConnection()) {
            const QString token = co_await User::getAuthToken();
            serviceScores = co_await AnswerApi::insert(track, answers, requireToken(token));
        }
        // Every write of the session happens here, after the last suspension: nothing else
        // can run a statement in between, and a failure rolls all of it back.
        SessionStore::store(track, answers, subjectKeys,
                            SessionOwner{*user->id(), institutionId, institutionShortName},
                            serviceScores);
        stored = true;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), failureName);
    }
    // Reached after success and after a caught failure alike; otherwise one failed submission
    // would block all later ones.
    if (self)
        m_submitting = false;
    co_return stored;
}

QCoro::Task<std::optional<QList<Answer>>> AnswerHolder::getByScoreIdTask(QString scoreId,
                                                                         qint64 subjectId) {
    QPointer<AnswerHolder> self(this);
    const Track& track = m_track;
    try {
        QList<Answer> answers = Answer::getByScoreAndSubjectId(track, scoreId, subjectId);
        if (!answers.isEmpty()) {
            QList<qint64> ids;
            for (const Answer& answer : std::as_const(answers))
                ids << answer.question().id();
            // One lookup serves the whole list. For questions 7 and 9 it is asked once with both
            // ids, and a question without an entry in the result gets an empty option list.
            const QHash<qint64, QList<Option>> options = Option::getByQuestionIds(track, ids);
            for (Answer& answer : answers)
                answer.setQuestionOptions(options.value(answer.question().id()));
        } else {
            const QString token = co_await User::getAuthToken();
            answers =
                co_await AnswerApi::getByScoreId(track, scoreId, subjectId, requireToken(token));
            // Numbered and stored with no suspension in between, so two loads that overlap
            // never take the same numbers; a load that finds the subject stored meanwhile
            // writes nothing.
            if (!answers.isEmpty())
                SessionStore::storeFetchedReview(track, answers, scoreId, subjectId);
        }
        // A holder that is gone misses the update, but the caller still receives the answers.
        if (self) {
            m_answers = answers;
            emit answersChanged();
        }
        co_return answers;
    } catch (const std::exception&) {
        // The review shows its empty state; nothing is logged for a review load.
        co_return std::nullopt;
    }
}

QCoro::QmlTask AnswerHolder::getByScoreId(const QString& scoreId, qint64 subjectId) {
    return forQml(getByScoreIdTask(scoreId, subjectId));
}

QVariantList AnswerHolder::answerList() const {
    return toQml(m_answers).toList();
}
