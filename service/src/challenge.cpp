/*
 * Serves a monthly question challenge: it draws random questions for a player, keeps points per
 * track, player and month, and lists the best totals. Months are "YYYY-MM" texts used as part of
 * the key of challenge_points, so callers should get them from monthOf and monthBefore to hit the
 * same rows. addPoints changes a total and returns it through pointsOf, while ranking and winners
 * share the query in entries.
 */
#include "challenge.h"

#include "clock.h"
#include "http_error.h"
#include "store.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace challenge {
namespace {
using json_io::Answer;

// West Africa Time has no summer time: a fixed hour ahead of UTC.
constexpr std::int64_t kWestAfricaOffset = 3600;

// Skips empty slots, so the result may be empty. Only Waec has its own list; the other tracks use
// utmeSubjects.
std::vector<std::int64_t> subjectsOf(banks::Track track, const UserRecord& player) {
    std::vector<std::int64_t> chosen;
    const auto collect = [&chosen](const auto& slots) {
        for (const auto& slot : slots)
            if (slot)
                chosen.push_back(*slot);
    };
    if (track == banks::Track::Waec)
        collect(player.waecSubjects);
    else
        collect(player.utmeSubjects);
    return chosen;
}

// Zero padding gives months one fixed form, "2024-03" and not "2024-3", which the equality tests
// in the queries need.
std::string monthText(int year, int month) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d", year, month);
    return text;
}

// Three values give "?, ?, ?". Zero would give an empty list, which drawQuestions rules out
// beforehand.
std::string placeholders(std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
        list += i == 0 ? "?" : ", ?";
    return list;
}
} // namespace

// Shifts the time first and then splits it as UTC, so the machine's own time zone plays no part.
// At 23:30 UTC on 31 January it is 00:30 on 1 February there, and the result is February.
std::string monthOf(std::int64_t unixSeconds) {
    const std::time_t local = static_cast<std::time_t>(unixSeconds + kWestAfricaOffset);
    std::tm parts{};
    gmtime_r(&local, &parts);
    return monthText(parts.tm_year + 1900, parts.tm_mon + 1);
}

std::string monthBefore(const std::string& month) {
    int year = 0;
    int number = 0;
    if (std::sscanf(month.c_str(), "%d-%d", &year, &number) != 2)
        throw std::invalid_argument("not a month: " + month);
    // Month 1 drops to 0 and becomes December of the year before: "2024-01" gives "2023-12".
    if (--number == 0) {
        number = 12;
        --year;
    }
    return monthText(year, number);
}

Answer drawQuestions(Connection& db, banks::Track track, const UserRecord& player, int count) {
    const std::vector<std::int64_t> subjects = subjectsOf(track, player);
    if (subjects.empty())
        throw HttpError(422, "Choose your challenge subjects first");
    // Only questions with exactly four options can be laid out as the game's four buttons.
    auto draw = db.prepare("SELECT q.id FROM questions AS q WHERE q.track = ? AND q.theory = 0 "
                           "AND q.generated = 0 AND q.subject_id IN (" +
                           placeholders(subjects.size()) +
                           ") AND (SELECT COUNT(*) FROM options AS o WHERE o.question_id = q.id) "
                           "= 4 ORDER BY random() LIMIT ?");
    // Binding follows the order of the placeholders: with three subjects the track is 1, the
    // subjects are 2 to 4 and the limit is 5.
    int index = 1;
    draw.bind(index++, std::string_view(banks::trackName(track)));
    for (const std::int64_t subject : subjects)
        draw.bind(index++, subject);
    draw.bind(index, static_cast<std::int64_t>(count));
    std::vector<std::int64_t> ids;
    while (draw.step())
        ids.push_back(draw.integer(0));

    Answer list = Answer::array();
    // Loading the questions one by one keeps the random order; a single read would return them
    // sorted by id. Fewer than `count` come back when the subjects do not have enough.
    for (const std::int64_t id : ids) {
        banks::QuestionFilter filter{track};
        filter.questionId = id;
        for (auto& question : banks::questions(db, filter))
            list.push_back(std::move(question));
    }
    return list;
}

