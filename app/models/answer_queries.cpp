// The local queries of the answers of submitted sessions, shared by the three tracks.
#include "helpers/database/database_helper.h"
#include "helpers/logging.h"
#include "models/answer.h"
#include "models/sid_writes.h"

namespace {

// "Answer - calculateScore"; the post-UTME record is AnswerPUTME.
QString logName(const Track& track, const char* operation) {
    return QStringLiteral("%1 - %2").arg(track.name == QLatin1String("putme")
                                             ? QLatin1String("AnswerPUTME")
                                             : QLatin1String("Answer"),
                                         QLatin1String(operation));
}

void logFailure(const Track& track, const std::exception& error, const char* operation) {
    Log::debug(QString::fromUtf8(error.what()), logName(track, operation));
}

// Zero covers two cases: no row at all, and a row whose value is NULL, as MAX() gives on an empty
// table. The column must be the alias used in the query, or the lookup also ends in 0.
qint64 countOf(const QString& sql, const QVariantList& args, const QString& column) {
    const Rows rows = DBHelper::rawQuery(sql, args);
    return rows.isEmpty() ? 0 : rows.first().value(column).toLongLong();
}

// The review join's columns, renamed so that each nested record finds its own.
const char* const kReviewSql = "SELECT ua.sid, ua.user_id, ua.score_id, ua.time, ua.subject_id,\n"
                               "ua.question_id, ua.option_id, ua.created_at, ua.updated_at,\n"
                               "s.sid AS s_sid, s.name AS s_name,\n"
                               "o.sid AS o_sid, o.text AS o_text, o.is_correct AS o_is_correct,\n"
                               "o.description AS o_description,\n"
                               "q.sid AS q_sid, q.year AS q_year, q.text AS q_text,\n"
                               "q.article AS q_article, q.topic AS q_topic, q.image AS q_image,\n"
                               "q.q_table AS q_q_table\n"
                               "FROM %1 ua\n"
                               "LEFT JOIN subjects s ON ua.subject_id = s.sid\n"
                               "LEFT JOIN %2 o ON ua.option_id = o.sid\n"
                               "LEFT JOIN %3 q ON ua.question_id = q.sid\n"
                               "WHERE ua.score_id = ? AND ua.subject_id = ?";

// Turns one flat row of the review join into the nested shape that Answer::localFromJson() reads.
// Where a LEFT JOIN found no partner, the nested map is still inserted but with a null sid, and
// that null is what localFromJson() tests to choose its fallbacks.
Row reviewRow(const Row& joined) {
    const auto column = [&joined](const char* name) { return joined.value(QLatin1String(name)); };
    const Row subject{{QStringLiteral("sid"), column("s_sid")},
                      {QStringLiteral("name"), column("s_name")}};
    // Starts from a copy because the answer's own columns, such as score_id, time and option_id,
    // are read from the top level; option_id is also the fallback when the option record was not
    // found.
    Row row = joined;
    row.insert(QStringLiteral("subject"), subject);
    // The subject goes in here a second time, inside the question. localFromJson() adds one only
    // when the key is absent, so this one is used even if its sid is null.
    row.insert(QStringLiteral("question"), Row{{QStringLiteral("sid"), column("q_sid")},
                                               {QStringLiteral("subject"), subject},
                                               {QStringLiteral("text"), column("q_text")},
                                               {QStringLiteral("article"), column("q_article")},
                                               {QStringLiteral("topic"), column("q_topic")},
                                               {QStringLiteral("image"), column("q_image")},
                                               {QStringLiteral("q_table"), column("q_q_table")},
                                               {QStringLiteral("year"), column("q_year")}});
    // The join does not select the option's own question_id; the id of the joined question stands
    // in and is null when that question was not found.
    row.insert(QStringLiteral("option"),
               Row{{QStringLiteral("sid"), column("o_sid")},
                   {QStringLiteral("text"), column("o_text")},
                   {QStringLiteral("is_correct"), column("o_is_correct")},
                   {QStringLiteral("description"), column("o_description")},
                   {QStringLiteral("question_id"), column("q_sid")}});
    return row;
}

} // namespace

// Gives the number that renumber() expects as lastStored; an empty table gives 0, so numbering
// then starts at 1 for answers without an id.
qint64 Answer::getLastSid(const Track& track) {
    return countOf(QStringLiteral("SELECT MAX(sid) as maxSid FROM %1").arg(track.answersTable), {},
                   QStringLiteral("maxSid"));
}

