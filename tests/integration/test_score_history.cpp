// The score history against replies the reference service never gives, from a canned server:
// the local store taken as complete only beyond the
// latest three sessions; service rows that are broken or that collide with stored numbers.
#include "models/score.h"
#include "providers/answer_provider.h"
#include "providers/score_provider.h"
#include "screens/score/score_card.h"
#include "screens/score/score_share.h"
#include "services/network/service_client.h"
#include "support/await.h"
#include "support/canned_https_server.h"
#include "support/session_fixture.h"
#include "support/test_profile.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace session_fixture;

namespace {

QJsonObject serviceRow(qint64 id, const QString& scoreId, qint64 subjectId, int score) {
    return {{"id", id},
            {"user", QJsonObject{{"id", 1}}},
            {"score_id", scoreId},
            {"type", "utme"},
            {"topic", ""},
            {"subject",
             QJsonObject{{"id", subjectId}, {"name", QStringLiteral("Subject %1").arg(subjectId)}}},
            {"score", score},
            {"year", 2023},
            {"created_at", QJsonObject{{"Time", "2026-12-15 09:00:00"}, {"Valid", true}}},
            {"updated_at", QJsonObject{{"Time", "2026-12-15 09:00:00"}, {"Valid", true}}}};
}

QByteArray json(const QJsonArray& array) {
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// `sessions` device-scored sessions of one subject each, stored as a submission would.
void storeLocalSessions(int sessions, qint64 subjectId = 2) {
    QList<Score> rows;
    for (int i = 0; i < sessions; ++i) {
        Score row;
        row.setId(i + 1);
        row.setUserId(1);
        row.setScoreId(QStringLiteral("local-%1").arg(i));
        row.setSubject(Subject(subjectId, QString()));
        row.setScore(50 + i);
        row.setYear(2022);
        row.setTimeStamps(QStringLiteral("2026-12-1%1T08:00:00Z").arg(i), QString());
        rows << row;
    }
    QVERIFY(Score::insertAll(Track::utme(), rows));
}

int requestsTo(const QList<CannedHttpsServer::Request>& requests, const QByteArray& path) {
    int n = 0;
    for (const auto& request : requests)
        n += request.path == path ? 1 : 0;
    return n;
}

} // namespace

class ScoreHistoryTest : public QObject {
    Q_OBJECT

    CannedHttpsServer m_server;

    qsizetype m_seen = 0;

    // The server, with the requests of earlier tests left behind (see requestsTo).
    CannedHttpsServer& canned() {
        m_seen = m_server.requests().size();
        return m_server;
    }
    QList<CannedHttpsServer::Request> fresh() const { return m_server.requests().mid(m_seen); }

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }

