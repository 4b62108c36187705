// Storing and scoring a 180-question computer-based test sat offline (English 60, three other
// subjects 40 each): the session's questions written again, 180 answers, and one device score
// per subject, through SessionStore::store (the submission's storage, in one transaction),
// against the floor: the same rows written with raw prepared statements and pre-encoded values
// in one transaction, with the two scoring statements per subject and the year read run raw.
// Floor and measured rounds alternate; each of three runs prints its medians and the ratio
// (goal: at most 3), then the ratios' min / median / max.
#include "helpers/database/database_helper.h"
#include "helpers/secrets/env_config.h"
#include "helpers/secrets/stored_text.h"
#include "models/session_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kYear = 2023;
constexpr int kRoundsPerRun = 25;
constexpr int kRuns = 3;
// Pairs of subject id and question count, 180 questions in all. The key list in main and the
// factor 4 in its final row count must follow any change here.
const std::vector<std::pair<int, int>> kSession = {{8, 60}, {2, 40}, {3, 40}, {12, 40}};

QList<Question> sessionQuestions() {
    QList<Question> questions;
    // The id runs on across subjects instead of starting again: subject 8 has questions 1 to 60,
    // subject 2 has 61 to 100, subject 3 has 101 to 140 and subject 12 has 141 to 180.
    qint64 id = 1;
    for (const auto& [subject, count] : kSession) {
        for (int n = 0; n < count; ++n, ++id) {
            QJsonArray options;
            // Options take the question's id with their own number as last digit, so question 7
            // has 71 to 74. The first is the right one, which sessionAnswers relies on.
            for (int o = 1; o <= 4; ++o)
                options.append(QJsonObject{
                    {"id", id * 10 + o},
                    {"question_id", id},
                    {"text", QStringLiteral("Option %1 of question %2").arg(o).arg(id)},
                    {"is_correct", o == 1},
                    {"description", QStringLiteral("Option %1 is right because the passage "
                                                   "says so.")
                                        .arg(o)}});
            questions << Question::fromJson(QJsonObject{
                {"id", id},
                {"year", kYear},
                {"subject", QJsonObject{{"id", subject}, {"name", "Subject"}}},
                {"topic", QStringLiteral("Topic %1").arg(id % 37)},
                {"text", QStringLiteral("Question %1: which of the following best explains the "
                                        "observation described above?")
                             .arg(id)},
                {"options", options}});
        }
    }
    return questions;
}

// Two in three answered (half of those right), the rest unanswered.
QList<Answer> sessionAnswers(QList<Question> questions) {
    QList<Answer> answers;
    for (int i = 0; i < questions.size(); ++i) {
        // The pattern repeats every six questions: right, wrong, skipped, wrong, right, skipped.
        // Over 180 questions that makes 60 right, 60 wrong and 60 unanswered. The list is a copy,
        // so the caller's questions stay without a selection.
        if (i % 3 != 2) {
            questions[i].setSelectedOption(questions[i].options().at(i % 2));
            // Times run from 25 to 64; unanswered questions are left without one.
            questions[i].setTime(25 + i % 40);
        }
        answers << Answer::fromSession(questions[i]);
    }
    return answers;
}

