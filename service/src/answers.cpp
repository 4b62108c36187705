/*
 * Scores submitted answer sets against the service's own question bank, and reads the stored
 * answers back for review. A submission goes through check one answer at a time, gathers into one
 * tally per subject, and reaches the answers and scores tables only after the whole array has
 * passed. The rows of one submission share a score id and a timestamp, and forReview finds its
 * answers again by track, user, score id and subject. Neither function opens a transaction of its
 * own, so undoing a half-finished set of inserts is up to the caller.
 */
#include "answers.h"

#include "clock.h"
#include "crypto.h"
#include "http_error.h"
#include "store.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace answers {
namespace {
using json_io::Answer;

// Seconds a single question may have taken; a session lasts at most a few hours.
constexpr std::int64_t kMaxSeconds = 24 * 60 * 60;

// An answer that has passed check. The ids, option and time come from the request, while correct,
// year and institutionId are read from the bank, so a client cannot declare its own answer right.
struct Submitted {
    std::int64_t questionId = 0;
    std::int64_t subjectId = 0;
    std::optional<std::int64_t> optionId;
    std::int64_t seconds = 0;
    bool correct = false;
    std::int64_t year = 0;
    std::optional<std::int64_t> institutionId;
};

// Running count for one subject of a submission, later one row of scores. The year and institution
// are those of the subject's first answer; later answers change only right and total.
struct SubjectTally {
    std::int64_t subjectId = 0;
    std::int64_t year = 0;
    std::optional<std::int64_t> institutionId;
    std::int64_t right = 0;
    std::int64_t total = 0;
};

// Takes the zero-based array position and reports it counted from one, so index 0 reads as "Answer
// 1".
[[noreturn]] void refuse(std::size_t index, const std::string& why) {
    throw HttpError(422, "Answer " + std::to_string(index + 1) + ": " + why);
}

// One answer checked against the bank: its question must be an objective question of the
// track, of the subject it names, and its option one of that question's.
Submitted check(Connection& db, banks::Track track, const nlohmann::json& element,
                std::size_t index) {
    if (!element.is_object())
        refuse(index, "must be a JSON object");
    Submitted answer;
    answer.questionId = json_io::requireInteger(element, "question_id");
    answer.subjectId = json_io::requireInteger(element, "subject_id");
    // An option left out stays empty, which marks the question as unanswered; a missing time
    // counts as 0 seconds.
    answer.optionId = json_io::optionalInteger(element, "option_id");
    answer.seconds = json_io::optionalInteger(element, "time").value_or(0);
    if (answer.seconds < 0 || answer.seconds > kMaxSeconds)
        refuse(index, "time must be between 0 and " + std::to_string(kMaxSeconds) + " seconds");

    // Track and theory are part of the lookup, so a theory question or one of another track is
    // refused as unknown, just like an id that does not exist.
    auto question = db.prepare("SELECT subject_id, year, institution_id FROM questions "
                               "WHERE id = ? AND track = ? AND theory = 0");
    question.bind(1, answer.questionId).bind(2, std::string_view(banks::trackName(track)));
    if (!question.step())
        refuse(index, "unknown question");
    if (question.integer(0) != answer.subjectId)
        refuse(index, "the question is not of that subject");
    answer.year = question.integer(1);
    answer.institutionId = question.optionalInteger(2);

    // Looking the option up together with its question stops a correct option of another question
    // from earning the mark. Without an option, correct stays false and the question still counts
    // towards the total.
    if (answer.optionId) {
        auto option = db.prepare("SELECT is_correct FROM options WHERE id = ? AND question_id = ?");
        option.bind(1, *answer.optionId).bind(2, answer.questionId);
        if (!option.step())
            refuse(index, "the option is not one of the question's");
        answer.correct = option.integer(0) != 0;
    }
    return answer;
}

// correct / total * 100, rounded half away from zero.
std::int64_t percentage(std::int64_t right, std::int64_t total) {
    // Integer arithmetic that adds half the divisor before dividing; it assumes counts that are
    // not negative. 1 right of 8 gives (200 + 8) / 16 = 13 for 12.5 percent, and 2 of 3 gives 403
    // / 6 = 67. A total of 0 yields 0 instead of a division by zero.
    return total == 0 ? 0 : (200 * right + total) / (2 * total);
}

// 32 random hex digits shaped like a UUID; nobody can guess another user's session.
std::string newScoreId() {
    // The groups take 8, 4, 4, 4 and 12 digits from one string, so the secret must supply at least
    // 32 characters for a full id.
    const std::string hex = randomTokenSecret().substr(0, 32);
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' +
           hex.substr(16, 4) + '-' + hex.substr(20, 12);
}

Answer timeStamp(const std::string& text) {
    return Answer{{"Time", text}, {"Valid", true}};
}

Answer subjectJson(Connection& db, std::int64_t subjectId) {
    auto row = db.prepare("SELECT id, name, created_at, updated_at FROM subjects WHERE id = ?");
    row.bind(1, subjectId);
    if (!row.step())
        return nullptr;
    return Answer{{"id", row.integer(0)},
                  {"name", row.text(1)},
                  {"created_at", row.text(2)},
                  {"updated_at", row.text(3)}};
}

// Null covers both a question without an institution and an id with no row.
Answer institutionJson(Connection& db, std::optional<std::int64_t> institutionId) {
    if (!institutionId)
        return nullptr;
    auto row = db.prepare("SELECT id, name, short_name FROM institutions WHERE id = ?");
    row.bind(1, *institutionId);
    if (!row.step())
        return nullptr;
    return Answer{{"id", row.integer(0)}, {"name", row.text(1)}, {"short_name", row.text(2)}};
}

} // namespace

