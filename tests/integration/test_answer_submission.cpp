// Submissions and review loads against replies the reference service never gives, from a
// canned server: chosen score numbers, refusals and broken bodies (nothing may be half
// stored), an empty reply, and review answers with chosen numbers.
#include "models/answer.h"
#include "models/score.h"
#include "providers/answer_provider.h"
#include "support/await.h"
#include "support/canned_https_server.h"
#include "support/session_fixture.h"
#include "support/test_profile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace session_fixture;

namespace {

// One score as the service would send it. User, session identifier, type and year are fixed, and
// only the score's number, its subject and its value vary. The faulty-reply rows take a sound
// object from here and remove one key.
QJsonObject serviceScore(qint64 id, qint64 subjectId, int score) {
    return {{"id", id},
            {"user", QJsonObject{{"id", 1}}},
            {"score_id", "service-session-7"},
            {"type", "utme"},
            {"topic", ""},
            {"subject", QJsonObject{{"id", subjectId}, {"name", "Subject"}}},
            {"score", score},
            {"year", 2023},
            {"created_at", QJsonObject{{"Time", "2026-12-15 09:00:00"}, {"Valid", true}}},
            {"updated_at", QJsonObject{{"Time", "2026-12-15 09:00:00"}, {"Valid", true}}}};
}

QByteArray json(const QJsonArray& array) {
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The service form of stored answers: each with its question (and options) and chosen option.
QByteArray reviewReply(const QList<qint64>& ids, qint64 subjectId, qint64 firstQuestion) {
    QJsonArray answers;
    // One question per number in ids. The option chosen alternates between the first (even
    // positions) and the second (odd ones), so with firstQuestion 500 the second answer belongs to
    // question 501 and carries option 5012.
    const QList<Question> questions = questionSet(subjectId, 2022, ids.size(), firstQuestion);
    for (int i = 0; i < ids.size(); ++i) {
        const Question& question = questions[i];
        answers.append(QJsonObject{{"id", ids[i]},
                                   {"user_id", 1},
                                   {"score_id", "service-session-7"},
                                   {"subject_id", subjectId},
                                   {"subject", question.subject().toJson()},
                                   {"time", 12},
                                   {"question", question.toJson()},
                                   {"option", question.options().at(i % 2).toJson()},
                                   {"created_at", "2026-12-15 09:00:00"},
                                   {"updated_at", "2026-12-15 09:00:00"}});
    }
    return json(answers);
}

// Row counts of the four tables a submission can write to. Comparing them as one value catches a
// half-stored submission, such as answers without scores or questions without options.
struct Counts {
    int answers, scores, questions, options;
    bool operator==(const Counts&) const = default;
};
Counts counts() {
    return {rowCount("utme_answers"), rowCount("utme_scores"), rowCount("utme_questions"),
            rowCount("utme_options")};
}

// Gives the tables a largest number to count on from: 100 for answers, 57 for scores. Subject 9 is
// used by no other test, so these rows never mix with the subjects being checked.
void storeEarlierRows() {
    Answer earlier = answersFor(questionSet(9, 2020, 1, 5), 1, 0).first();
    earlier.setId(100);
    earlier.setUserId(1);
    earlier.setScoreId("earlier");
    QVERIFY(Answer::insertAll(Track::utme(), {earlier}));
    // No score value is set here; the first test reads this row back as 0.
    Score score;
    score.setId(57);
    score.setUserId(1);
    score.setScoreId("earlier");
    score.setSubject(Subject(9, QString()));
    QVERIFY(Score::insertAll(Track::utme(), {score}));
}

} // namespace

// Each test opens its own TestProfile, but the canned server is shared by the whole class.
// Requests are therefore checked with last(), or against a count taken at the start of the test,
// and each test sets its own reply before it calls a provider.
class AnswerSubmissionTest : public QObject {
    Q_OBJECT
    CannedHttpsServer m_server;

    // A profile signed in online, with one earlier session stored (answer 100, score 57).
    void prepare(TestProfile&) {
        // The profile argument is not used in the body; it only makes sure that a caller has one
        // open, since everything below writes to the current profile.
        storeSignedInUser();
        QVERIFY(await(User::addAuthToken("Bearer canned")) > 0);
        storeEarlierRows();
    }

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }

    void serviceScoresAreNumberedOnFromTheLargest() {
        TestProfile profile;
        prepare(profile);
        // The largest stored score is 57. 120 lies above it and is kept; 90 does not lie above
        // 120, so it is renumbered to 121. The scores must keep the order of the reply.
        m_server.answer(200, json({serviceScore(120, 2, 50), serviceScore(90, 3, 100)}));
        // Subject 2 has two right, one wrong and one unanswered of four, which makes 50. Subject 3
        // has two right of two, which makes 100. These match the scores in the reply, so the
        // device's own scoring can be checked against the same numbers.
        const QList<Answer> answers = answersFor(questionSet(2, 2023, 4, 200), 2, 1) +
                                      answersFor(questionSet(3, 2023, 2, 300), 2, 0);
        AnswerProvider holder(nullptr);
        QVERIFY(await(holder.insertTask(answers, {"2", "3"})));

        // The answers went as the session built them.
        const QJsonArray sent = QJsonDocument::fromJson(m_server.requests().last().body).array();
        QCOMPARE(m_server.requests().last().path, QByteArray("/api/utme/answers"));
        // Both subjects travel in one request, 4 + 2 answers. Index 3 is the question of subject 2
        // left unanswered, which is sent with a null option, not left out.
        QCOMPARE(sent.size(), 6);
        QVERIFY(sent[3].toObject()["option_id"].isNull());

        QCOMPARE(column("utme_scores", "sid"), (QVariantList{57, 120, 121}));
        QCOMPARE(column("utme_scores", "score"), (QVariantList{0, 50, 100}));
        // mid(1) skips the earlier session's score.
        QCOMPARE(column("utme_scores", "score_id").mid(1),
                 (QVariantList{"service-session-7", "service-session-7"}));
        // The session's own answers under the service's identifier, once per question.
        const Rows stored = DBHelper::rawQuery(
            "SELECT sid, option_id FROM utme_answers WHERE score_id = 'service-session-7' "
            "ORDER BY id");
        QCOMPARE(stored.size(), 6);
        // Answers are numbered on from the earlier 100.
        QCOMPARE(stored.first()["sid"].toLongLong(), 101);
        // The unanswered question still gets a row. toLongLong() gives 0 for a NULL as well as for
        // a stored 0, so the check holds for either form.
        QCOMPARE(stored[3]["option_id"].toLongLong(), 0);
        // The options came with the session's questions, so the device can score them too.
        QCOMPARE(Answer::calculateScore(Track::utme(), "service-session-7", 2), 50);
        QCOMPARE(Answer::calculateScore(Track::utme(), "service-session-7", 3), 100);
    }

