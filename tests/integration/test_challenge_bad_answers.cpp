// Answers the reference service never gives, served by a canned HTTPS server: a question with
// fewer than four options, points that are not JSON, a ranking entry without a user. The game
// goes on and nothing breaks.
#include "main/my_app.h"
#include "models/user.h"
#include "providers/wwtbam_provider.h"
#include "routes/navigator.h"
#include "screens/challenge/challenge_round.h"
#include "support/await.h"
#include "support/canned_https_server.h"
#include "support/test_profile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Feeds the challenge game and its holders broken answers and refusals from a canned server, and
// checks that they skip or fall back to neutral values instead of failing. The game test loads the
// questions into the app's holder, then steps a round through them on a clock it moves itself. The
// other tests use holders of their own, one of them destroyed while its calls are still running.
// `question` builds one record with as many options as asked for, the second being the right one.
QByteArray question(int id, int options) {
    QJsonArray list;
    // question(2, 4) gets the option ids 20 to 23 with 21 as the right one; question(3, 0) gets an
    // empty list. The quotes inside the text are there for the round to strip.
    for (int i = 0; i < options; ++i)
        list.append(QJsonObject{{"id", id * 10 + i},
                                {"question_id", id},
                                {"text", QString("\"Option %1\"").arg(i)},
                                {"is_correct", i == 1}});
    const QJsonObject record{{"id", id},
                             {"year", 2024},
                             {"subject", QJsonObject{{"id", 2}, {"name", "Mathematics"}}},
                             {"text", QString("Question %1").arg(id)},
                             {"options", list}};
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

} // namespace

class ChallengeBadAnswersTest : public QObject {
    Q_OBJECT
    CannedHttpsServer m_server;

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }

    void theGameSkipsAQuestionItCannotLayOut() {
        TestProfile profile;
        await(User::addAuthToken("Bearer canned"));
        m_server.answerPath("/api/wwtbam/questions", "[" + question(1, 3) + "," + question(2, 4) +
                                                         "," + question(3, 0) + "]");
        m_server.answerPath("/api/wwtbam/user/add", "not json");
        m_server.answerPath("/api/wwtbam/user/current-month-points", "<html>busy</html>");
        MyApp app(0);
        app.holder<Navigator>()->start(1280);
        auto* holder = app.holder<WWTBAMProvider>();
        await(holder->getQuestionsTask());
        // The holder keeps all three records; leaving out those with 3 and 0 options is done by
        // the round, whose count is 1.
        QCOMPARE(holder->questionCount(), 3);

        qint64 now = 0;
        ChallengeRound round;
        round.setTimeSource([&now] { return now; });
        round.setTrack("utme");
        round.begin();
        QCOMPARE(round.phase(), ChallengeRound::Asking);
        QCOMPARE(round.count(), 1);
        QCOMPARE(round.counterText(), "1 of 1");
        QCOMPARE(round.questionText(), "Question 2");
        QCOMPARE(round.options()->options().at(1).label, "B. Option 1"); // quotes removed

        round.pick(1);
        // The suspense lasts 3000 ms, after which the points are sent; the win sound waits for
        // their answer, hence the real-time wait below.
        now += 3000;
        round.advance();
        QTRY_COMPARE(profile.platform().audio->assets().last(), ChallengeRound::kWinSound);
        QCOMPARE(holder->currentMonthPoints(), 1); // moved though the answer was not JSON
        // Covers the 3000 ms of the reveal and the 500 ms of hiding in one step; with no question
        // left the round then finishes.
        now += 3500;
        round.advance();
        QCOMPARE(round.phase(), ChallengeRound::Finished);
        QCOMPARE(await(holder->getCurrentMonthUserPointsTask()), 1); // cached, not asked
    }

    void brokenPointsAndRankingsGiveNeutralValues() {
        TestProfile profile;
        await(User::addAuthToken("Bearer canned"));
        m_server.answerPath("/api/waec/wwtbam/user/current-month-points", "twelve");
        // A number, but not a whole one: the total becomes 0, not 3 or 4.
        m_server.answerPath("/api/waec/wwtbam/user/last-month-points", "3.5");
        m_server.answerPath("/api/waec/wwtbam/current-month-rank",
                            "[{\"id\": 1, \"points\": 9},"
                            " {\"id\": 2, \"user\": {\"name\": \"Ada\"}, \"points\": 4}]");
        // An object where a list is expected gives an empty list.
        m_server.answerPath("/api/waec/wwtbam/last-month-winners", "{\"winners\": []}");
        WAECWWTBAMProvider holder(nullptr);
        QCOMPARE(await(holder.getCurrentMonthUserPointsTask()), 0);
        QCOMPARE(await(holder.getLastMonthUserPointsTask()), 0);
        const QList<WWTBAM> ranking = await(holder.getCurrentMonthRankTask());
        QCOMPARE(ranking.size(), 2);
        QCOMPARE(ranking.at(0).name(), QString());
        QCOMPARE(ranking.at(1).name(), "Ada");
        QVERIFY(await(holder.getLastMonthWinnersTask()).isEmpty());
        QCOMPARE(m_server.requests().last().path, "/api/waec/wwtbam/last-month-winners");
    }

    // A game page closed while its rankings and totals were asked for: the refusals that come
    // back find their holder gone and are dropped.
    void answersOutliveTheirHolder() {
        TestProfile profile;
        await(User::addAuthToken("Bearer canned"));
        m_server.answer(503, "{\"message\": \"busy\"}");
        auto holder = std::make_unique<WWTBAMProvider>(nullptr);
        // QCoro tasks start running when called, so all three calls are under way before the
        // holder is destroyed.
        QCoro::Task<QList<WWTBAM>> ranking = holder->getCurrentMonthRankTask();
        QCoro::Task<QList<WWTBAM>> winners = holder->getLastMonthWinnersTask();
        QCoro::Task<int> lastMonth = holder->getLastMonthUserPointsTask();
        holder.reset();
        // A Task can be moved but not copied, and the awaited values are neutral ones rather than
        // an exception from the 503.
        QVERIFY(await(std::move(ranking)).isEmpty());
        QVERIFY(await(std::move(winners)).isEmpty());
        QCOMPARE(await(std::move(lastMonth)), 0);
    }
};

QTEST_GUILESS_MAIN(ChallengeBadAnswersTest)
#include "test_challenge_bad_answers.moc"
