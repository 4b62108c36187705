// Downloading one subject bank of 5,000 questions and 20,000 options from the reference service
// on loopback and storing it, through the application's own path (QuestionProvider's
// fetchBankTask and storeBankTask: the compressed answer, decoding on a worker thread, the bulk
// writer's transaction), against the floor: the same bytes fetched raw by the same network
// manager and the same rows, encoded beforehand, inserted with raw prepared statements in one
// transaction on a connection set up alike (write-ahead log, normal syncing); the raw fetch keeps
// the bytes compressed, as they travel, so the floor inflates nothing. Floor and measured
// runs alternate, each on a fresh database file. A 1 ms timer on the UI thread records the
// longest gap between its ticks during every measured run (goal: under 16 ms at worst); the
// time goal is a ratio of at most 1.5. Prints min / median / max of the runs.
#include "helpers/database/database_helper.h"
#include "helpers/secrets/env_config.h"
#include "models/user.h"
#include "providers/question_provider.h"
#include "raw_sqlite.h"
#include "services/api/question_api.h"
#include "services/network/gzip_body.h"
#include "services/network/service_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <qcoro/qcoronetworkreply.h>
#include <sqlite3.h>
#include <vector>

#ifndef STUDYQUILL_SERVICE_BINARY
#define STUDYQUILL_SERVICE_BINARY "studyquill-service"
#endif
#ifndef STUDYQUILL_SERVICE_SEED_DIR
#define STUDYQUILL_SERVICE_SEED_DIR "service/seed"
#endif

namespace {

constexpr int kRuns = 3;
constexpr qint64 kSubject = 1; // no practice paper uses it: its bank is the generated one
constexpr int kQuestions = 5000;

// Runs a coroutine to its end (a nested loop: this is a benchmark, not the application).
template <class T> T finish(QCoro::Task<T> task) {
    QEventLoop loop;
    std::optional<T> result;
    [](QCoro::Task<T> inner, std::optional<T>& out, QEventLoop& quit) -> QCoro::Task<> {
        out.emplace(co_await std::move(inner));
        quit.quit();
    }(std::move(task), result, loop);
    if (!result)
        loop.exec();
    return std::move(*result);
}

class Service {
public:
    bool start() {
        m_process.setProgram(QStringLiteral(STUDYQUILL_SERVICE_BINARY));
        m_process.setArguments({"--port", "0", "--data-dir", m_dir.path(), "--fast-hash",
                                "--seed-dir", STUDYQUILL_SERVICE_SEED_DIR, "--generate-bank",
                                QString::number(kQuestions), "--generate-subject",
                                QString::number(kSubject)});
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine() && clock.elapsed() < 120000) {
            if (m_process.state() != QProcess::Running)
                return false;
            m_process.waitForReadyRead(200);
        }
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        const QString port = line.section(QLatin1Char(':'), -1);
        if (!line.startsWith(QLatin1String("listening on https://")))
            return false;
        qputenv("STUDYQUILL_SERVICE_HOST", ("127.0.0.1:" + port).toUtf8());
        qputenv("STUDYQUILL_CA_FILE", QDir(m_dir.path()).filePath("cert.pem").toUtf8());
        return true;
    }
    ~Service() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

// The longest gap between the ticks of a 1 ms timer on this (the UI) thread.
class StallWatch {
public:
    StallWatch() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.nsecsElapsed());
            m_clock.restart();
        });
    }
    void start() {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    double stop() {
        m_timer.stop();
        m_longest = std::max(m_longest, m_clock.nsecsElapsed());
        return double(m_longest) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// A fresh database file with the application's schema; the token stored in it.
QString freshDatabase(const QTemporaryDir& dir, int n, const QString& token) {
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bank_%1").arg(n));
    DBHelper::setDatabasePath(path);
    finish(User::addAuthToken(token));
    return path;
}

using raw_sqlite::exec;

// Texts become UTF-8 bytes here, before any run, so the floor only binds and steps.
QVariantList preEncoded(const Row& row) {
    QVariantList values = row.values();
    for (QVariant& value : values) {
        if (value.typeId() == QMetaType::QString)
            value = value.toString().toUtf8();
    }
    return values;
}

void bind(sqlite3_stmt* stmt, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        if (value.isNull()) {
            sqlite3_bind_null(stmt, i + 1);
        } else if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray& text = *static_cast<const QByteArray*>(value.constData());
            sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
        }
    }
}

