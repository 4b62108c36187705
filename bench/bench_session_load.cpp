// Loading a 180-question computer-based test (English 60, three other subjects 40 each) with its
// options from a local bank of 50,000 questions and 200,000 options, through
// QuestionProvider::getQuestionsBySubjectAndYearTask (local set, one options read per set,
// texts unscrambled into records), against two floors: a tight raw SQLite read of the same rows
// (one prepared join per subject, each kept column read once), and the same read that also
// makes the texts into strings and unscrambles them. Repetitions of the three interleave.
// Prints provider / each floor (medians of processor and of wall-clock time); the goal is at
// most 1.5 times the read that unscrambles.
#include "helpers/database/database_helper.h"
#include "helpers/secrets/env_config.h"
#include "helpers/secrets/stored_text.h"
#include "main/platform_services.h"
#include "providers/question_provider.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>

namespace {

constexpr int kQuestions = 50000;
constexpr int kOptionsPerQuestion = 4;
constexpr int kSessionYear = 2023;
// The paper sat: subject id and its number of questions.
const std::vector<std::pair<int, int>> kSession = {{8, 60}, {2, 40}, {3, 40}, {12, 40}};

// Everything else of the bank: 20 subjects over 25 years, filled up to kQuestions.
struct Paper {
    int subject;
    int year;
    int count;
};

std::vector<Paper> bankPapers() {
    std::vector<Paper> papers;
    int sessionQuestions = 0;
    for (const auto& [subject, count] : kSession) {
        papers.push_back({subject, kSessionYear, count});
        sessionQuestions += count;
    }
    std::vector<Paper> others;
    for (int subject = 1; subject <= 20; ++subject) {
        for (int year = 1999; year <= 2023; ++year) {
            const bool inSession = year == kSessionYear &&
                                   (subject == 8 || subject == 2 || subject == 3 || subject == 12);
            if (!inSession)
                others.push_back({subject, year, 0});
        }
    }
    const int rest = kQuestions - sessionQuestions;
    for (std::size_t i = 0; i < others.size(); ++i)
        others[i].count = rest / int(others.size()) + (int(i) < rest % int(others.size()) ? 1 : 0);
    papers.insert(papers.end(), others.begin(), others.end());
    // Banks are downloaded subject by subject, so a subject's years lie together.
    std::stable_sort(papers.begin(), papers.end(),
                     [](const Paper& a, const Paper& b) { return a.subject < b.subject; });
    return papers;
}

class LocalBank {
public:
    LocalBank() {
        EnvConfig::loadFromText(QStringLiteral("QUESTION_KEY=bench-key-0123456789"));
        m_path = QDir(m_dir.path()).filePath(QStringLiteral("stq_database_one"));
        DBHelper::setDatabasePath(m_path);
        Rows questions;
        Rows options;
        int sid = 0;
        int optionSid = 0;
        for (const Paper& paper : bankPapers()) {
            for (int n = 0; n < paper.count; ++n) {
                ++sid;
                questions.append(
                    {{"sid", sid},
                     {"subject_id", paper.subject},
                     {"year", paper.year},
                     {"topic", QStringLiteral("Topic %1").arg(sid % 37)},
                     {"article", QString()},
                     {"text", StoredText::scramble(
                                  QStringLiteral("Question %1: which of the following best "
                                                 "explains the observation described above?")
                                      .arg(sid))},
                     {"q_table", QVariant()},
                     {"image", QString()}});
                for (int o = 0; o < kOptionsPerQuestion; ++o) {
                    options.append(
                        {{"sid", ++optionSid},
                         {"question_id", sid},
                         {"text", StoredText::scramble(
                                      QStringLiteral("Option %1 of question %2").arg(o).arg(sid))},
                         {"is_correct", o == 0 ? 1 : 0},
                         {"description",
                          StoredText::scramble(QStringLiteral("Option %1 is right because the "
                                                              "passage says so.")
                                                   .arg(o))}});
                }
            }
        }
        DBHelper::insert("subjects", {{"sid", 8}, {"name", "Use of English"}});
        DBHelper::batchInsert(QStringLiteral("utme_questions"), questions);
        DBHelper::batchInsert(QStringLiteral("utme_options"), options);
    }
    ~LocalBank() { DBHelper::setDatabasePath({}); }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

const LocalBank& bank() {
    static const LocalBank instance;
    return instance;
}

// The floors: the same rows in one prepared join per subject on a connection opened once,
// reading each column the application keeps once. The first only touches the bytes; the second
// also makes the texts into strings and unscrambles the scrambled ones, which the application
// must do too.
constexpr const char* kTightJoin =
    "SELECT q.sid, q.year, q.subject_id, q.topic, q.article, q.text, q.q_table, q.image, "
    "q.created_at, q.updated_at, o.sid, o.question_id, o.text, o.is_correct, o.description, "
    "o.created_at, o.updated_at FROM utme_questions AS q JOIN utme_options AS o "
    "ON o.question_id = q.sid WHERE q.subject_id = ? AND q.year = ?";
constexpr int kQuestionText = 5;
constexpr int kOptionText = 12;
constexpr int kOptionDescription = 14;
constexpr int kColumns = 17;

QByteArrayView columnBytes(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return QByteArrayView(text, text ? sqlite3_column_bytes(stmt, column) : 0);
}

template <class PerRow> void tightRead(benchmark::State& state, PerRow perRow) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(bank().path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kTightJoin, -1, &stmt, nullptr);
    for (auto _ : state) {
        int options = 0;
        for (const auto& [subject, count] : kSession) {
            sqlite3_bind_int(stmt, 1, subject);
            sqlite3_bind_int(stmt, 2, kSessionYear);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                ++options;
                perRow(stmt);
            }
            sqlite3_reset(stmt);
        }
        if (options != 180 * kOptionsPerQuestion)
            state.SkipWithError("the floor did not read every option");
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_TightRead(benchmark::State& state) {
    std::size_t bytes = 0;
    tightRead(state, [&bytes](sqlite3_stmt* stmt) {
        for (int c = 0; c < kColumns; ++c) {
            if (c == 0 || c == 1 || c == 2 || c == 10 || c == 11 || c == 13)
                bytes += std::size_t(sqlite3_column_int64(stmt, c));
            else
                bytes += std::size_t(columnBytes(stmt, c).size());
        }
    });
    benchmark::DoNotOptimize(bytes);
}

void BM_TightReadUnscramble(benchmark::State& state) {
    qsizetype characters = 0;
    tightRead(state, [&characters](sqlite3_stmt* stmt) {
        for (int c = 0; c < kColumns; ++c) {
            if (c == 0 || c == 1 || c == 2 || c == 10 || c == 11 || c == 13) {
                characters += qsizetype(sqlite3_column_int64(stmt, c) & 1);
            } else {
                const QByteArrayView bytes = columnBytes(stmt, c);
                const bool scrambled =
                    c == kQuestionText || c == kOptionText || c == kOptionDescription;
                const QString text =
                    scrambled ? StoredText::unscrambleBytes(bytes) : QString::fromUtf8(bytes);
                characters += text.size();
            }
        }
    });
    benchmark::DoNotOptimize(characters);
}

void BM_ProviderSessionLoad(benchmark::State& state) {
    bank();
    QuestionProvider provider(nullptr);
    for (auto _ : state) {
        provider.clearFetchedQuestionsSelection();
        int questions = 0;
        for (const auto& [subject, count] : kSession)
            questions +=
                QCoro::waitFor(provider.getQuestionsBySubjectAndYearTask(subject, kSessionYear));
        int options = 0;
        for (const FetchedSet& set : provider.fetchedQuestions()) {
            for (const Question& question : set.questions)
                options += int(question.options().size());
        }
        if (questions != 180 || options != 180 * kOptionsPerQuestion)
            state.SkipWithError("the session is incomplete");
    }
}

BENCHMARK(BM_TightRead)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TightReadUnscramble)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ProviderSessionLoad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// Keeps the medians of every benchmark: wall-clock time, and processor time, which other work
// on a shared machine disturbs less.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> realMedians;
    std::map<std::string, double> cpuMedians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                realMedians[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpuMedians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Repetitions of the floor and of the measured load alternate, so a busy machine slows both.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    // No connectivity plug-in: the local sets are complete, so nothing asks for the network.
    PlatformServices::setRegistry(nullptr);
    bank(); // fill the bank before anything is timed
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (auto* medians : {&reporter.cpuMedians, &reporter.realMedians}) {
        const char* kind = medians == &reporter.cpuMedians ? "processor" : "wall-clock";
        const double measured = (*medians)["BM_ProviderSessionLoad"];
        const double tight = (*medians)["BM_TightRead"];
        const double unscrambling = (*medians)["BM_TightReadUnscramble"];
        if (measured <= 0 || tight <= 0 || unscrambling <= 0)
            continue;
        std::printf("median %s time: provider %.3f ms, tight read %.3f ms, tight read and "
                    "unscramble %.3f ms\n",
                    kind, measured, tight, unscrambling);
        std::printf("  session load through QuestionProvider / tight read: %.2f\n",
                    measured / tight);
        std::printf("  session load through QuestionProvider / tight read and unscramble: %.2f  "
                    "(goal: at most 1.5)\n",
                    measured / unscrambling);
    }
    benchmark::Shutdown();
    return 0;
}
