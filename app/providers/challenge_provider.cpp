/*
 * Reads and replaces the winner entry of a shared map, with setMap as the one place that signals a
 * change.
 */
#include "providers/challenge_provider.h"

void ChallengeProvider::setMap(const QVariantMap& map) {
    if (map == m_map)
        return;
    m_map = map;
    emit mapChanged();
}

QString ChallengeProvider::lastWinnerName() const {
    // A missing level yields an empty map, so the chain ends in an empty string instead of
    // failing.
    const QString name = m_map.value(QStringLiteral("last_winner"))
                             .toMap()
                             .value(QStringLiteral("user"))
                             .toMap()
                             .value(QStringLiteral("name"))
                             .toString();
    return name.isEmpty() ? QStringLiteral("John Doe") : name;
}

void ChallengeProvider::setLastWinner(const WWTBAM& winner) {
    // Edited as a copy: changing m_map directly would make setMap find no difference and skip the
    // signal.
    QVariantMap map = m_map;
    map.insert(QStringLiteral("last_winner"),
               QVariantMap{{QStringLiteral("user"),
                            QVariantMap{{QStringLiteral("name"), winner.name()},
                                        {QStringLiteral("username"), winner.username()}}},
                           {QStringLiteral("points"), winner.pointsOrZero()}});
    setMap(map);
}