// The rows of the bank as they are stored, in column order, encoded once before the runs.
struct EncodedBank {
    std::vector<QVariantList> questions;
    std::vector<QVariantList> options;
    QString questionSql;
    QString optionSql;
};

EncodedBank encode(const QList<Question>& bank) {
    EncodedBank encoded;
    const auto sqlFor = [](const QString& table, const Row& row) {
        QStringList marks;
        marks.fill(QStringLiteral("?"), row.size());
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, row.keys().join(", "), marks.join(", "));
    };
    for (const Question& question : bank) {
        const Row row = question.localToJson(Track::Shape::Objective);
        if (encoded.questionSql.isEmpty())
            encoded.questionSql = sqlFor("utme_questions", row);
        encoded.questions.push_back(preEncoded(row));
        for (const Option& option : question.options()) {
            const Row optionRow = option.localToJson();
            if (encoded.optionSql.isEmpty())
                encoded.optionSql = sqlFor("utme_options", optionRow);
            encoded.options.push_back(preEncoded(optionRow));
        }
    }
    return encoded;
}

void insertRaw(const QString& path, const EncodedBank& bank) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    exec(db, "PRAGMA journal_mode = WAL");
    exec(db, "PRAGMA synchronous = NORMAL");
    exec(db, "BEGIN IMMEDIATE");
    for (const auto& [sql, rows] : {std::pair{&bank.questionSql, &bank.questions},
                                    std::pair{&bank.optionSql, &bank.options}}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql->toUtf8().constData(), -1, &stmt, nullptr);
        for (const QVariantList& row : *rows) {
            bind(stmt, row);
            if (sqlite3_step(stmt) != SQLITE_DONE)
                std::fprintf(stderr, "bench_download: insert: %s\n", sqlite3_errmsg(db));
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The bank's bytes as they travel (compressed, left so), nothing inflated or decoded.
QCoro::Task<QByteArray> fetchRaw(QString token) {
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(qEnvironmentVariable("STUDYQUILL_CA_FILE"));
    QNetworkRequest request(QUrl(QStringLiteral("https://%1/api/utme/questions/subject/%2")
                                     .arg(qEnvironmentVariable("STUDYQUILL_SERVICE_HOST"))
                                     .arg(kSubject)));
    request.setSslConfiguration(ssl);
    request.setRawHeader("Authorization", token.toUtf8());
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Accept-Encoding", "gzip");
    QNetworkReply* reply = ServiceClient::network().get(request);
    co_await reply;
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    co_return body;
}

struct Stats {
    double min, median, max;
};
Stats stats(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    EnvConfig::loadFromText(QStringLiteral("QUESTION_KEY=bench-key-0123456789"));
    Service service;
    if (!service.start()) {
        std::fprintf(stderr, "bench_download: the reference service did not start\n");
        return 1;
    }
    QTemporaryDir dir;
    const ServiceReply login =
        finish(ServiceClient::post("/api/login", HeaderSet::AnonymousJson, {},
                                   QJsonDocument(QJsonObject{{"email", "ada.obi@example.com"},
                                                             {"password", "practise-daily-1"}})));
    const QString token =
        QJsonDocument::fromJson(login.body).object().value(QStringLiteral("token")).toString();
    if (token.isEmpty()) {
        std::fprintf(stderr, "bench_download: no sign-in (%d)\n", login.status);
        return 1;
    }

    // Warm-up: the service builds and compresses the bank once; the rows are encoded for the floor.
    freshDatabase(dir, 0, token);
    const QList<Question> bank =
        finish(QuestionApi::getBySubjectId(Track::utme(), kSubject, token));
    qint64 options = 0;
    for (const Question& question : bank)
        options += question.options().size();
    const EncodedBank encoded = encode(bank);
    const QByteArray wire = finish(fetchRaw(token));
    const QList<BankSize> sizes = finish(QuestionApi::getBankSizes(Track::utme(), token));
    qint64 compressed = 0;
    for (const BankSize& size : sizes)
        if (size.subjectId == kSubject)
            compressed = size.bytes;
    if (!GzipBody::isGzip(wire) || wire.size() != compressed) {
        std::fprintf(stderr, "bench_download: the raw fetch is not the compressed bank\n");
        return 1;
    }
    const QByteArray json = GzipBody::inflate(wire, qint64(AnswerLimit::Bank)).value_or("");
    // The service's answer must take the direct reader, or this measures the general path.
    if (!Question::fromJsonList(json)) {
        std::fprintf(stderr, "bench_download: the bank is not read directly\n");
        return 1;
    }
    std::printf("bank: %lld questions, %lld options, %.1f MB of JSON, %.2f MB on the wire\n",
                static_cast<long long>(bank.size()), static_cast<long long>(options),
                double(json.size()) / 1e6, double(compressed) / 1e6);

    QuestionProvider holder(nullptr);
    StallWatch watch;
    std::vector<double> floors, measured, ratios, stalls;
    for (int run = 1; run <= kRuns; ++run) {
        // Floor.
        const QString floorPath = freshDatabase(dir, run * 10, token);
        DBHelper::close();
        QElapsedTimer clock;
        clock.start();
        const QByteArray bytes = finish(fetchRaw(token));
        insertRaw(floorPath, encoded);
        const double floor = clock.nsecsElapsed() / 1e6;
        if (bytes.size() != wire.size())
            std::fprintf(stderr, "bench_download: the raw fetch got %lld bytes\n",
                         static_cast<long long>(bytes.size()));

        // Measured: the application's path.
        freshDatabase(dir, run * 10 + 1, token);
        watch.start();
        clock.restart();
        auto progress = std::make_shared<DownloadProgress>();
        BankFetch fetched =
            finish(holder.fetchBankTask(Subject(kSubject, "Agricultural Science"), progress));
        const double fetchedAt = clock.nsecsElapsed() / 1e6;
        const bool stored = finish(holder.storeBankTask(std::move(fetched), progress));
        const double ours = clock.nsecsElapsed() / 1e6;
        const double stall = watch.stop();
        const int rows = DBHelper::rawQuery("SELECT COUNT(*) AS n FROM utme_options")
                             .value(0)
                             .value("n")
                             .toInt();
        if (!stored || rows != int(options))
            std::fprintf(stderr, "bench_download: run %d stored %d options\n", run, rows);

        floors.push_back(floor);
        measured.push_back(ours);
        ratios.push_back(ours / floor);
        stalls.push_back(stall);
        std::printf(
            "run %d: floor %.1f ms, download %.1f ms (records after %.1f), ratio %.2f, longest UI "
            "stall %.1f ms\n",
            run, floor, ours, fetchedAt, ours / floor, stall);
    }
    const Stats f = stats(floors), m = stats(measured), r = stats(ratios), s = stats(stalls);
    std::printf("floor ms      min %.1f median %.1f max %.1f\n", f.min, f.median, f.max);
    std::printf("download ms   min %.1f median %.1f max %.1f\n", m.min, m.median, m.max);
    std::printf("ratio         min %.2f median %.2f max %.2f (goal <= 1.5)\n", r.min, r.median,
                r.max);
    std::printf("UI stall ms   min %.1f median %.1f max %.1f (goal: worst < 16)\n", s.min, s.median,
                s.max);
    return 0;
}