// Owns one connection and the eight statements of the floor, prepared once so that preparing them
// is not part of a timed round. floorRound binds and steps them directly.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* question = nullptr;
    sqlite3_stmt* answer = nullptr;
    sqlite3_stmt* correct = nullptr;
    sqlite3_stmt* total = nullptr;
    sqlite3_stmt* year = nullptr;
    sqlite3_stmt* score = nullptr;
    sqlite3_stmt* maxAnswer = nullptr;
    sqlite3_stmt* maxScore = nullptr;

    explicit Raw(const QString& path) {
        // The flags leave out SQLITE_OPEN_CREATE, so the file must already exist, and the
        // statements need its tables. That is why main stores the bank before building this.
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const auto prepare = [this](const char* sql) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
                std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
            return stmt;
        };
        // In a round the questions are already in the bank, so this takes the update path: year,
        // subject, text and topic are rewritten, while the other columns keep their values.
        question = prepare("INSERT INTO utme_questions (sid, year, subject_id, text, q_table, "
                           "topic, article, image, created_at, updated_at) VALUES "
                           "(?, ?, ?, ?, NULL, ?, '', '', '', '') ON CONFLICT(sid) DO UPDATE SET "
                           "year = excluded.year, subject_id = excluded.subject_id, text = "
                           "excluded.text, topic = excluded.topic");
        answer = prepare("INSERT INTO utme_answers (sid, user_id, score_id, subject_id, time, "
                         "question_id, option_id, created_at, updated_at) VALUES "
                         "(?, 1, ?, ?, ?, ?, ?, ?, ?)");
        // The test on is_correct drops the rows for which the join found no option, so unanswered
        // questions do not count as right.
        correct = prepare("SELECT COUNT(ua.id) AS score FROM utme_answers ua LEFT JOIN "
                          "utme_options a ON ua.option_id = a.sid WHERE ua.score_id = ? AND "
                          "ua.subject_id = ? AND a.is_correct = ?");
        // Without a test on the option, the left join keeps unanswered questions, so this counts
        // every question of the subject.
        total = prepare("SELECT COUNT(ua.id) AS question FROM utme_answers ua LEFT JOIN "
                        "utme_options a ON ua.option_id = a.sid WHERE ua.score_id = ? AND "
                        "ua.subject_id = ?");
        year = prepare("SELECT a.year FROM utme_answers ua LEFT JOIN utme_questions a ON "
                       "ua.question_id = a.sid WHERE ua.score_id = ?");
        score = prepare("INSERT INTO utme_scores (sid, user_id, score_id, subject_id, score, year, "
                        "created_at, updated_at) VALUES (?, 1, ?, ?, ?, ?, ?, ?)");
        maxAnswer = prepare("SELECT MAX(sid) FROM utme_answers");
        maxScore = prepare("SELECT MAX(sid) FROM utme_scores");
    }
    ~Raw() {
        // Finalizing a null statement does nothing, so one that failed to prepare does no harm
        // here.
        for (sqlite3_stmt* stmt :
             {question, answer, correct, total, year, score, maxAnswer, maxScore})
            sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    // Returns the first column of the first row, for statements whose parameters are already
    // bound. NULL reads as 0, so MAX(sid) over an empty table gives 0 and numbering starts at 1.
    // The reset drops any further rows, as in the year query, which yields one per answer, and
    // lets the statement be bound again.
    sqlite3_int64 scalar(sqlite3_stmt* stmt) {
        sqlite3_step(stmt);
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 0);
        sqlite3_reset(stmt);
        return value;
    }
};

// Everything the submission writes, encoded before the clock starts.
struct Encoded {
    struct QuestionRow {
        qint64 sid, subject;
        QByteArray text, topic;
    };
    // An unanswered question is held as time 0 and option 0; no option has that id.
    struct AnswerRow {
        qint64 subject, time, question, option;
    };
    std::vector<QuestionRow> questions;
    std::vector<AnswerRow> answers;
};

Encoded encode(const QList<Answer>& answers) {
    Encoded encoded;
    for (const Answer& answer : answers) {
        const Question& q = answer.question();
        // Scrambling and the conversion to UTF-8 happen here, once, so the floor's time covers the
        // database work and not the encoding.
        encoded.questions.push_back({q.id(), q.subject().id(),
                                     StoredText::scramble(q.text()).toUtf8(), q.topic().toUtf8()});
        encoded.answers.push_back({answer.subjectId(), answer.time().value_or(0), q.id(),
                                   answer.option() ? answer.option()->id() : 0});
    }
    return encoded;
}