    void aFaultyReplyLeavesTheTablesUnchanged_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 422
                                 << QByteArray(R"({"message":"Answer 1: unknown question"})");
        QTest::newRow("server error")
            << 500 << QByteArray(R"({"message":"Internal server error"})");
        // The body is a sound score, so the status alone has to cause the refusal.
        QTest::newRow("201 instead of 200") << 201 << json({serviceScore(120, 2, 50)});
        QTest::newRow("not JSON") << 200 << QByteArray("<html>gateway</html>");
        QTest::newRow("an object, not a list") << 200 << QByteArray(R"({"id":120})");
        // The first score of this reply is sound and only the second is broken. Code that stored
        // each score as it read it would leave one row behind, so the whole reply must be checked
        // before anything is written.
        QJsonObject noScoreId = serviceScore(121, 3, 50);
        noScoreId.remove("score_id");
        QTest::newRow("second score without score_id")
            << 200 << json({serviceScore(120, 2, 50), noScoreId});
        QJsonObject noScore = serviceScore(120, 2, 50);
        noScore.remove("score");
        QTest::newRow("score missing") << 200 << json({noScore});
    }
    void aFaultyReplyLeavesTheTablesUnchanged() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestProfile profile;
        prepare(profile);
        // Counted after prepare(), so the earlier session's rows are included and must survive
        // too.
        const Counts before = counts();
        m_server.answer(status, body);
        AnswerProvider holder(nullptr);
        // A failure has to arrive as a false result; the test does not expect an exception from
        // the task.
        QVERIFY(!await(holder.insertTask(answersFor(questionSet(2, 2023, 4, 200), 2, 1), {"2"})));
        QVERIFY(counts() == before);
    }

    void anEmptyReplyIsScoredOnTheDevice() {
        TestProfile profile;
        prepare(profile);
        m_server.answer(200, "[]");
        AnswerProvider holder(nullptr);
        // One right and seven wrong of eight is 12.5, which the device rounds up to 13.
        QVERIFY(await(holder.insertTask(answersFor(questionSet(2, 2023, 8, 200), 1, 7), {"2"})));
        // With no number from the service, the score takes the next one after 57.
        QCOMPARE(column("utme_scores", "sid"), (QVariantList{57, 58}));
        QCOMPARE(column("utme_scores", "score").last().toInt(), 13);
        // The empty reply names no session, so the identifier is made on the device and only its
        // length can be checked.
        QCOMPARE(column("utme_scores", "score_id").last().toString().size(), 36);
    }

    void reviewAnswersAreRenumberedAndReadLocallyTheSecondTime() {
        TestProfile profile;
        prepare(profile);
        AnswerProvider holder(nullptr);
        // With 100 as the largest stored answer, 50 and 51 become 101 and 102, while 200 is
        // already above 102 and stays. A change to these numbers must keep both cases.
        m_server.answer(200, reviewReply({50, 51, 200}, 5, 500));
        const int before = m_server.requests().size();

        const auto fetched = await(holder.getByScoreIdTask("service-session-7", 5));
        QVERIFY(fetched);
        QCOMPARE(fetched->size(), 3);
        QCOMPARE(m_server.requests().size(), before + 1);
        QCOMPARE(m_server.requests().last().path,
                 QByteArray("/api/answers/utme/service-session-7/5"));
        const Rows stored =
            DBHelper::rawQuery("SELECT sid FROM utme_answers WHERE subject_id = 5 ORDER BY id");
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored[0]["sid"].toLongLong(), 101);
        QCOMPARE(stored[1]["sid"].toLongLong(), 102);
        QCOMPARE(stored[2]["sid"].toLongLong(), 200);

        // The second time the subject is read locally, each answer with all its options.
        const auto local = await(holder.getByScoreIdTask("service-session-7", 5));
        // An unchanged request count is the proof that the second load was read from the tables.
        QCOMPARE(m_server.requests().size(), before + 1);
        QVERIFY(local);
        QCOMPARE(local->size(), 3);
        QCOMPARE(local->at(0).question().options().size(), 4);
        // The option chosen must survive storing: the second answer took the second option of
        // question 501.
        QCOMPARE(local->at(1).option()->id(), 5012);
        QCOMPARE(local->at(0).question().text(), QStringLiteral("Question 500?"));
        // Three and not six: the second load did not add its answers to those of the first.
        QCOMPARE(holder.answers().size(), 3);

        // A subject not loaded yet still goes to the service.
        m_server.answer(200, reviewReply({7}, 6, 600));
        const auto other = await(holder.getByScoreIdTask("service-session-7", 6));
        QCOMPARE(m_server.requests().size(), before + 2);
        QVERIFY(other);
        // The service's 7 is below the largest stored number, now 200, so it becomes 201.
        QCOMPARE(column("utme_answers", "sid").last().toLongLong(), 201);
    }

    void overlappingReviewLoadsKeepTheirNumbersApart() {
        TestProfile profile;
        prepare(profile);
        AnswerProvider holder(nullptr);
        m_server.answer(200, reviewReply({1, 2}, 5, 500));
        // Both start before either reply arrives; each numbers and stores at once on arrival.
        auto first = holder.getByScoreIdTask("service-session-7", 5);
        auto same = holder.getByScoreIdTask("service-session-7", 5);
        // A QCoro task can be moved but not copied, hence the std::move.
        QVERIFY(await(std::move(first)));
        QVERIFY(await(std::move(same)));
        // The second reply found the subject stored and wrote nothing: no doubled rows.
        QCOMPARE(column("utme_answers", "sid"), (QVariantList{100, 101, 102}));
    }

    void aFailedReviewLoadGivesNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 404 << QByteArray(R"({"message":"Not found"})");
        // Valid JSON with status 200, but the answer lacks its question, so the load has to fail
        // on the content.
        QTest::newRow("answer without question")
            << 200 << QByteArray(R"([{"id":1,"score_id":"s","subject_id":5}])");
    }
    void aFailedReviewLoadGivesNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestProfile profile;
        prepare(profile);
        m_server.answer(status, body);
        AnswerProvider holder(nullptr);
        QVERIFY(!await(holder.getByScoreIdTask("service-session-7", 5)));
        // The one row is the earlier answer from prepare().
        QCOMPARE(rowCount("utme_answers"), 1);
    }
};

// Runs without a GUI but with a core application, whose event loop the network replies need.
QTEST_GUILESS_MAIN(AnswerSubmissionTest)
#include "test_answer_submission.moc"
