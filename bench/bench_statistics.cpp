// The statistics computed offline over a year of history: 1,000 stored sessions of four
// subjects with 180 answers each (180,000 answers over a bank of 2,000 questions in 200 topics),
// through StatsQueries::compute (the six aggregates the screen shows), against the floor: the
// same six aggregate statements run with raw prepared statements, their rows read into plain
// values. Floor and measured rounds alternate; each of three runs prints its medians and the
// ratio (goal: at most 1.5), then the ratios' min / median / max.
#include "helpers/database/database_helper.h"
#include "helpers/secrets/env_config.h"
#include "models/statistics.h"
#include "raw_sqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// Four subjects of 45 answers make the 180 answers of a session, so 1,000 sessions put 180,000
// rows in utme_answers.
constexpr int kSessions = 1000;
constexpr int kSubjects = 4;
constexpr int kAnswersPerSubject = 45;
constexpr int kQuestionsPerSubject = 500;
constexpr int kRoundsPerRun = 9;
constexpr int kRuns = 3;
// The day query in Floor spells out the 30 days ending on this date, 2026-11-19 to 2026-12-18, as
// literals. If this date moves, those two must move with it, or the floor sums a different window.
const QDate kToday(2026, 12, 18);

using raw_sqlite::exec;
using raw_sqlite::prepare;

