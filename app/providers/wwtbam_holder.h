#pragma once

#include "models/challenge_track.h"
#include "models/question.h"
#include "models/wwtbam.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

// The challenge game's state of one track: the questions of the game being played and the
// leaderboard caches. `WWTBAMProvider` (UTME) and `WAECWWTBAMProvider` are this holder with
// their track. Every operation takes the stored token; failures are logged under
// "<holder> - <operation>" and give the neutral value, leaving the state as it was.
class WWTBAMHolder : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString track READ trackName CONSTANT)
    Q_PROPERTY(QVariant questions READ questionList NOTIFY questionsChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY questionsChanged)
    Q_PROPERTY(int currentMonthPoints READ currentMonthPoints NOTIFY pointsChanged)
    Q_PROPERTY(int lastMonthPoints READ lastMonthPoints NOTIFY pointsChanged)
    Q_PROPERTY(QVariant currentMonthRank READ rankList NOTIFY rankingChanged)
    Q_PROPERTY(QVariant lastMonthWinners READ winnerList NOTIFY rankingChanged)

public:
    const ChallengeTrack& track() const { return m_track; }
    QString trackName() const { return m_track.name; }

    const QList<Question>& questions() const { return m_questions; }
    int questionCount() const { return int(m_questions.size()); }
    int currentMonthPoints() const { return m_currentMonthPoints; }
    int lastMonthPoints() const { return m_lastMonthPoints; }
    const QList<WWTBAM>& currentMonthRank() const { return m_currentMonthRank; }
    const QList<WWTBAM>& lastMonthWinners() const { return m_lastMonthWinners; }

    // Replaces the game's questions with the service's and tells listeners; on a failure the
    // questions stay and nobody is told.
    QCoro::Task<> getQuestionsTask();
    Q_INVOKABLE QCoro::QmlTask getQuestions();
    Q_INVOKABLE void clearFetchedChallenge();

    // Sends one answer's points (1 or -1); the service's status, false on any failure.
    QCoro::Task<bool> addPointsTask(int points);
    // Moves the current month's points without asking the service.
    Q_INVOKABLE void addPointsLocally(int points);

    // Cached once positive (1 or more); otherwise asked again, 0 on a failure. Not asked while
    // points are being sent, and a total that arrives after an answer moved the points locally
    // is not taken: both would be older than what the badge shows.
    QCoro::Task<int> getCurrentMonthUserPointsTask();
    Q_INVOKABLE QCoro::QmlTask getCurrentMonthUserPoints();
    QCoro::Task<int> getLastMonthUserPointsTask();
    Q_INVOKABLE QCoro::QmlTask getLastMonthUserPoints();
    // Fetched while the cache is empty; the cache otherwise.
    QCoro::Task<QList<WWTBAM>> getCurrentMonthRankTask();
    Q_INVOKABLE QCoro::QmlTask getCurrentMonthRank();
    QCoro::Task<QList<WWTBAM>> getLastMonthWinnersTask();
    Q_INVOKABLE QCoro::QmlTask getLastMonthWinners();

signals:
    void questionsChanged();
    void pointsChanged();
    void rankingChanged();

protected:
    WWTBAMHolder(const ChallengeTrack& track, QObject* parent);

private:
    QString logName(const char* operation) const;
    QVariant questionList() const;
    QVariant rankList() const;
    QVariant winnerList() const;

    const ChallengeTrack& m_track;
    QList<Question> m_questions;
    QList<WWTBAM> m_currentMonthRank;
    QList<WWTBAM> m_lastMonthWinners;
    int m_lastMonthPoints = 0;
    int m_currentMonthPoints = 0;
    int m_localMoves = 0;
    int m_pointsSending = 0;
};

// The root's holder of the game "utme" or "waec"; nullptr for anything else.
WWTBAMHolder* challengeHolder(const QString& track);