std::int64_t addPoints(Connection& db, banks::Track track, std::int64_t userId,
                       const std::string& month, std::int64_t change) {
    const std::string now = utcTimestamp();
    // A counter rather than the time: two totals reached within the same second still have
    // an order.
    auto next = db.prepare("SELECT COALESCE(MAX(reached), 0) + 1 FROM challenge_points");
    // An aggregate without GROUP BY yields one row even for an empty table, where the result is 0
    // + 1 = 1, so the step needs no check.
    next.step();
    const std::int64_t reached = next.integer(0);
    // The first change of a month inserts the row and later ones add to it: 10 and then -3 leave
    // 7. On conflict `excluded` is the row that could not be inserted, and created_at keeps its
    // first value.
    db.prepare("INSERT INTO challenge_points (track, user_id, month, points, reached, created_at, "
               "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (track, month, user_id) DO "
               "UPDATE SET points = points + excluded.points, reached = excluded.reached, "
               "updated_at = excluded.updated_at")
        .bind(1, std::string_view(banks::trackName(track)))
        .bind(2, userId)
        .bind(3, std::string_view(month))
        .bind(4, change)
        .bind(5, reached)
        .bind(6, std::string_view(now))
        .bind(7, std::string_view(now))
        .run();
    return pointsOf(db, track, userId, month);
}

std::int64_t pointsOf(Connection& db, banks::Track track, std::int64_t userId,
                      const std::string& month) {
    auto row = db.prepare(
        "SELECT points FROM challenge_points WHERE track = ? AND month = ? AND user_id = ?");
    row.bind(1, std::string_view(banks::trackName(track)))
        .bind(2, std::string_view(month))
        .bind(3, userId);
    // A player without a row for the month has zero points.
    return row.step() ? row.integer(0) : 0;
}

namespace {
// Equal totals are ordered by `reached`, smaller first: of two players with 30 points, the one who
// got there earlier leads. Every addPoints call renews that number, even one that changes nothing.
Answer entries(Connection& db, banks::Track track, const std::string& month, int limit,
               bool positiveOnly) {
    auto row = db.prepare(
        std::string("SELECT p.id, u.id, u.username, u.name, p.points, p.created_at, "
                    "p.updated_at FROM challenge_points AS p JOIN users AS u ON u.id = p.user_id "
                    "WHERE p.track = ? AND p.month = ?") +
        (positiveOnly ? " AND p.points > 0" : "") + " ORDER BY p.points DESC, p.reached LIMIT ?");
    // The optional points condition has no placeholder, so the limit is parameter 3 in both forms
    // of the query.
    row.bind(1, std::string_view(banks::trackName(track)))
        .bind(2, std::string_view(month))
        .bind(3, static_cast<std::int64_t>(limit));
    Answer list = Answer::array();
    while (row.step()) {
        // Only what a leaderboard shows: other players' e-mails and subjects stay private.
        list.push_back(Answer{
            {"id", row.integer(0)},
            {"user",
             Answer{{"id", row.integer(1)}, {"username", row.text(2)}, {"name", row.text(3)}}},
            {"points", row.integer(4)},
            {"created_at", row.text(5)},
            {"updated_at", row.text(6)}});
    }
    return list;
}
} // namespace

// Totals of zero or below are listed too.
Answer ranking(Connection& db, banks::Track track, const std::string& month, int limit) {
    return entries(db, track, month, limit, false);
}

// Totals of zero or below do not win, so there may be fewer than kWinners entries, or none.
Answer winners(Connection& db, banks::Track track, const std::string& month) {
    return entries(db, track, month, kWinners, true);
}

} // namespace challenge
