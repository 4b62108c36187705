#pragma once

#include "models/question.h"
#include "models/track.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <qcoro/qcorotask.h>

// The questions of one subject and year, fetched for a session.
struct FetchedSet {
    QString subjectId; // the subject's service id as text
    int year = 0;
    QList<Question> questions;
};

// What the question holders of every track share: the sets fetched for the next session, kept
// in the order the subjects were fetched, and the way one set is loaded.
class QuestionSetHolder : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // One map per subject: {subject_id, year, questions}.
    Q_PROPERTY(
        QVariantList fetchedQuestions READ fetchedQuestionsList NOTIFY fetchedQuestionsChanged)

public:
    const QList<FetchedSet>& fetchedQuestions() const { return m_fetchedQuestions; }
    // The subject's entry becomes [year, list]; an earlier entry of the subject keeps its place.
    void setFetchQuestions(const QList<Question>& list, qint64 subjectId, int year);
    Q_INVOKABLE void clearFetchedQuestionsSelection();
    // All sets at once (a session resumed from its journal).
    void replaceFetchedQuestions(const QList<FetchedSet>& sets);
    const Track& track() const { return m_track; }
    // A session's choice and counted seconds, written into the fetched question itself so that
    // the submission and a new tab page see them. Nothing is announced: the session screen is
    // the one writer and updates what it shows itself. Out-of-range indexes do nothing.
    void setSelectedOption(int setIndex, int questionIndex, const Option& option);
    void addTime(int setIndex, int questionIndex, int seconds);

signals:
    void fetchedQuestionsChanged();

protected:
    QuestionSetHolder(const Track& track, QObject* parent);

    using LocalReader = std::function<QList<Question>()>;
    using ServiceFetch = std::function<QCoro::Task<QList<Question>>(QString token)>;
    // Loads one set for a session: the local set when it is complete (with `withOptions`, every
    // question has stored options, else the whole set is dropped), otherwise the service's set,
    // which is not stored. Answers the number of questions put into fetchedQuestions; 0 after
    // any failure, with fetchedQuestions unchanged.
    QCoro::Task<int> loadSet(qint64 subjectId, int year, LocalReader readLocal, bool withOptions,
                             ServiceFetch fetch, QString logName);

    const Track& m_track;

private:
    QVariantList fetchedQuestionsList() const;

    QList<FetchedSet> m_fetchedQuestions;
};