// The sid written is the id each answer carries at this point, so numbers have to be settled
// before the call. Rows are all built first and handed over in one upsert; its exceptions pass
// through to the caller.
void Answer::storeAll(const Track& track, const QList<Answer>& answers) {
    Rows rows;
    rows.reserve(answers.size());
    for (const Answer& answer : answers)
        rows << answer.localToJson();
    SidWrites::upsert(track.answersTable, rows);
}

// Turns an exception from storeAll() into a logged false, for callers with no transaction of their
// own to roll back.
bool Answer::insertAll(const Track& track, const QList<Answer>& answers) {
    try {
        storeAll(track, answers);
        return true;
    } catch (const std::exception& error) {
        logFailure(track, error, "insertAll");
        return false;
    }
}

// Two counts over the same session and subject: the right answers, then all answers. Table names
// are put into the text with arg() because SQL placeholders can stand only for values; the values
// themselves are bound.
int Answer::countScore(const Track& track, const QString& scoreId, qint64 subjectId) {
    // An unanswered question has option 0 and finds no option row, so is_correct is NULL, the
    // comparison with 1 does not hold and the question is not counted as right.
    const qint64 correct = countOf(QStringLiteral("SELECT COUNT(ua.id) AS score FROM %1 ua\n"
                                                  "LEFT JOIN %2 a ON ua.option_id = a.sid\n"
                                                  "WHERE ua.score_id = ?\n"
                                                  "AND ua.subject_id = ? AND a.is_correct = ?")
                                       .arg(track.answersTable, track.optionsTable),
                                   {scoreId, subjectId, 1}, QStringLiteral("score"));
    // Without the is_correct condition the LEFT JOIN keeps unanswered questions, so they enlarge
    // the total and lower the percentage just as wrong answers do.
    const qint64 questions = countOf(QStringLiteral("SELECT COUNT(ua.id) AS question FROM %1 ua\n"
                                                    "LEFT JOIN %2 a\n"
                                                    "ON ua.option_id = a.sid\n"
                                                    "WHERE ua.score_id = ? AND ua.subject_id = ?")
                                         .arg(track.answersTable, track.optionsTable),
                                     {scoreId, subjectId}, QStringLiteral("question"));
    // Guards the division below. Adding half the divisor before dividing does the rounding: 1
    // right of 8 is 12.5 percent, and (200 + 8) / 16 gives 13; 2 of 3 gives (400 + 3) / 6, which
    // truncates to 67.
    if (questions == 0)
        return 0;
    // correct / questions * 100, rounded half away from zero, in exact integers.
    return int((200 * correct + questions) / (2 * questions));
}

// A failure returns the same 0 as a session with nothing right; code that must tell them apart
// calls countScore() and handles the exception.
int Answer::calculateScore(const Track& track, const QString& scoreId, qint64 subjectId) {
    try {
        return countScore(track, scoreId, subjectId);
    } catch (const std::exception& error) {
        logFailure(track, error, "calculateScore");
        return 0;
    }
}

// The LEFT JOIN keeps an answer whose question is not in the table; its year is then NULL and
// reads as 0, the same result as for a session without answers.
int Answer::firstQuestionYear(const Track& track, const QString& scoreId) {
    const Rows rows = DBHelper::rawQuery(QStringLiteral("SELECT a.year FROM %1 ua\n"
                                                        "LEFT JOIN %2 a ON ua.question_id = a.sid\n"
                                                        "WHERE ua.score_id = ?")
                                             .arg(track.answersTable, track.questionsTable),
                                         {scoreId});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("year")).toInt();
}

// Callers get 0 both for a failure and for an unknown year; only the log tells the difference.
int Answer::getQuestionYear(const Track& track, const QString& scoreId) {
    try {
        return firstQuestionYear(track, scoreId);
    } catch (const std::exception& error) {
        logFailure(track, error, "getQuestionYear");
        return 0;
    }
}

QList<Answer> Answer::getByScoreAndSubjectId(const Track& track, const QString& scoreId,
                                             qint64 subjectId) {
    // The list lives inside the try block, so one row that cannot be decoded discards the answers
    // read before it: the caller gets the full list or an empty one, never a part.
    try {
        QList<Answer> answers;
        // The order of the arg() values has to match kReviewSql: %1 answers, %2 options, %3
        // questions. A swap would join the wrong tables on sid.
        for (const Row& joined : DBHelper::rawQuery(
                 QString::fromLatin1(kReviewSql)
                     .arg(track.answersTable, track.optionsTable, track.questionsTable),
                 {scoreId, subjectId}))
            answers << Answer::localFromJson(reviewRow(joined));
        return answers;
    } catch (const std::exception& error) {
        logFailure(track, error, "getByScoreAndSubjectId");
        return {};
    }
}