Answer submit(Connection& db, banks::Track track, const UserRecord& user,
              const nlohmann::json& body) {
    if (!body.is_array() || body.empty())
        throw HttpError(422, "A submission needs at least one answer");
    if (body.size() > kMaxAnswers)
        throw HttpError(422, "A submission may carry at most " + std::to_string(kMaxAnswers) +
                                 " answers");

    // The first pass only checks and counts, and no row is written until it ends. The set catches
    // a question id used twice, which would otherwise count twice in the score.
    std::vector<Submitted> submitted;
    std::set<std::int64_t> questions;
    std::vector<SubjectTally> tallies;
    for (std::size_t i = 0; i < body.size(); ++i) {
        Submitted answer = check(db, track, body[i], i);
        if (!questions.insert(answer.questionId).second)
            refuse(i, "the question is answered twice");
        // A linear search over a vector, not a map, because the order of first appearance is the
        // order of the scores in the reply.
        auto tally = std::find_if(tallies.begin(), tallies.end(), [&](const SubjectTally& t) {
            return t.subjectId == answer.subjectId;
        });
        // Inserting can reallocate the vector and invalidate iterators, so tally is replaced by
        // the one insert returns before it is used below.
        if (tally == tallies.end())
            tally = tallies.insert(tallies.end(), SubjectTally{answer.subjectId, answer.year,
                                                               answer.institutionId, 0, 0});
        ++tally->total;
        tally->right += answer.correct ? 1 : 0;
        submitted.push_back(answer);
    }

    const std::string scoreId = newScoreId();
    const std::string now = utcTimestamp();
    const std::string_view trackName(banks::trackName(track));
    // One statement per row: a Statement is not reset after it ran.
    constexpr const char* kInsertAnswer =
        "INSERT INTO answers (track, user_id, score_id, subject_id, question_id, option_id, time, "
        "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    for (const Submitted& answer : submitted) {
        auto insertAnswer = db.prepare(kInsertAnswer);
        insertAnswer.bind(1, trackName)
            .bind(2, user.id)
            .bind(3, std::string_view(scoreId))
            .bind(4, answer.subjectId)
            .bind(5, answer.questionId)
            .bind(6, answer.optionId)
            .bind(7, answer.seconds)
            .bind(8, std::string_view(now))
            .bind(9, std::string_view(now));
        insertAnswer.run();
    }

    Answer scores = Answer::array();
    const Answer owner = users::toJson(user);
    constexpr const char* kInsertScore =
        "INSERT INTO scores (track, user_id, score_id, subject_id, score, year, institution_id, "
        "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    for (const SubjectTally& tally : tallies) {
        auto insertScore = db.prepare(kInsertScore);
        const std::int64_t score = percentage(tally.right, tally.total);
        // A Putme score is filed by institution and has no year; the other tracks store the year
        // and leave the institution empty. The reply below follows the same split.
        const bool grouped = track == banks::Track::Putme;
        insertScore.bind(1, trackName)
            .bind(2, user.id)
            .bind(3, std::string_view(scoreId))
            .bind(4, tally.subjectId)
            .bind(5, score)
            .bind(6, grouped ? std::optional<std::int64_t>() : tally.year)
            .bind(7, grouped ? tally.institutionId : std::optional<std::int64_t>())
            .bind(8, std::string_view(now))
            .bind(9, std::string_view(now));
        insertScore.run();
        Answer record;
        record["id"] = db.lastInsertId();
        record["user"] = owner;
        record["score_id"] = scoreId;
        record["type"] = std::string(trackName);
        record["topic"] = "";
        record["subject"] = subjectJson(db, tally.subjectId);
        record["score"] = score;
        if (grouped)
            record["institution"] = institutionJson(db, tally.institutionId);
        else
            record["year"] = tally.year;
        record["created_at"] = timeStamp(now);
        record["updated_at"] = timeStamp(now);
        scores.push_back(std::move(record));
    }
    return scores;
}

Answer forReview(Connection& db, banks::Track track, std::int64_t userId,
                 const std::string& scoreId, std::int64_t subjectId) {
    auto row = db.prepare("SELECT id, user_id, score_id, subject_id, question_id, option_id, time, "
                          "created_at, updated_at FROM answers WHERE track = ? AND user_id = ? "
                          "AND score_id = ? AND subject_id = ? ORDER BY id");
    row.bind(1, std::string_view(banks::trackName(track)))
        .bind(2, userId)
        .bind(3, std::string_view(scoreId))
        .bind(4, subjectId);
    const Answer subject = subjectJson(db, subjectId);
    Answer list = Answer::array();
    while (row.step()) {
        banks::QuestionFilter filter(track);
        filter.questionId = row.integer(4);
        Answer question = banks::questions(db, filter);
        if (question.empty())
            continue; // a question removed from the bank since
        const std::optional<std::int64_t> optionId = row.optionalInteger(5);
        // Stays null when the question was left unanswered, or when the stored option is no longer
        // among the question's options. The match is copied out here because question[0] is moved
        // into the answer below.
        Answer chosen = nullptr;
        for (const Answer& option : question[0]["options"])
            if (optionId && option["id"] == *optionId)
                chosen = option;
        Answer answer;
        answer["id"] = row.integer(0);
        answer["user_id"] = row.integer(1);
        answer["score_id"] = row.text(2);
        answer["subject_id"] = row.integer(3);
        answer["subject"] = subject;
        answer["time"] = row.integer(6);
        answer["question"] = std::move(question[0]);
        answer["option"] = std::move(chosen);
        answer["created_at"] = row.text(7);
        answer["updated_at"] = row.text(8);
        list.push_back(std::move(answer));
    }
    return list;
}

} // namespace answers