// Writes and scores one session in a single transaction. The round number must be new on each
// call: the counts select by score_id, so a repeated one would also take in the answers of the
// earlier round.
void floorRound(Raw& raw, const Encoded& encoded, int round) {
    const QByteArray scoreId = QStringLiteral("floor-%1").arg(round).toUtf8();
    const QByteArray now = QByteArrayLiteral("2026-12-15T09:00:00Z");
    // IMMEDIATE takes the write lock at the start, so no other connection can add rows between
    // reading the highest sid and inserting the next ones.
    sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& q : encoded.questions) {
        sqlite3_bind_int64(raw.question, 1, q.sid);
        sqlite3_bind_int(raw.question, 2, kYear);
        sqlite3_bind_int64(raw.question, 3, q.subject);
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the bytes. They must stay
        // alive until the statement has been stepped, which holds for encoded, scoreId and now;
        // each parameter is bound afresh before its statement is used again.
        sqlite3_bind_text(raw.question, 4, q.text.constData(), int(q.text.size()), SQLITE_STATIC);
        sqlite3_bind_text(raw.question, 5, q.topic.constData(), int(q.topic.size()), SQLITE_STATIC);
        sqlite3_step(raw.question);
        sqlite3_reset(raw.question);
    }
    // Read anew in every round, because the rounds of SessionStore::store add rows to the same
    // database in between.
    sqlite3_int64 number = raw.scalar(raw.maxAnswer);
    for (const auto& a : encoded.answers) {
        sqlite3_bind_int64(raw.answer, 1, ++number);
        sqlite3_bind_text(raw.answer, 2, scoreId.constData(), int(scoreId.size()), SQLITE_STATIC);
        sqlite3_bind_int64(raw.answer, 3, a.subject);
        sqlite3_bind_int64(raw.answer, 4, a.time);
        sqlite3_bind_int64(raw.answer, 5, a.question);
        sqlite3_bind_int64(raw.answer, 6, a.option);
        sqlite3_bind_text(raw.answer, 7, now.constData(), int(now.size()), SQLITE_STATIC);
        sqlite3_bind_text(raw.answer, 8, now.constData(), int(now.size()), SQLITE_STATIC);
        sqlite3_step(raw.answer);
        sqlite3_reset(raw.answer);
    }
    // The year and the counts must come after the answer inserts; being on the same connection,
    // they see those rows before the commit.
    sqlite3_bind_text(raw.year, 1, scoreId.constData(), int(scoreId.size()), SQLITE_STATIC);
    const sqlite3_int64 year = raw.scalar(raw.year);
    sqlite3_int64 scoreNumber = raw.scalar(raw.maxScore);
    for (const auto& [subject, count] : kSession) {
        sqlite3_bind_text(raw.correct, 1, scoreId.constData(), int(scoreId.size()), SQLITE_STATIC);
        sqlite3_bind_int(raw.correct, 2, subject);
        sqlite3_bind_int(raw.correct, 3, 1);
        const sqlite3_int64 right = raw.scalar(raw.correct);
        sqlite3_bind_text(raw.total, 1, scoreId.constData(), int(scoreId.size()), SQLITE_STATIC);
        sqlite3_bind_int(raw.total, 2, subject);
        const sqlite3_int64 total = raw.scalar(raw.total);
        sqlite3_bind_int64(raw.score, 1, ++scoreNumber);
        sqlite3_bind_text(raw.score, 2, scoreId.constData(), int(scoreId.size()), SQLITE_STATIC);
        sqlite3_bind_int(raw.score, 3, subject);
        // Percentage rounded to the nearest whole number, halves upward, in integer arithmetic. In
        // subject 2, 13 of 40 are right, which is 32.5: (2600 + 40) / 80 = 33. In subject 8, 20 of
        // 60 gives 4060 / 120 = 33. The test on total avoids a division by zero.
        sqlite3_bind_int64(raw.score, 4, total ? (200 * right + total) / (2 * total) : 0);
        sqlite3_bind_int64(raw.score, 5, year);
        sqlite3_bind_text(raw.score, 6, now.constData(), int(now.size()), SQLITE_STATIC);
        sqlite3_bind_text(raw.score, 7, now.constData(), int(now.size()), SQLITE_STATIC);
        sqlite3_step(raw.score);
        sqlite3_reset(raw.score);
    }
    if (sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(raw.db));
}

