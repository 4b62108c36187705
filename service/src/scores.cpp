/*
 * Turns one user's stored score and answer rows in one track into JSON. The two row listings share
 * a single query builder, which takes the part of the SQL they differ in, reads the columns by
 * position and puts the same owner object on each row. The statistics run their own aggregate
 * queries, where SQL does the summing and counting and small helpers here do the dividing and
 * rounding. Nothing is kept between calls; the database connection comes from the caller.
 */
#include "scores.h"

#include "store.h"
#include "users.h"

#include <string>

namespace scores {
namespace {
using json_io::Answer;

// rowJson reads these columns by number, so adding or moving one means renumbering there: 0 is
// sc.id, 6 the score, 11 and 12 the score row's own times.
constexpr const char* kRowColumns =
    "sc.id, sc.score_id, sc.subject_id, s.name, s.created_at, s.updated_at, sc.score, sc.year, "
    "sc.institution_id, i.name, i.short_name, sc.created_at, sc.updated_at";
// LEFT JOIN keeps a score row whose subject or institution has no match; its joined columns are
// then null.
constexpr const char* kRowJoins = "FROM scores sc LEFT JOIN subjects s ON s.id = sc.subject_id "
                                  "LEFT JOIN institutions i ON i.id = sc.institution_id ";

// Valid is true whatever the text holds, an empty one included.
Answer timeStamp(const std::string& text) {
    return Answer{{"Time", text}, {"Valid", true}};
}

// A score row in the form the submission answers it.
Answer rowJson(const Statement& row, banks::Track track, const Answer& owner) {
    Answer record;
    record["id"] = row.integer(0);
    record["user"] = owner;
    record["score_id"] = row.text(1);
    record["type"] = std::string(banks::trackName(track));
    record["topic"] = "";
    // The name is null when the join found no subject. The id is still answered, with an empty
    // name and without the two times.
    if (row.isNull(3))
        record["subject"] = Answer{{"id", row.integer(2)}, {"name", ""}};
    else
        record["subject"] = Answer{{"id", row.integer(2)},
                                   {"name", row.text(3)},
                                   {"created_at", row.text(4)},
                                   {"updated_at", row.text(5)}};
    record["score"] = row.integer(6);
    // A record has either an institution or a year, not both. A Putme row without an institution
    // id keeps the key and answers null.
    if (track == banks::Track::Putme)
        record["institution"] = row.isNull(8) ? Answer(nullptr)
                                              : Answer{{"id", row.integer(8)},
                                                       {"name", row.text(9)},
                                                       {"short_name", row.text(10)}};
    else
        record["year"] = row.integer(7);
    record["created_at"] = timeStamp(row.text(11));
    record["updated_at"] = timeStamp(row.text(12));
    return record;
}

Answer ownerJson(Connection& db, std::int64_t userId) {
    // A user id without a record still gives an owner object, holding just the id.
    const std::optional<UserRecord> user = users::findById(db, userId);
    return user ? users::toJson(*user) : Answer{{"id", userId}};
}

// `where` is pasted behind the two fixed conditions, so it may go on with AND or start directly
// with ORDER BY.
Answer rows(Connection& db, banks::Track track, std::int64_t userId, const std::string& where) {
    auto row = db.prepare(std::string("SELECT ") + kRowColumns + " " + kRowJoins +
                          "WHERE sc.track = ? AND sc.user_id = ? " + where);
    const std::string_view name(banks::trackName(track));
    row.bind(1, name).bind(2, userId);
    // A question mark in `where` is taken to mean exactly three more parameters: track, user and
    // session limit, in that order. A clause with other parameters needs its own binding here.
    if (where.find('?') != std::string::npos)
        row.bind(3, name).bind(4, userId).bind(5, std::int64_t(kRecentSessions));
    const Answer owner = ownerJson(db, userId);
    Answer list = Answer::array();
    while (row.step())
        list.push_back(rowJson(row, track, owner));
    return list;
}

// sum / count rounded half away from zero, for sums of values that are never negative.
std::int64_t roundedAverage(std::int64_t sum, std::int64_t count) {
    // Adding half the divisor before the integer division does the rounding: 5 over 2 gives (10 +
    // 2) / 4 = 3, and 7 over 3 gives (14 + 3) / 6 = 2.
    return count == 0 ? 0 : (2 * sum + count) / (2 * count);
}

// Expects the subject's name in the column right after its id.
Answer subjectJson(const Statement& row, int idColumn) {
    return Answer{{"id", row.integer(idColumn)},
                  {"name", row.isNull(idColumn + 1) ? std::string() : row.text(idColumn + 1)}};
}

// The average of `column` over the user's rows of `table` (with `where`), 0 without rows.
double averageOf(Connection& db, const std::string& table, const std::string& column,
                 const std::string& where, std::string_view track, std::int64_t userId) {
    // The table, column and `where` become part of the SQL text, so `where` has to begin with a
    // space and AND, or be empty.
    auto row = db.prepare("SELECT SUM(" + column + "), COUNT(*) FROM " + table +
                          " WHERE track = ? AND user_id = ?" + where);
    row.bind(1, track).bind(2, userId);
    // SUM over no rows is null, so the count is tested before the sum is read.
    if (!row.step() || row.integer(1) == 0)
        return 0.0;
    return double(row.integer(0)) / double(row.integer(1));
}

} // namespace

Answer recent(Connection& db, banks::Track track, std::int64_t userId) {
    // A session may span several rows with one score_id. The subquery ranks sessions by their
    // highest row id and keeps three; the outer query returns the rows of those. With rows 1 and 2
    // in session a, 3 in b, 4 in c and 5 in d, the answer is rows 5, 4 and 3.
    return rows(db, track, userId,
                "AND sc.score_id IN (SELECT score_id FROM scores WHERE track = ? AND user_id = ? "
                "GROUP BY score_id ORDER BY MAX(id) DESC LIMIT ?) ORDER BY sc.id DESC");
}

Answer all(Connection& db, banks::Track track, std::int64_t userId) {
    return rows(db, track, userId, "ORDER BY sc.id");
}

Answer stats(Connection& db, banks::Track track, std::int64_t userId, int utcOffsetMinutes) {
    const std::string_view name(banks::trackName(track));
    // An SQLite date modifier: 60 becomes "+60 minutes", while -300 brings its own sign.
    const std::string shift =
        (utcOffsetMinutes < 0 ? "" : "+") + std::to_string(utcOffsetMinutes) + " minutes";
    Answer result;
    result["average_score"] = averageOf(db, "scores", "score", "", name, userId);

    Answer byTopic = Answer::array();
    // An answer is right when its option's is_correct is not 0; 3 right out of 4 score 75. The
    // inner joins drop answers without a matching option or question.
    auto topics = db.prepare(
        "SELECT q.topic, q.subject_id, s.name, SUM(o.is_correct <> 0), COUNT(*) FROM answers a "
        "JOIN options o ON o.id = a.option_id JOIN questions q ON q.id = a.question_id "
        "LEFT JOIN subjects s ON s.id = q.subject_id WHERE a.track = ? AND a.user_id = ? "
        "GROUP BY q.subject_id, q.topic ORDER BY q.subject_id, q.topic");
    topics.bind(1, name).bind(2, userId);
    while (topics.step())
        byTopic.push_back(
            Answer{{"topic", topics.text(0)},
                   {"score", roundedAverage(100 * topics.integer(3), topics.integer(4))},
                   {"subject", subjectJson(topics, 1)}});
    result["average_score_by_topic"] = std::move(byTopic);

    Answer bySubject = Answer::array();
    // An inner join, unlike the topic query: scores without a known subject are left out here but
    // still count in average_score.
    auto subjects =
        db.prepare("SELECT sc.subject_id, s.name, SUM(sc.score), COUNT(*) FROM scores sc "
                   "JOIN subjects s ON s.id = sc.subject_id WHERE sc.track = ? AND sc.user_id = ? "
                   "GROUP BY sc.subject_id ORDER BY sc.subject_id");
    subjects.bind(1, name).bind(2, userId);
    while (subjects.step())
        bySubject.push_back(
            Answer{{"subject", subjectJson(subjects, 0)},
                   {"score", roundedAverage(subjects.integer(2), subjects.integer(3))}});
    result["average_score_by_subject"] = std::move(bySubject);

    Answer days = Answer::array();
    // ?1, the zone shift, is applied to the stored time and to now alike, so both are cut at the
    // same midnight. BETWEEN includes both ends, which makes 30 dates. A day without scores has no
    // entry.
    auto daily = db.prepare(
        "SELECT date(created_at, ?1) AS day, SUM(score), COUNT(*) FROM scores "
        "WHERE track = ?2 AND user_id = ?3 "
        "AND date(created_at, ?1) BETWEEN date('now', ?1, '-29 days') AND date('now', ?1) "
        "GROUP BY day ORDER BY day");
    daily.bind(1, std::string_view(shift)).bind(2, name).bind(3, userId);
    while (daily.step())
        days.push_back(Answer{{"created_at", timeStamp(daily.text(0))},
                              {"score", roundedAverage(daily.integer(1), daily.integer(2))}});
    result["last_30days_score"] = std::move(days);

    Answer times = Answer::array();
    auto perSubject = db.prepare(
        "SELECT a.subject_id, s.name, SUM(a.time), COUNT(*) FROM answers a "
        "LEFT JOIN subjects s ON s.id = a.subject_id WHERE a.track = ? AND a.user_id = ? "
        "AND a.time > 0 GROUP BY a.subject_id ORDER BY a.subject_id");
    perSubject.bind(1, name).bind(2, userId);
    while (perSubject.step())
        times.push_back(
            Answer{{"subject_id", perSubject.integer(0)},
                   {"subject", subjectJson(perSubject, 0)},
                   {"time", roundedAverage(perSubject.integer(2), perSubject.integer(3))}});
    result["average_time_by_subject"] = std::move(times);

    // Uses the same time > 0 condition as the per-subject figures, but stays a fraction where
    // those are rounded.
    result["average_time"] = averageOf(db, "answers", "time", " AND time > 0", name, userId);
    return result;
}

} // namespace scores
