#pragma once

#include "models/score.h"
#include "models/track.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

// What the score holders of every track share: the session records of the recent sessions and
// of all sessions, read locally and, when the store looks incomplete, from the service (whose
// rows are then stored). Nothing is cached between calls.
class ScoreHolder : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    const Track& track() const { return m_track; }

    // The recent sessions, newest first. nullopt when the service had to be asked and nobody
    // is signed in; otherwise what was obtained (empty after a failure, logged).
    QCoro::Task<std::optional<QList<Score>>> getRecentByUserIdTask(qint64 userId);
    Q_INVOKABLE QCoro::QmlTask getRecentByUserId(qint64 userId);
    // Every session. The local rows are taken as complete when they hold more than the latest
    // three sessions; otherwise (online, and always for post-UTME) the service's rows are stored
    // first. nullopt as above.
    QCoro::Task<std::optional<QList<Score>>> getAllByUserIdTask();
    Q_INVOKABLE QCoro::QmlTask getAllByUserId();

    QList<Score> processScore(const QList<Score>& rows) const {
        return Score::processScore(rows, m_track);
    }

protected:
    ScoreHolder(const Track& track, QObject* parent) : QObject(parent), m_track(track) {}

private:
    QString logName(const char* operation) const;

    const Track& m_track;
};
