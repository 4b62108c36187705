// The results against the real reference service: sessions sat online on one device are the
// recent sessions and the history of another, stored there once; the service's statistics of
// the same sessions equal the device's.
#include "models/statistics.h"
#include "providers/answer_provider.h"
#include "providers/score_provider.h"
#include "services/api/question_api.h"
#include "services/api/stats_api.h"
#include "services/network/service_client.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/session_fixture.h"
#include "support/test_profile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace session_fixture;

class ResultsServiceTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.error())); }

    // The whole path against the reference service: sessions sat online on one device are the
    // recent sessions of another, newest first, stored there so the next open is local.
    void sessionsSatOnOneDeviceShowOnAnother() {
        const ServiceReply login = await(
            ServiceClient::post("/api/login", HeaderSet::AnonymousJson, {},
                                QJsonDocument(QJsonObject{{"email", "ada.obi@example.com"},
                                                          {"password", "practise-daily-1"}})));
        const QString token = ServiceClient::expect(login, 200, "login")["token"].toString();
        const ServiceReply me =
            await(ServiceClient::get("/api/users/auth", HeaderSet::AuthenticatedJson, token));
        const qint64 userId = ServiceClient::expect(me, 200, "me")["id"].toInteger();
        QVERIFY(!token.isEmpty());
        const QList<Question> set =
            await(QuestionApi::getQuestionsBySubjectAndYear(Track::utme(), 2, 2024, token));
        QVERIFY(set.size() >= 4);
        {
            TestProfile first;
            storeSignedInUser(userId);
            QVERIFY(await(User::addAuthToken(token)) > 0);
            AnswerProvider answers(nullptr);
            // Four sessions: all right, then three, two and one right of four.
            for (int right = 4; right >= 1; --right) {
                QList<Answer> sat;
                for (int i = 0; i < 4; ++i) {
                    Question q = set[i];
                    const auto correct =
                        std::find_if(q.options().begin(), q.options().end(),
                                     [](const Option& o) { return o.isCorrect(); });
                    q.setSelectedOption(
                        i < right ? *correct
                                  : q.options().at(correct == q.options().begin() ? 1 : 0));
                    q.setTime(10);
                    sat << Answer::fromSession(q);
                }
                QVERIFY(await(answers.insertTask(sat, {"2"})));
            }
        }
        TestProfile second;
        storeSignedInUser(userId);
        QVERIFY(await(User::addAuthToken(token)) > 0);
        ScoreProvider holder(nullptr);
        const auto recent = await(holder.getRecentByUserIdTask(userId));
        QVERIFY(recent);
        QCOMPARE(recent->size(), 3);
        QCOMPARE(recent->at(0).score(), 25);
        QCOMPARE(recent->at(2).score(), 75);
        QCOMPARE(recent->at(0).subjects().first().years(), QList<int>{2024});
        QCOMPARE(rowCount("utme_scores"), 3);
        // Stored: the next read is local and gives the same sessions.
        const auto again = await(holder.getRecentByUserIdTask(userId));
        QCOMPARE(again->size(), 3);
        QCOMPARE(again->at(0).scoreId(), recent->at(0).scoreId());

        // All four come with the history (three stored are not more than the latest three).
        const auto all = await(holder.getAllByUserIdTask());
        QVERIFY(all);
        QCOMPARE(all->size(), 4);
        QCOMPARE(rowCount("utme_scores"), 4);

        // Another user may not read these rows.
        const ServiceReply refused =
            await(ServiceClient::get(QStringLiteral("/api/scores/recent/user/%1/2").arg(userId + 1),
                                     HeaderSet::AuthenticatedJson, token));
        QCOMPARE(refused.status, 403);
    }

    // The service computes the same figures from the sessions it keeps as the device does from
    // the same sessions stored locally.
    void theServicesFiguresEqualTheDevicesForTheSameSessions() {
        const ServiceReply login = await(
            ServiceClient::post("/api/login", HeaderSet::AnonymousJson, {},
                                QJsonDocument(QJsonObject{{"email", "tunde.bello@example.com"},
                                                          {"password", "past-questions-2"}})));
        const QString token = ServiceClient::expect(login, 200, "login")["token"].toString();
        const ServiceReply me =
            await(ServiceClient::get("/api/users/auth", HeaderSet::AuthenticatedJson, token));
        const qint64 userId = ServiceClient::expect(me, 200, "me")["id"].toInteger();
        QList<Question> set =
            await(QuestionApi::getQuestionsBySubjectAndYear(Track::utme(), 2, 2024, token));
        QVERIFY(set.size() >= 6);
        set = set.mid(0, 6);

        TestProfile profile;
        storeSignedInUser(userId);
        QVERIFY(await(User::addAuthToken(token)) > 0);
        // The subjects list is stored at start-up; the by-subject figures join it.
        QVERIFY(Subject::insert(Subject(2, "Mathematics")) >= 0);
        AnswerProvider answers(nullptr);
        for (int round = 0; round < 2; ++round) {
            QList<Answer> sat;
            for (int i = 0; i < set.size(); ++i) {
                Question q = set[i];
                const auto correct = std::find_if(q.options().begin(), q.options().end(),
                                                  [](const Option& o) { return o.isCorrect(); });
                if (i % 3 != 2)
                    q.setSelectedOption(
                        (i + round) % 2 == 0
                            ? *correct
                            : q.options().at(correct == q.options().begin() ? 1 : 0));
                q.setTime(i % 3 == 2 ? std::optional<int>() : std::optional<int>(5 + i + round));
                sat << Answer::fromSession(q);
            }
            QVERIFY(await(answers.insertTask(sat, {"2"})));
        }
        const Statistics remote = await(StatsApi::getStats(Track::utme(), token));
        const Statistics local =
            StatsQueries::compute(Track::utme(), QDateTime::currentDateTime().date());
        QCOMPARE(remote.averageScore, local.averageScore);
        QCOMPARE(remote.averageTime, local.averageTime);
        QCOMPARE(remote.averageScoreBySubject.size(), 1);
        QCOMPARE(local.averageScoreBySubject.size(), 1);
        QCOMPARE(remote.averageTimeBySubject.size(), 1);
        QCOMPARE(local.averageTimeBySubject.size(), 1);
        QCOMPARE(local.last30DaysScore.size(), 1);
        QCOMPARE(remote.averageScoreBySubject[0].score(), local.averageScoreBySubject[0].score());
        QCOMPARE(remote.averageTimeBySubject[0].time(), local.averageTimeBySubject[0].time());
        QCOMPARE(remote.last30DaysScore.size(), 1);
        QCOMPARE(remote.last30DaysScore[0].createdAt(), local.last30DaysScore[0].createdAt());
        QCOMPARE(remote.last30DaysScore[0].score(), local.last30DaysScore[0].score());
        QCOMPARE(remote.averageScoreByTopic.size(), local.averageScoreByTopic.size());
        for (int i = 0; i < local.averageScoreByTopic.size(); ++i)
            QCOMPARE(remote.averageScoreByTopic[i].score(), local.averageScoreByTopic[i].score());
    }
};

QTEST_MAIN(ResultsServiceTest)
#include "test_results_service.moc"