// Sorts its own copy and needs at least one value. With 25 times it returns index 12, the
// thirteenth smallest.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EnvConfig::loadFromText(QStringLiteral("QUESTION_KEY=bench-key-0123456789"));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("stq_database_one"));
    DBHelper::setDatabasePath(path);

    // The local bank holds the session's questions and options, as when it was sat offline.
    const QList<Question> questions = sessionQuestions();
    if (!Question::insertAllQuestionAndOptions(Track::utme(), questions)) {
        std::fprintf(stderr, "bench_submit: the bank could not be stored\n");
        return 1;
    }
    const QList<Answer> answers = sessionAnswers(questions);
    // The subject ids of kSession as text, in the same order.
    const QStringList keys = {"8", "2", "3", "12"};
    const Encoded encoded = encode(answers);
    // Destroyed before dir, so the floor's connection is closed by the time the directory is
    // removed.
    Raw raw(path);

    std::vector<double> ratios;
    for (int run = 1; run <= kRuns; ++run) {
        std::vector<double> floorTimes;
        std::vector<double> storeTimes;
        for (int round = 0; round < kRoundsPerRun; ++round) {
            QElapsedTimer timer;
            timer.start();
            // Multiplying the run by 1000 keeps the numbers apart while a run has at most 1,000
            // rounds: run 1 uses 1000 to 1024, run 3 uses 3000 to 3024.
            floorRound(raw, encoded, run * 1000 + round);
            floorTimes.push_back(double(timer.nsecsElapsed()) / 1e6);

            timer.restart();
            try {
                // The same answers are stored every round, so the tables grow as the rounds go on.
                // Alternating the two sides lets both meet that growth at nearly the same size.
                SessionStore::store(Track::utme(), answers, keys, SessionOwner{1, 0, {}}, {});
            } catch (const std::exception& error) {
                std::fprintf(stderr, "bench_submit: %s\n", error.what());
                // A failed store ends the benchmark, since a median over the remaining rounds
                // would not describe the full work.
                return 1;
            }
            storeTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        const double floor = median(floorTimes);
        const double measured = median(storeTimes);
        ratios.push_back(measured / floor);
        std::printf("run %d: floor median %.2f ms (min %.2f, max %.2f); SessionStore::store "
                    "median %.2f ms (min %.2f, max %.2f); ratio %.2f\n",
                    run, floor, *std::min_element(floorTimes.begin(), floorTimes.end()),
                    *std::max_element(floorTimes.begin(), floorTimes.end()), measured,
                    *std::min_element(storeTimes.begin(), storeTimes.end()),
                    *std::max_element(storeTimes.begin(), storeTimes.end()), measured / floor);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("offline submission store / raw floor, ratio of medians over %d runs: min %.2f, "
                "median %.2f, max %.2f (goal: at most 3)\n",
                kRuns, ratios.front(), ratios[ratios.size() / 2], ratios.back());
    const int scores =
        int(DBHelper::rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM utme_scores"))
                .value(0)
                .value(QStringLiteral("n"))
                .toInt());
    // Both sides must have written one score per subject in every round: 2 sides, 3 runs, 25
    // rounds and 4 subjects make 600 rows. Any other count means that the times printed above do
    // not compare equal work, so the program exits with 1.
    if (scores != 2 * kRuns * kRoundsPerRun * 4) {
        std::fprintf(stderr, "bench_submit: expected %d score rows, found %d\n",
                     2 * kRuns * kRoundsPerRun * 4, scores);
        return 1;
    }
    DBHelper::setDatabasePath({});
    return 0;
}
