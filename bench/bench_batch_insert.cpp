// Storing a downloaded bank: 10,000 question rows and 40,000 option rows with scrambled texts,
// through DBHelper::batchInsert against raw SQLite prepared inserts of the same rows in one
// transaction (the floor). Prints batchInsert / floor; the goal is at most 1.5.
#include "helpers/database/database_helper.h"
#include "helpers/secrets/env_config.h"
#include "helpers/secrets/stored_text.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>

namespace {

constexpr int kQuestions = 10000;
constexpr int kOptionsPerQuestion = 4;

struct Bank {
    Rows questions;
    Rows options;
};

const Bank& bank() {
    static const Bank data = [] {
        EnvConfig::loadFromText(QStringLiteral("QUESTION_KEY=bench-key-0123456789"));
        Bank b;
        b.questions.reserve(kQuestions);
        b.options.reserve(kQuestions * kOptionsPerQuestion);
        int optionSid = 1;
        for (int q = 1; q <= kQuestions; ++q) {
            const QString text =
                QStringLiteral("Question %1: which of the following best explains the "
                               "observation described in the passage above?")
                    .arg(q);
            b.questions.append({{"sid", q},
                                {"subject_id", 1 + q % 20},
                                {"year", 2000 + q % 24},
                                {"topic", QStringLiteral("Topic %1").arg(q % 37)},
                                {"article", QString()},
                                {"text", StoredText::scramble(text)},
                                {"q_table", QVariant()},
                                {"image", QVariant()}});
            for (int o = 0; o < kOptionsPerQuestion; ++o, ++optionSid) {
                b.options.append(
                    {{"sid", optionSid},
                     {"question_id", q},
                     {"text",
                      StoredText::scramble(QStringLiteral("Option %1 of %2").arg(o).arg(q))},
                     {"is_correct", o == 0 ? 1 : 0},
                     {"description",
                      StoredText::scramble(QStringLiteral("Because option %1 is right.").arg(o))}});
            }
        }
        return b;
    }();
    return data;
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

// The floor: one prepared INSERT per table, values bound straight from UTF-8 bytes.
void rawInsert(sqlite3* db, const char* table, const Rows& rows) {
    const QStringList columns = rows.first().keys();
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(QLatin1String(table), columns.join(','), marks.join(','))
                               .toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    for (const Row& row : rows) {
        int index = 1;
        for (auto it = row.cbegin(); it != row.cend(); ++it, ++index) {
            const QVariant& v = it.value();
            if (v.isNull())
                sqlite3_bind_null(stmt, index);
            else if (v.typeId() == QMetaType::Int)
                sqlite3_bind_int64(stmt, index, v.toInt());
            else {
                const QByteArray text = v.toString().toUtf8();
                sqlite3_bind_text(stmt, index, text.constData(), int(text.size()),
                                  SQLITE_TRANSIENT);
            }
        }
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

void BM_RawPreparedInserts(benchmark::State& state) {
    const Bank& data = bank();
    for (auto _ : state) {
        state.PauseTiming();
        FreshDatabase fresh;
        DBHelper::close();
        sqlite3* db = nullptr;
        sqlite3_open(fresh.path().toUtf8().constData(), &db);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        rawInsert(db, "utme_questions", data.questions);
        rawInsert(db, "utme_options", data.options);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

void BM_BatchInsert(benchmark::State& state) {
    const Bank& data = bank();
    for (auto _ : state) {
        state.PauseTiming();
        FreshDatabase fresh;
        state.ResumeTiming();
        DBHelper::batchInsert(QStringLiteral("utme_questions"), data.questions);
        DBHelper::batchInsert(QStringLiteral("utme_options"), data.options);
        state.PauseTiming();
        const auto stored =
            DBHelper::rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM utme_options"));
        if (stored.first().value(QStringLiteral("n")).toInt() != kQuestions * kOptionsPerQuestion)
            state.SkipWithError("not every option row was stored");
        state.ResumeTiming();
    }
}

BENCHMARK(BM_RawPreparedInserts)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BatchInsert)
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
    benchmark::Initialize(&argc, argv);
    bank(); // scramble the texts before anything is timed
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.medians["BM_RawPreparedInserts"];
    const double measured = reporter.medians["BM_BatchInsert"];
    if (floor > 0 && measured > 0)
        std::printf("batchInsert / raw prepared inserts (median): %.2f  (goal: at most 1.5)\n",
                    measured / floor);
    benchmark::Shutdown();
    return 0;
}
