#pragma once

#include "banks.h"
#include "json_io.h"

#include <cstdint>

class Connection;

// A user's stored sessions read back: the score rows of one track, and the statistics computed
// from the stored scores and answers.
namespace scores {

// The sessions a "recent" answer holds, like the application's own latest three.
constexpr int kRecentSessions = 3;

// The rows of the user's most recent sessions, newest first (by row id, which grows with time).
json_io::Answer recent(Connection& db, banks::Track track, std::int64_t userId);
// Every row of the user in the track, oldest first.
json_io::Answer all(Connection& db, banks::Track track, std::int64_t userId);

// Limits of a time-zone offset in minutes east of UTC (UTC-12:00 to UTC+14:00).
constexpr int kMinOffset = -12 * 60;
constexpr int kMaxOffset = 14 * 60;

// The six figures of the statistics. Days are the candidate's own: `utcOffsetMinutes` moves
// the stored UTC times before they are cut into dates, and "the last 30 days" are today and
// the 29 days before it in that zone.
json_io::Answer stats(Connection& db, banks::Track track, std::int64_t userId,
                      int utcOffsetMinutes);

} // namespace scores
