// Storing a downloaded bank: 10,000 questions with 40,000 options, from the records a download
// makes, through the application's store path (Question::insertAllQuestionAndOptions: each
// record's columns bound into one prepared insert per table, texts scrambled on the way),
// against the floor: raw SQLite prepared inserts of the same rows in one transaction, every
// value encoded before the clock starts (texts scrambled and in UTF-8). Beside them, the same
// bank as Row maps through DBHelper::batchInsert (the store path before it bound columns).
// Repetitions interleave; prints store path / floor; the goal is at most 1.5.
#include "helpers/database/database_helper.h"
#include "helpers/secrets/env_config.h"
#include "helpers/secrets/stored_text.h"
#include "models/question.h"
#include "models/track.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kQuestions = 10000;
constexpr int kOptionsPerQuestion = 4;

// The records of a downloaded bank, as the service's answer decodes into them.
const QList<Question>& records() {
    static const QList<Question> list = [] {
        EnvConfig::loadFromText(QStringLiteral("QUESTION_KEY=bench-key-0123456789"));
        QList<Question> out;
        out.reserve(kQuestions);
        int optionId = 1;
        for (int q = 1; q <= kQuestions; ++q) {
            QJsonArray options;
            for (int o = 0; o < kOptionsPerQuestion; ++o, ++optionId) {
                options.append(QJsonObject{
                    {"id", optionId},
                    {"question_id", q},
                    {"text", QStringLiteral("Option %1 of %2").arg(o).arg(q)},
                    {"is_correct", o == 0},
                    {"description", QStringLiteral("Because option %1 is right.").arg(o)},
                    {"created_at", "2024-01-01 10:00:00"},
                    {"updated_at", "2024-01-01 10:00:00"}});
            }
            out << Question::fromJson(QJsonObject{
                {"id", q},
                {"year", 2000 + q % 24},
                {"subject_id", 1 + q % 20},
                {"topic", QStringLiteral("Topic %1").arg(q % 37)},
                {"article", ""},
                {"text", QStringLiteral("Question %1: which of the following best explains the "
                                        "observation described in the passage above?")
                             .arg(q)},
                {"image", ""},
                {"created_at", "2024-01-01 10:00:00"},
                {"updated_at", "2024-01-01 10:00:00"},
                {"options", options}});
        }
        return out;
    }();
    return list;
}

// One value of a row, encoded for SQLite ahead of time.
struct Bound {
    enum class Kind { Null, Integer, Text } kind = Kind::Null;
    qint64 integer = 0;
    QByteArray text;
};
using BoundRow = std::vector<Bound>;

struct EncodedTable {
    QByteArray sql;
    std::vector<BoundRow> rows;
};

Bound integer(qint64 value) {
    return {Bound::Kind::Integer, value, {}};
}
Bound text(const QString& value) {
    return {Bound::Kind::Text, 0, value.toUtf8()};
}
Bound nullable(const QString& value) {
    return value.isNull() ? Bound{} : text(value);
}