    // Three sessions may be all there is, or only the latest of many: the service is asked.
    // A fourth proves the store holds more than the latest three, and the service is not asked.
    void threeStoredSessionsAskTheServiceFourDoNot_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("requests");
        QTest::newRow("three") << 3 << 1;
        QTest::newRow("four") << 4 << 0;
    }
    void threeStoredSessionsAskTheServiceFourDoNot() {
        QFETCH(int, stored);
        QFETCH(int, requests);
        CannedHttpsServer& server = canned();
        server.answer(200, json({serviceRow(900, "service-a", 3, 70)}));
        TestProfile profile;
        storeSignedInUser();
        QVERIFY(await(User::addAuthToken("Bearer canned")) > 0);
        storeLocalSessions(stored);

        ScoreProvider holder(nullptr);
        const auto sessions = await(holder.getAllByUserIdTask());
        QVERIFY(sessions);
        QCOMPARE(requestsTo(fresh(), "/api/utme/scores/user"), requests);
        // Every stored session shows, the service's too once fetched; a subject missing from
        // the local subjects table keeps its number.
        QCOMPARE(sessions->size(), stored + requests);
        QCOMPARE(sessions->first().subjects().first().id(), 2);
        QCOMPARE(sessions->first().subjects().first().score(), 50);
    }

    void offlineHistoryIsTheLocalOne() {
        canned();
        TestProfile profile;
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        storeSignedInUser();
        QVERIFY(await(User::addAuthToken("Bearer canned")) > 0);
        storeLocalSessions(2);
        ScoreProvider holder(nullptr);
        QCOMPARE(await(holder.getAllByUserIdTask())->size(), 2);
        QVERIFY(fresh().isEmpty());
    }

    // The history is read on its own connection: a store it cannot read gives an empty history
    // and one log line on the UI thread, never a crash.
    void anUnreadableStoreGivesAnEmptyHistory() {
        TestProfile profile;
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        storeSignedInUser();
        storeLocalSessions(2);
        DBHelper::database().execute("DROP TABLE utme_scores");
        LogCapture log;
        ScoreProvider holder(nullptr);
        const auto sessions = await(holder.getAllByUserIdTask());
        QVERIFY(sessions && sessions->isEmpty());
        QCOMPARE(log.count("ScoreProvider - getAllByUserId"), 1);
    }

    // A broken row is left out and the others show; a stored row is never overwritten by a
    // service row of another session that carries the same number, and a second fetch stores
    // nothing twice.
    void serviceRowsAreReadOneByOneAndStoredOnce() {
        CannedHttpsServer& server = canned();
        QJsonObject noScoreId = serviceRow(5, "x", 3, 10);
        noScoreId.remove("score_id");
        QJsonObject textScore = serviceRow(6, "y", 3, 10);
        textScore["score"] = "ten";
        server.answer(200, json({serviceRow(1, "service-a", 3, 70), noScoreId, textScore,
                                 serviceRow(2, "service-a", 4, 90), QJsonValue(7)}));
        TestProfile profile;
        storeSignedInUser();
        QVERIFY(await(User::addAuthToken("Bearer canned")) > 0);
        storeLocalSessions(1); // sid 1, "local-0"

        ScoreProvider holder(nullptr);
        const auto sessions = await(holder.getAllByUserIdTask());
        QVERIFY(sessions);
        QCOMPARE(sessions->size(), 2);
        QCOMPARE(sessions->at(1).scoreId(), QStringLiteral("service-a"));
        QCOMPARE(sessions->at(1).score(), 160);
        QCOMPARE(column("utme_scores", "score_id"),
                 (QVariantList{"local-0", "service-a", "service-a"}));
        QCOMPARE(column("utme_scores", "sid"), (QVariantList{1, 2, 3}));
        QCOMPARE(DBHelper::rawQuery("SELECT name FROM subjects WHERE sid = 4").value(0)["name"],
                 QVariant("Subject 4"));

        // Asked again (still not more than three sessions): nothing is stored twice.
        QVERIFY(await(holder.getAllByUserIdTask()));
        QCOMPARE(rowCount("utme_scores"), 3);
    }

    void failedAnswersGiveEmptyLists_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray("{\"message\":\"down\"}");
        QTest::newRow("not a list") << 200 << QByteArray("{\"id\":1}");
        QTest::newRow("not JSON") << 200 << QByteArray("[{\"id\":");
    }
    void failedAnswersGiveEmptyLists() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        CannedHttpsServer& server = canned();
        server.answer(status, body);
        TestProfile profile;
        storeSignedInUser();
        QVERIFY(await(User::addAuthToken("Bearer canned")) > 0);
        ScoreProvider holder(nullptr);
        const auto recent = await(holder.getRecentByUserIdTask(1));
        QVERIFY(recent && recent->isEmpty());
        QCOMPARE(fresh().size(), 1);
        QCOMPARE(fresh().last().path, QByteArray("/api/scores/recent/user/1/2"));
        QCOMPARE(rowCount("utme_scores"), 0);
    }

    void withoutATokenTheServiceIsNotAsked() {
        canned();
        TestProfile profile;
        ScoreProvider holder(nullptr);
        QVERIFY(!await(holder.getRecentByUserIdTask(1)));
        QVERIFY(fresh().isEmpty());
    }

    void shareWritesThePictureAndHandsOverTheTexts() {
        TestProfile profile;
        Score row;
        row.setId(1);
        row.setScoreId("s");
        row.setSubject(Subject(2, "English"));
        row.setScore(67);
        const Score session = Score::processScore({row}, Track::waec()).first();
        QVERIFY(await(ScoreShare::share(Track::waec(), session, "Ada Obi")));
        const auto& shared = profile.platform().share->shared;
        QCOMPARE(shared.size(), 1);
        QCOMPARE(shared[0].files, QStringList{ScoreShare::filePath()});
        QCOMPARE(shared[0].subject, QStringLiteral("WAEC score on Studyquill"));
        QVERIFY(shared[0].text.startsWith(
            "67/100 (B3) in English! Ada, do A1 if e sure for you \n\nAndroid - "));
        QCOMPARE(QImage::fromData(shared[0].firstFile).size(), QSize(300, 300));
    }
};

QTEST_MAIN(ScoreHistoryTest)
#include "test_score_history.moc"
