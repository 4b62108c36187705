#pragma once

#include "main/my_app.h"
#include "models/wwtbam.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The challenge game's shared state: one map from text keys to values, empty at creation. The
// dashboard reads its "last_winner" entry for the "Last Month Winner" card, which the UTME
// game's holder fills once it has last month's winners.
class ChallengeProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(ChallengeProvider)
    Q_PROPERTY(QVariantMap map READ map NOTIFY mapChanged)
    Q_PROPERTY(QString lastWinnerName READ lastWinnerName NOTIFY mapChanged)

public:
    explicit ChallengeProvider(QObject* parent) : QObject(parent) {}

    QVariantMap map() const { return m_map; }
    void setMap(const QVariantMap& map);
    // The "last_winner" entry: the winner's `user` with its name and user name, and `points`.
    void setLastWinner(const WWTBAM& winner);
    // The name of the last winner's user, "John Doe" while none is known.
    QString lastWinnerName() const;

signals:
    void mapChanged();

private:
    QVariantMap m_map;
};
