/*
 * Feeds a leaderboard screen from the holder of one track. setTrack finds the holder and
 * subscribes to it, load starts the fetches, and the holder's signals lead back to refresh or
 * straight to changed, which tells the screen to read the texts again. The QPointer turns null if
 * the holder is destroyed, so the code using it also handles having none.
 */
#include "screens/challenge/leaderboard_state.h"

#include "helpers/clock.h"
#include "main/detached_task.h"
#include "main/my_app.h"
#include "providers/wwtbam_holder.h"
#include "screens/challenge/challenge_months.h"

LeaderboardState::LeaderboardState(QObject* parent) : QObject(parent), m_ranking(this) {}

void LeaderboardState::setTrack(const QString& track) {
    if (track == m_track)
        return;
    m_track = track;
    // Otherwise the previous track's holder would go on triggering refreshes after the switch.
    if (m_holder)
        disconnect(m_holder, nullptr, this, nullptr);
    m_holder = MyApp::exists() ? challengeHolder(track) : nullptr;
    if (m_holder) {
        connect(m_holder, &WWTBAMHolder::rankingChanged, this, &LeaderboardState::refresh);
        // Forwarded directly: new points alter the texts, not the ranking rows.
        connect(m_holder, &WWTBAMHolder::pointsChanged, this, &LeaderboardState::changed);
    }
    // Runs before trackChanged, so its handlers already find the new track's rows.
    refresh();
    emit trackChanged();
}

QStringList LeaderboardState::winners() const {
    QStringList names;
    if (!m_holder)
        return names;
    for (const WWTBAM& winner : m_holder->lastMonthWinners())
        names << QStringLiteral("%1 (%2)").arg(winner.username()).arg(winner.pointsOrZero());
    return names;
}

QString LeaderboardState::lastMonthText() const {
    return QStringLiteral("%1 Pts (%2)")
        .arg(m_holder ? m_holder->lastMonthPoints() : 0)
        .arg(ChallengeMonths::lastMonthName(Clock::now()));
}

QString LeaderboardState::currentMonthText() const {
    return QStringLiteral("%1 Pts (%2)")
        .arg(m_holder ? m_holder->currentMonthPoints() : 0)
        .arg(ChallengeMonths::currentMonthName(Clock::now()));
}

void LeaderboardState::load() {
    // Does nothing until setTrack has found a holder.
    if (!m_holder)
        return;
    startDetached(m_holder->getCurrentMonthRankTask(),
                  QStringLiteral("LeaderboardState - getCurrentMonthRank"));
    startDetached(m_holder->getLastMonthWinnersTask(),
                  QStringLiteral("LeaderboardState - getLastMonthWinners"));
    startDetached(m_holder->getLastMonthUserPointsTask(),
                  QStringLiteral("LeaderboardState - getLastMonthUserPoints"));
    startDetached(m_holder->getCurrentMonthUserPointsTask(),
                  QStringLiteral("LeaderboardState - getCurrentMonthUserPoints"));
}

void LeaderboardState::refresh() {
    // Without a holder the empty list clears the rows of the track shown before.
    m_ranking.setEntries(m_holder ? m_holder->currentMonthRank() : QList<WWTBAM>());
    emit changed();
}