// The same columns and values the store path writes, scrambled and encoded before timing.
const std::pair<EncodedTable, EncodedTable>& encoded() {
    static const std::pair<EncodedTable, EncodedTable> tables = [] {
        EncodedTable questions{"INSERT INTO utme_questions (sid, year, subject_id, text, q_table, "
                               "topic, article, image, created_at, updated_at) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               {}};
        EncodedTable options{"INSERT INTO utme_options (sid, question_id, text, is_correct, "
                             "description, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                             {}};
        for (const Question& q : records()) {
            questions.rows.push_back({integer(q.id()), integer(q.year()), integer(q.subject().id()),
                                      text(StoredText::scramble(q.text())), nullable(q.qTable()),
                                      text(q.topic()), text(q.article()), text(q.image()),
                                      text(q.createdAt()), text(q.updatedAt())});
            for (const Option& o : q.options())
                options.rows.push_back(
                    {integer(o.id()), integer(o.questionId()), text(StoredText::scramble(o.text())),
                     integer(o.isCorrect() ? 1 : 0), text(StoredText::scramble(o.description())),
                     text(o.createdAt()), text(o.updatedAt())});
        }
        return std::make_pair(std::move(questions), std::move(options));
    }();
    return tables;
}

// A new empty database with the full schema for each run.
class FreshDatabase {
public:
    FreshDatabase() {
        m_path = QDir(m_dir.path()).filePath(QStringLiteral("stq_database_one"));
        DBHelper::setDatabasePath(m_path);
        DBHelper::database();
    }
    ~FreshDatabase() { DBHelper::setDatabasePath({}); }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void rawInsert(sqlite3* db, const EncodedTable& table) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, table.sql.constData(), -1, &stmt, nullptr);
    for (const BoundRow& row : table.rows) {
        for (int i = 0; i < int(row.size()); ++i) {
            const Bound& v = row[std::size_t(i)];
            if (v.kind == Bound::Kind::Integer)
                sqlite3_bind_int64(stmt, i + 1, v.integer);
            else if (v.kind == Bound::Kind::Text)
                sqlite3_bind_text(stmt, i + 1, v.text.constData(), int(v.text.size()),
                                  SQLITE_STATIC);
            else
                sqlite3_bind_null(stmt, i + 1);
        }
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

bool everyOptionStored() {
    const auto stored =
        DBHelper::rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM utme_options"));
    return stored.first().value(QStringLiteral("n")).toInt() == kQuestions * kOptionsPerQuestion;
}

void BM_RawPreparedInserts(benchmark::State& state) {
    const auto& [questions, options] = encoded();
    for (auto _ : state) {
        state.PauseTiming();
        FreshDatabase fresh;
        DBHelper::close();
        sqlite3* db = nullptr;
        sqlite3_open(fresh.path().toUtf8().constData(), &db);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        rawInsert(db, questions);
        rawInsert(db, options);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        if (!everyOptionStored())
            state.SkipWithError("the floor did not store every option");
        state.ResumeTiming();
    }
}

void BM_StorePath(benchmark::State& state) {
    const QList<Question>& bank = records();
    for (auto _ : state) {
        state.PauseTiming();
        FreshDatabase fresh;
        state.ResumeTiming();
        const bool stored = Question::insertAllQuestionAndOptions(Track::utme(), bank);
        state.PauseTiming();
        if (!stored || !everyOptionStored())
            state.SkipWithError("not every option row was stored");
        state.ResumeTiming();
    }
}

// The earlier store path: a Row map per record, one DBHelper::batchInsert per table.
void BM_RowMaps(benchmark::State& state) {
    const QList<Question>& bank = records();
    for (auto _ : state) {
        state.PauseTiming();
        FreshDatabase fresh;
        state.ResumeTiming();
        Rows questions;
        Rows options;
        questions.reserve(bank.size());
        for (const Question& question : bank) {
            questions << question.localToJson(Track::utme().questionShape);
            for (const Option& option : question.options())
                options << option.localToJson();
        }
        DBHelper::batchInsert(Track::utme().questionsTable, questions);
        DBHelper::batchInsert(Track::utme().optionsTable, options);
        state.PauseTiming();
        if (!everyOptionStored())
            state.SkipWithError("not every option row was stored");
        state.ResumeTiming();
    }
}

BENCHMARK(BM_RawPreparedInserts)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StorePath)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RowMaps)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Keeps the median of every benchmark so the ratio can be printed after the run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    // Repetitions of the floor and of the store path alternate, so a busy machine slows both.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    encoded(); // records made and values encoded before anything is timed
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.medians["BM_RawPreparedInserts"];
    const double measured = reporter.medians["BM_StorePath"];
    const double rowMaps = reporter.medians["BM_RowMaps"];
    if (floor > 0 && measured > 0)
        std::printf("median: store path %.1f ms, floor %.1f ms, Row maps %.1f ms\n"
                    "  store path from records / raw prepared inserts of encoded values: %.2f  "
                    "(goal: at most 1.5)\n"
                    "  Row maps through batchInsert / the same floor: %.2f\n",
                    measured, floor, rowMaps, measured / floor, rowMaps / floor);
    benchmark::Shutdown();
    return 0;
}
