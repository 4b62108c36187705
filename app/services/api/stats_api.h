#pragma once

#include "models/statistics.h"
#include "models/track.h"

#include <QString>
#include <qcoro/qcorotask.h>

// The statistics the service computes from the sessions it keeps (`StatsApi` of UTME and WAEC,
// `StatsPUTMEApi`). Throws ServiceError "Failed to load scores" on any answer but 200 with a
// JSON object; inside the object, what cannot be read is left out (Statistics::fromJson).
class StatsApi {
public:
    // Days are cut in the candidate's time zone: the offset of this machine's clock goes along.
    static QCoro::Task<Statistics> getStats(const Track& track, QString token);
};

using StatsPUTMEApi = StatsApi;