// A year of sessions written straight into the file the application opened.
void fill(const QString& path) {
    // This connection is separate from the one DBHelper holds. The tables must already exist,
    // because the inserts below are prepared against them before a row is written.
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // One transaction covers all 194,004 rows; without it SQLite would commit every insert on its
    // own.
    exec(db, "BEGIN");
    sqlite3_stmt* subject = prepare(db, "INSERT INTO subjects (sid, name) VALUES (?, ?)");
    sqlite3_stmt* question = prepare(db, "INSERT INTO utme_questions (sid, subject_id, year, "
                                         "topic, text) VALUES (?, ?, 2024, ?, '')");
    sqlite3_stmt* option = prepare(
        db, "INSERT INTO utme_options (sid, question_id, is_correct, text) VALUES (?, ?, ?, '')");
    sqlite3_stmt* score =
        prepare(db, "INSERT INTO utme_scores (sid, user_id, score_id, subject_id, "
                    "score, year, created_at, updated_at) VALUES (?, 1, ?, ?, ?, "
                    "2024, ?, ?)");
    sqlite3_stmt* answer =
        prepare(db, "INSERT INTO utme_answers (sid, user_id, score_id, subject_id, "
                    "time, question_id, option_id, created_at, updated_at) "
                    "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)");
    // A statement must be reset before its parameters can be bound again. Reset keeps the old
    // bindings, so the loops below set every parameter for every row.
    auto run = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    for (int s = 1; s <= kSubjects; ++s) {
        sqlite3_bind_int(subject, 1, s);
        const std::string name = "Subject " + std::to_string(s);
        sqlite3_bind_text(subject, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        run(subject);
        for (int q = 0; q < kQuestionsPerSubject; ++q) {
            // Ids of different subjects cannot meet while a subject has fewer than 10,000
            // questions: subject 1 takes 10000 to 10499, subject 2 starts at 20000.
            const int id = s * 10000 + q;
            sqlite3_bind_int(question, 1, id);
            sqlite3_bind_int(question, 2, s);
            // Each subject gets 50 topics of 10 questions. The names repeat between subjects, so
            // the 200 topics come from grouping by subject and topic together.
            const std::string topic = "Topic " + std::to_string(q % 50);
            sqlite3_bind_text(question, 3, topic.c_str(), -1, SQLITE_TRANSIENT);
            run(question);
            for (int o = 1; o <= 4; ++o) {
                // The option's number becomes the last digit of its id: question 10007 has options
                // 100071 to 100074, and the first is the right one. The answers below rebuild
                // these ids by the same rule.
                sqlite3_bind_int(option, 1, id * 10 + o);
                sqlite3_bind_int(option, 2, id);
                sqlite3_bind_int(option, 3, o == 1);
                run(option);
            }
        }
    }
    // The first session falls 365 days before kToday at 09:00 UTC. Steps of 31,536 seconds (8 h 45
    // min 36 s) spread 1,000 sessions over exactly 365 days, so the last one lands on kToday at
    // 00:14:24 UTC.
    const QDateTime start(kToday.addDays(-365), QTime(9, 0), Qt::UTC);
    int scoreSid = 0, answerSid = 0;
    for (int session = 0; session < kSessions; ++session) {
        const std::string scoreId = "session-" + std::to_string(session);
        const std::string at = start.addSecs(qint64(session) * 31536)
                                   .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"))
                                   .toStdString();
        for (int s = 1; s <= kSubjects; ++s) {
            sqlite3_bind_int(score, 1, ++scoreSid);
            sqlite3_bind_text(score, 2, scoreId.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(score, 3, s);
            // Gives a repeatable spread of scores from 0 to 100: session 20 in subject 1 gets (140
            // + 13) % 101 = 52.
            sqlite3_bind_int(score, 4, (session * 7 + s * 13) % 101);
            sqlite3_bind_text(score, 5, at.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(score, 6, at.c_str(), -1, SQLITE_TRANSIENT);
            run(score);
            for (int a = 0; a < kAnswersPerSubject; ++a) {
                // Because 7 and 500 share no factor, the 45 questions of one subject in one
                // session are all different. Session 1, subject 2, a = 3 gives 20000 + (11 + 21) =
                // 20032.
                const int questionId = s * 10000 + (session * 11 + a * 7) % kQuestionsPerSubject;
                // Each value from 0 to 4 comes up 9 times in 45 answers, so a subject has 9
                // skipped, 9 right (pick 1) and 27 wrong answers per session.
                const int pick = (session + a) % 5; // 0: skipped
                sqlite3_bind_int(answer, 1, ++answerSid);
                sqlite3_bind_text(answer, 2, scoreId.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(answer, 3, s);
                // A skipped answer has time 0 and option 0. The time queries filter it out, and
                // the topic query's inner join drops it because no option has sid 0. Answered ones
                // take 5 to 54.
                sqlite3_bind_int(answer, 4, pick == 0 ? 0 : 5 + (a * 3) % 50);
                sqlite3_bind_int(answer, 5, questionId);
                sqlite3_bind_int(answer, 6, pick == 0 ? 0 : questionId * 10 + pick);
                sqlite3_bind_text(answer, 7, at.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(answer, 8, at.c_str(), -1, SQLITE_TRANSIENT);
                run(answer);
            }
        }
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so they
    // go first.
    for (sqlite3_stmt* s : {subject, question, option, score, answer})
        sqlite3_finalize(s);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The same six statements, prepared once, run raw; the values read into plain numbers.
struct Floor {
    sqlite3* db = nullptr;
    std::vector<sqlite3_stmt*> statements;
    explicit Floor(const QString& path) {
        sqlite3_open(path.toUtf8().constData(), &db);
        for (const char* sql :
             {"SELECT AVG(score) FROM utme_scores",
              "SELECT q.topic, q.subject_id, s.name, SUM(CASE WHEN o.is_correct THEN 1 ELSE 0 "
              "END), COUNT(*) FROM utme_answers ua INNER JOIN utme_options o ON ua.option_id = "
              "o.sid INNER JOIN utme_questions q ON ua.question_id = q.sid LEFT JOIN subjects s ON "
              "q.subject_id = s.sid GROUP BY q.subject_id, q.topic",
              "SELECT sc.subject_id, s.name, SUM(sc.score), COUNT(*) FROM utme_scores sc INNER "
              "JOIN subjects s ON sc.subject_id = s.sid GROUP BY sc.subject_id",
              "SELECT date(created_at, 'localtime') AS day, SUM(score), COUNT(*) FROM "
              "utme_scores WHERE date(created_at, 'localtime') BETWEEN '2026-11-19' AND "
              "'2026-12-18' GROUP BY day ORDER BY day",
              "SELECT AVG(time) FROM utme_answers WHERE time != 0",
              "SELECT ua.subject_id, s.name, SUM(ua.time), COUNT(*) FROM utme_answers ua LEFT "
              "JOIN subjects s ON ua.subject_id = s.sid WHERE ua.time > 0 GROUP BY "
              "ua.subject_id"})
            statements.push_back(prepare(db, sql));
    }
    // The struct owns the connection and its statements, and the statements have to be finalized
    // before the close.
    ~Floor() {
        for (sqlite3_stmt* s : statements)
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
    // A checksum, so nothing is optimised away.
    double round() {
        double sum = 0;
        // One transaction around the six reads gives them the same snapshot and spares each
        // statement a transaction of its own.
        exec(db, "BEGIN");
        for (sqlite3_stmt* s : statements) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(s); ++c) {
                    // Every column is fetched, as a real reader would do: text counts by its
                    // length in bytes, anything else as a number, and NULL adds 0.
                    if (sqlite3_column_type(s, c) == SQLITE_TEXT)
                        sum += double(sqlite3_column_bytes(s, c));
                    else
                        sum += sqlite3_column_double(s, c);
                }
            }
            sqlite3_reset(s);
        }
        exec(db, "COMMIT");
        return sum;
    }
};

// The vector is taken by value, so the caller's times keep their order. It must not be empty. With
// 9 times this picks index 4, the fifth smallest; an even count would give the upper of the two
// middle values.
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
    DBHelper::database(); // the schema
    fill(path);
    // Declared after dir, so it is destroyed first and its connection is closed before the
    // temporary directory is removed.
    Floor floor(path);

    std::vector<double> ratios;
    double checksum = 0;
    for (int run = 1; run <= kRuns; ++run) {
        std::vector<double> floorTimes, measuredTimes;
        for (int round = 0; round < kRoundsPerRun; ++round) {
            // Floor and measured call share each round, so a slow spell of the machine tends to
            // touch both medians rather than one.
            QElapsedTimer timer;
            timer.start();
            checksum += floor.round();
            floorTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
            timer.restart();
            const Statistics stats = StatsQueries::compute(Track::utme(), kToday);
            measuredTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
            // Added after the clock was read, so using the result costs the measured side nothing.
            checksum += stats.averageScore + double(stats.averageScoreByTopic.size());
        }
        const double f = median(floorTimes), m = median(measuredTimes);
        // Above 1 means slower than the floor: medians of 12 ms and 10 ms give 1.20.
        ratios.push_back(m / f);
        std::printf("run %d: floor median %.1f ms (min %.1f, max %.1f); StatsQueries::compute "
                    "median %.1f ms (min %.1f, max %.1f); ratio %.2f\n",
                    run, f, *std::min_element(floorTimes.begin(), floorTimes.end()),
                    *std::max_element(floorTimes.begin(), floorTimes.end()), m,
                    *std::min_element(measuredTimes.begin(), measuredTimes.end()),
                    *std::max_element(measuredTimes.begin(), measuredTimes.end()), m / f);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("offline statistics over %d sessions / raw floor, ratio of medians over %d runs: "
                "min %.2f, median %.2f, max %.2f (goal: at most 1.5) [checksum %.0f]\n",
                kSessions, kRuns, ratios.front(), ratios[ratios.size() / 2], ratios.back(),
                checksum);
    // The exit status depends on this check of the figures, not on the ratio, which is merely
    // printed against its goal.
    const Statistics stats = StatsQueries::compute(Track::utme(), kToday);
    if (stats.averageScoreBySubject.size() != kSubjects || stats.last30DaysScore.isEmpty()) {
        std::fprintf(stderr, "bench_statistics: the figures are not those of the stored year\n");
        return 1;
    }
    DBHelper::setDatabasePath({});
    return 0;
}
