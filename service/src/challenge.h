#pragma once

#include "banks.h"
#include "json_io.h"
#include "users.h"

#include <cstdint>
#include <string>

class Connection;

// The challenge game of the UTME and WAEC tracks: questions drawn from the player's challenge
// subjects, and points kept per player per calendar month of West Africa Time (UTC+1, no
// summer time), the time of the students who play.
namespace challenge {

// Questions of one game.
constexpr int kQuestionsPerGame = 20;
// Entries of the current month's ranking and of last month's winners.
constexpr int kRankingSize = 50;
constexpr int kWinners = 3;

// "yyyy-MM" of the month in West Africa Time that holds the instant.
std::string monthOf(std::int64_t unixSeconds);
// The month before a "yyyy-MM" month.
std::string monthBefore(const std::string& month);

// Up to `count` objective questions of the track, drawn at random from the player's challenge
// subjects (UTME slots one to three, WAEC one to eight), each with its subject and its four
// options. Throws HttpError 422 when no challenge subject is chosen.
json_io::Answer drawQuestions(Connection& db, banks::Track track, const UserRecord& player,
                              int count);

// Moves the player's total of the month by `change` (1 or -1) and notes when the new total
// was reached, which orders equal totals. Answers the new total.
std::int64_t addPoints(Connection& db, banks::Track track, std::int64_t userId,
                       const std::string& month, std::int64_t change);
// The player's total of the month; 0 without any answer that month.
std::int64_t pointsOf(Connection& db, banks::Track track, std::int64_t userId,
                      const std::string& month);
// The month's entries, highest total first, equal totals by who reached them first; each
// {id, user: {id, username, name}, points, created_at, updated_at}.
json_io::Answer ranking(Connection& db, banks::Track track, const std::string& month, int limit);
// The month's first `kWinners` entries with a positive total, in ranking order.
json_io::Answer winners(Connection& db, banks::Track track, const std::string& month);

} // namespace challenge
