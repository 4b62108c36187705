#pragma once

#include "models/challenge_track.h"
#include "models/question.h"
#include "models/wwtbam.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

// The challenge game's service calls, one implementation for UTME ("/api/wwtbam/…") and WAEC
// ("/api/waec/wwtbam/…"). Each throws ServiceError on any answer but 200, or on an answer of
// the wrong shape.
class WWTBAMApi {
public:
    static QCoro::Task<QList<Question>> getQuestions(const ChallengeTrack& track, QString token);
    // `points` is 1 or -1; answers the service's `status`.
    static QCoro::Task<bool> addPoints(const ChallengeTrack& track, QString token, int points);
    static QCoro::Task<int> getCurrentMonthUserPoints(const ChallengeTrack& track, QString token);
    static QCoro::Task<int> getLastMonthUserPoints(const ChallengeTrack& track, QString token);
    static QCoro::Task<QList<WWTBAM>> getCurrentMonthRank(const ChallengeTrack& track,
                                                          QString token);
    static QCoro::Task<QList<WWTBAM>> getLastMonthWinners(const ChallengeTrack& track,
                                                          QString token);
};
