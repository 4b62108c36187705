// Writing one choice of a session to its journal, as the session screen does on every tap
// (SessionJournal::recordChoice: one upsert in its own transaction through DBHelper), against
// the floor: one raw prepared single-row insert into the same table in its own transaction, its
// values bound from bytes encoded before the clock starts, on a second connection to the same
// file opened with the same settings. Each write makes a new row on both sides.
//
// Runs on the disk of the build folder (like a documents folder: every commit waits for the
// disk), then in /dev/shm (no waiting, so the program's own overhead shows).
// Floor and measured rounds alternate; each of three runs prints its medians and the ratio
// (goal: at most 1.5), then the ratios' min / median / max.
#include "helpers/database/database_helper.h"
#include "helpers/secrets/env_config.h"
#include "models/question.h"
#include "screens/session/session_journal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kRuns = 3;
constexpr int kRoundsPerRun = 15;
constexpr int kWritesPerRound = 40;

// The session's four subjects of 45 questions each.
QList<FetchedSet> sessionSets() {
    QList<FetchedSet> sets;
    for (int subject = 1; subject <= 4; ++subject) {
        FetchedSet set{QString::number(subject), 2020, {}};
        for (int q = 0; q < 45; ++q) {
            const int id = subject * 1000 + q;
            QJsonArray options;
            for (int o = 1; o <= 4; ++o)
                options.append(QJsonObject{{"id", id * 10 + o},
                                           {"question_id", id},
                                           {"text", QStringLiteral("Option %1").arg(o)},
                                           {"is_correct", o == 1}});
            set.questions << Question::fromJson(QJsonObject{
                {"id", id},
                {"year", 2020},
                {"subject", QJsonObject{{"id", subject}, {"name", "Subject"}}},
                {"text", QStringLiteral("Question %1: which of these is right?").arg(id)},
                {"topic", "Topic"},
                {"options", options}});
        }
        sets << set;
    }
    return sets;
}

class Floor {
public:
    explicit Floor(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, 5000);
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO session_journal_entries (session_id, subject_id, "
                           "question_id, option_id) VALUES (?, ?, ?, ?)",
                           -1, &m_insert, nullptr);
    }
    ~Floor() {
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
    }
    // Autocommit: the statement is its own transaction, as a journal write is.
    bool write(const QByteArray& session, int subject, int question, int option) {
        sqlite3_bind_text(m_insert, 1, session.constData(), int(session.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_insert, 2, subject);
        sqlite3_bind_int(m_insert, 3, question);
        sqlite3_bind_int(m_insert, 4, option);
        const bool done = sqlite3_step(m_insert) == SQLITE_DONE;
        sqlite3_reset(m_insert);
        if (!done)
            std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(m_db));
        return done;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int measure(const QString& folder, const char* where) {
    QTemporaryDir dir(QDir(folder).filePath(QStringLiteral("bench_journal_XXXXXX")));
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_journal_write: cannot make a folder in %s\n",
                     qPrintable(folder));
        return 1;
    }
    DBHelper::setDatabasePath(QDir(dir.path()).filePath(QStringLiteral("stq_database_one")));
    SessionJournal journal;
    const QString id = journal.begin(Track::utme(), QStringLiteral("utme"), {}, sessionSets());
    if (id.isEmpty()) {
        std::fprintf(stderr, "bench_journal_write: the journal could not be opened\n");
        return 1;
    }
    Floor floor(DBHelper::databasePath());
    const QByteArray floorSession = QByteArrayLiteral("floor-session");

    std::vector<double> ratios;
    int question = 0;
    for (int run = 1; run <= kRuns; ++run) {
        std::vector<double> floorTimes;
        std::vector<double> journalTimes;
        for (int round = 0; round < kRoundsPerRun; ++round) {
            const int first = question;
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < kWritesPerRound; ++i, ++question) {
                if (!floor.write(floorSession, 1 + question % 4, question, question * 10 + 1))
                    return 1;
            }
            floorTimes.push_back(double(timer.nsecsElapsed()) / 1e6 / kWritesPerRound);

            question = first;
            timer.restart();
            for (int i = 0; i < kWritesPerRound; ++i, ++question) {
                if (!journal.recordChoice(id, 1 + question % 4, question, question * 10 + 1)) {
                    std::fprintf(stderr, "bench_journal_write: a choice was not written\n");
                    return 1;
                }
            }
            journalTimes.push_back(double(timer.nsecsElapsed()) / 1e6 / kWritesPerRound);
        }
        const double floorMedian = median(floorTimes);
        const double journalMedian = median(journalTimes);
        ratios.push_back(journalMedian / floorMedian);
        std::printf("%s run %d: floor median %.4f ms (min %.4f, max %.4f); recordChoice median "
                    "%.4f ms (min %.4f, max %.4f); ratio %.2f\n",
                    where, run, floorMedian,
                    *std::min_element(floorTimes.begin(), floorTimes.end()),
                    *std::max_element(floorTimes.begin(), floorTimes.end()), journalMedian,
                    *std::min_element(journalTimes.begin(), journalTimes.end()),
                    *std::max_element(journalTimes.begin(), journalTimes.end()), ratios.back());
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("%s: one journal choice / one raw single-row insert, ratio of medians over %d "
                "runs: min %.2f, median %.2f, max %.2f (goal: at most 1.5)\n",
                where, kRuns, ratios.front(), ratios[ratios.size() / 2], ratios.back());

    const Rows rows = DBHelper::rawQuery(
        QStringLiteral("SELECT COUNT(*) AS n FROM session_journal_entries WHERE session_id = ?"),
        {id});
    const int expected = kRuns * kRoundsPerRun * kWritesPerRound;
    if (rows.value(0).value(QStringLiteral("n")).toInt() != expected) {
        std::fprintf(stderr, "bench_journal_write: expected %d journal rows\n", expected);
        return 1;
    }
    DBHelper::setDatabasePath({});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EnvConfig::loadFromText(QStringLiteral("QUESTION_KEY=bench-key-0123456789"));
    if (const int failed = measure(QCoreApplication::applicationDirPath(), "disk (build folder)"))
        return failed;
    if (QDir(QStringLiteral("/dev/shm")).exists())
        return measure(QStringLiteral("/dev/shm"), "memory (/dev/shm)");
    return 0;
}
