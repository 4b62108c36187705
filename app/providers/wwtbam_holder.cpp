#include "providers/wwtbam_holder.h"

#include "helpers/logging.h"
#include "models/user.h"
#include "providers/qml_results.h"
#include "providers/signed_in.h"
#include "providers/wwtbam_provider.h"
#include "services/api/wwtbam_api.h"

#include <QPointer>

WWTBAMHolder::WWTBAMHolder(const ChallengeTrack& track, QObject* parent)
    : QObject(parent), m_track(track) {}

QString WWTBAMHolder::logName(const char* operation) const {
    return QString::fromLatin1(metaObject()->className()) + QStringLiteral(" - ") +
           QString::fromLatin1(operation);
}

QVariant WWTBAMHolder::questionList() const {
    return toQml(m_questions);
}

QVariant WWTBAMHolder::rankList() const {
    return toQml(m_currentMonthRank);
}

QVariant WWTBAMHolder::winnerList() const {
    return toQml(m_lastMonthWinners);
}

QCoro::Task<> WWTBAMHolder::getQuestionsTask() {
    QPointer<WWTBAMHolder> self(this);
    // Taken now: the answers and failures may arrive after the holder is gone.
    const ChallengeTrack& track = m_track; // one of the two static games
    const QString logged = logName("getQuestions");
    try {
        const QString token = co_await User::getAuthToken();
        QList<Question> fetched = co_await WWTBAMApi::getQuestions(track, requireToken(token));
        if (!self)
            co_return;
        m_questions = std::move(fetched);
        emit questionsChanged();
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logged);
    }
}

QCoro::QmlTask WWTBAMHolder::getQuestions() {
    return getQuestionsTask();
}

void WWTBAMHolder::clearFetchedChallenge() {
    m_questions.clear();
}

QCoro::Task<bool> WWTBAMHolder::addPointsTask(int points) {
    QPointer<WWTBAMHolder> self(this);
    // Taken now: the answers and failures may arrive after the holder is gone.
    const ChallengeTrack& track = m_track; // one of the two static games
    const QString logged = logName("addPoints");
    ++m_pointsSending;
    bool status = false;
    try {
        const QString token = co_await User::getAuthToken();
        status = co_await WWTBAMApi::addPoints(track, requireToken(token), points);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logged);
    }
    if (self)
        --m_pointsSending;
    co_return status;
}

void WWTBAMHolder::addPointsLocally(int points) {
    if (points == 0)
        return;
    m_currentMonthPoints += points;
    ++m_localMoves;
    emit pointsChanged();
}

QCoro::Task<int> WWTBAMHolder::getCurrentMonthUserPointsTask() {
    // While an answer's points are on their way the service's total is behind the badge.
    if (m_currentMonthPoints >= 1 || m_pointsSending > 0)
        co_return m_currentMonthPoints;
    QPointer<WWTBAMHolder> self(this);
    // Taken now: the answers and failures may arrive after the holder is gone.
    const ChallengeTrack& track = m_track; // one of the two static games
    const QString logged = logName("getCurrentMonthUserPoints");
    const int moves = m_localMoves;
    try {
        const QString token = co_await User::getAuthToken();
        const int points =
            co_await WWTBAMApi::getCurrentMonthUserPoints(track, requireToken(token));
        // An answer counted here while the total was on its way is newer than the total.
        if (self && m_localMoves == moves && points != m_currentMonthPoints) {
            m_currentMonthPoints = points;
            emit pointsChanged();
        }
        co_return points;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logged);
        co_return 0;
    }
}

QCoro::QmlTask WWTBAMHolder::getCurrentMonthUserPoints() {
    return forQml(getCurrentMonthUserPointsTask());
}

QCoro::Task<int> WWTBAMHolder::getLastMonthUserPointsTask() {
    if (m_lastMonthPoints > 0)
        co_return m_lastMonthPoints;
    QPointer<WWTBAMHolder> self(this);
    // Taken now: the answers and failures may arrive after the holder is gone.
    const ChallengeTrack& track = m_track; // one of the two static games
    const QString logged = logName("getLastMonthUserPoints");
    try {
        const QString token = co_await User::getAuthToken();
        const int points = co_await WWTBAMApi::getLastMonthUserPoints(track, requireToken(token));
        if (self && points != m_lastMonthPoints) {
            m_lastMonthPoints = points;
            emit pointsChanged();
        }
        co_return points;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logged);
        co_return 0;
    }
}

QCoro::QmlTask WWTBAMHolder::getLastMonthUserPoints() {
    return forQml(getLastMonthUserPointsTask());
}

QCoro::Task<QList<WWTBAM>> WWTBAMHolder::getCurrentMonthRankTask() {
    if (!m_currentMonthRank.isEmpty())
        co_return m_currentMonthRank;
    QPointer<WWTBAMHolder> self(this);
    // Taken now: the answers and failures may arrive after the holder is gone.
    const ChallengeTrack& track = m_track; // one of the two static games
    const QString logged = logName("getCurrentMonthRank");
    try {
        const QString token = co_await User::getAuthToken();
        QList<WWTBAM> fetched = co_await WWTBAMApi::getCurrentMonthRank(track, requireToken(token));
        if (self && !fetched.isEmpty()) {
            m_currentMonthRank = fetched;
            emit rankingChanged();
        }
        co_return fetched;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logged);
        co_return QList<WWTBAM>();
    }
}

QCoro::QmlTask WWTBAMHolder::getCurrentMonthRank() {
    return forQml(getCurrentMonthRankTask());
}

QCoro::Task<QList<WWTBAM>> WWTBAMHolder::getLastMonthWinnersTask() {
    if (!m_lastMonthWinners.isEmpty())
        co_return m_lastMonthWinners;
    QPointer<WWTBAMHolder> self(this);
    // Taken now: the answers and failures may arrive after the holder is gone.
    const ChallengeTrack& track = m_track; // one of the two static games
    const QString logged = logName("getLastMonthWinners");
    try {
        const QString token = co_await User::getAuthToken();
        QList<WWTBAM> fetched = co_await WWTBAMApi::getLastMonthWinners(track, requireToken(token));
        if (self && !fetched.isEmpty()) {
            m_lastMonthWinners = fetched;
            emit rankingChanged();
        }
        co_return fetched;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logged);
        co_return QList<WWTBAM>();
    }
}

QCoro::QmlTask WWTBAMHolder::getLastMonthWinners() {
    return forQml(getLastMonthWinnersTask());
}

WWTBAMHolder* challengeHolder(const QString& track) {
    if (track == QLatin1String("utme"))
        return rootHolder<WWTBAMProvider>();
    if (track == QLatin1String("waec"))
        return rootHolder<WAECWWTBAMProvider>();
    return nullptr;
}
