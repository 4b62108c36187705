/*
 * Keeps the question sets chosen for a session in one list, filled either from the local store or
 * from the service. loadSet is a coroutine that reads locally first, asks the service when that
 * gives nothing usable, and passes the result to setFetchQuestions. Replacing, adding or clearing
 * sets emits fetchedQuestionsChanged, on which QML reads fetchedQuestionsList again, while choices
 * and times are written in place without a signal. Set indexes are positions in the current list,
 * so they lose their meaning once it is cleared or replaced.
 */
#include "providers/question_set_holder.h"

#include "helpers/database/database_helper.h"
#include "helpers/logging.h"
#include "models/user.h"
#include "providers/qml_results.h"
#include "providers/signed_in.h"
#include "services/network/connection_helper.h"

#include <QPointer>

QuestionSetHolder::QuestionSetHolder(const Track& track, QObject* parent)
    : QObject(parent), m_track(track) {}

void QuestionSetHolder::setFetchQuestions(const QList<Question>& list, qint64 subjectId, int year) {
    const QString key = QString::number(subjectId);
    // The match is on the subject alone, not the year: with sets for subjects 5 and 9 stored,
    // another year for 5 overwrites index 0 and 9 stays at index 1.
    auto existing = std::find_if(m_fetchedQuestions.begin(), m_fetchedQuestions.end(),
                                 [&key](const FetchedSet& set) { return set.subjectId == key; });
    if (existing != m_fetchedQuestions.end())
        *existing = {key, year, list};
    else
        m_fetchedQuestions.append({key, year, list});
    emit fetchedQuestionsChanged();
}

void QuestionSetHolder::clearFetchedQuestionsSelection() {
    m_fetchedQuestions.clear();
    emit fetchedQuestionsChanged();
}

void QuestionSetHolder::replaceFetchedQuestions(const QList<FetchedSet>& sets) {
    m_fetchedQuestions = sets;
    emit fetchedQuestionsChanged();
}

void QuestionSetHolder::setSelectedOption(int setIndex, int questionIndex, const Option& option) {
    if (setIndex < 0 || setIndex >= m_fetchedQuestions.size())
        return;
    // Must be a reference: QList copies on write, so a change to a copy would not reach the stored
    // set.
    QList<Question>& questions = m_fetchedQuestions[setIndex].questions;
    if (questionIndex < 0 || questionIndex >= questions.size())
        return;
    questions[questionIndex].setSelectedOption(option);
}

void QuestionSetHolder::addTime(int setIndex, int questionIndex, int seconds) {
    if (setIndex < 0 || setIndex >= m_fetchedQuestions.size())
        return;
    QList<Question>& questions = m_fetchedQuestions[setIndex].questions;
    if (questionIndex < 0 || questionIndex >= questions.size())
        return;
    Question& question = questions[questionIndex];
    // Adds to the time so far, an unset time counting as 0: calls with 5 and then 7 seconds leave
    // 12.
    question.setTime(question.time().value_or(0) + seconds);
}

QCoro::Task<int> QuestionSetHolder::loadSet(qint64 subjectId, int year, LocalReader readLocal,
                                            bool withOptions, ServiceFetch fetch, QString logName) {
    // The holder may be destroyed while the coroutine is suspended; the pointer then turns null
    // and is tested before the result is stored.
    QPointer<QuestionSetHolder> self(this);
    const Track& track = m_track;
    try {
        QList<Question> questions;
        DBHelper::readTogether([&] {
            questions = readLocal();
            if (!withOptions)
                return;
            QList<qint64> ids;
            ids.reserve(questions.size());
            for (const Question& question : std::as_const(questions))
                ids << question.id();
            const QHash<qint64, QList<Option>> options = Option::getByQuestionIds(track, ids);
            for (Question& question : questions) {
                question.setOptions(options.value(question.id()));
                // A partly stored set is never served.
                if (question.options().isEmpty()) {
                    questions.clear();
                    // Leaves the lambda only. The emptied list then sends loadSet to the service,
                    // so one question without options among 40 discards all 40.
                    return;
                }
            }
        });
        if (questions.isEmpty()) {
            if (!co_await ConnectionHelper::hasConnection())
                throw ServiceError(QStringLiteral("No connection"));
            // The token is needed only here: a complete local set is served to somebody who
            // signed in offline too, and reading it costs a key look-up.
            const QString token = co_await User::getAuthToken();
            questions = co_await fetch(requireToken(token));
        }
        if (!self)
            co_return 0;
        setFetchQuestions(questions, subjectId, year);
        co_return int(questions.size());
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logName);
        co_return 0;
    }
}

QVariantList QuestionSetHolder::fetchedQuestionsList() const {
    QVariantList sets;
    for (const FetchedSet& set : m_fetchedQuestions) {
        sets << QVariantMap{{QStringLiteral("subject_id"), set.subjectId},
                            {QStringLiteral("year"), set.year},
                            {QStringLiteral("questions"), toQml(set.questions)}};
    }
    return sets;
}
