#pragma once

#include "models/score.h"
#include "models/track.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

// The score rows the service keeps for the signed-in user (`ScoreApi` of UTME and WAEC,
// `ScorePUTMEApi`). Never throws: an answer other than 200, or no answer, gives an empty list
// (logged under "ScoreApi - getRecentByUserId" / "ScoreApi - getAllByUserId"), and a row that
// cannot be read is left out while the others are kept.
class ScoreApi {
public:
    // The rows of the user's recent sessions.
    static QCoro::Task<QList<Score>> getRecentByUserId(const Track& track, qint64 userId,
                                                       QString token);
    static QCoro::Task<QList<Score>> getAllByUserId(const Track& track, QString token);

    // The readable score rows of a list answer (anything but an array gives none).
    static QList<Score> readableRows(const QJsonValue& answer, const QString& logName);
};

using ScorePUTMEApi = ScoreApi;
