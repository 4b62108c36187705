#pragma once

#include "screens/challenge/ranking_model.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class WWTBAMHolder;

// One visit of a track's leaderboard: the current month's ranking, last month's winners and
// the user's totals of both months, from the track's holder (which caches what it fetched).
class LeaderboardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString track READ track WRITE setTrack NOTIFY trackChanged)
    Q_PROPERTY(RankingModel* ranking READ ranking CONSTANT)
    // "username (points)" per winner; empty while none is known (the card shows "John Doe").
    Q_PROPERTY(QStringList winners READ winners NOTIFY changed)
    Q_PROPERTY(QString lastMonthText READ lastMonthText NOTIFY changed)
    Q_PROPERTY(QString currentMonthText READ currentMonthText NOTIFY changed)

public:
    explicit LeaderboardState(QObject* parent = nullptr);

    QString track() const { return m_track; }
    void setTrack(const QString& track);
    RankingModel* ranking() { return &m_ranking; }
    QStringList winners() const;
    // "<points> Pts (<MMM>)", the month by ChallengeMonths at this moment.
    QString lastMonthText() const;
    QString currentMonthText() const;

    // Asks the holder for what it has not cached yet.
    Q_INVOKABLE void load();

signals:
    void trackChanged();
    void changed();

private:
    void refresh();

    QString m_track;
    QPointer<WWTBAMHolder> m_holder;
    RankingModel m_ranking;
};
