#include "providers/challenge_provider.h"

void ChallengeProvider::setMap(const QVariantMap& map) {
    if (map == m_map)
        return;
    m_map = map;
    emit mapChanged();
}

QString ChallengeProvider::lastWinnerName() const {
    const QString name = m_map.value(QStringLiteral("last_winner"))
                             .toMap()
                             .value(QStringLiteral("user"))
                             .toMap()
                             .value(QStringLiteral("name"))
                             .toString();
    return name.isEmpty() ? QStringLiteral("John Doe") : name;
}
