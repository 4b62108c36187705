// The statistics of a track: the local aggregates at their edges (averages cut and rounded,
// skipped and untimed answers, subjects missing from the store, the candidate's own days), the
// holder's choice between the store and a canned service.
#include "models/statistics.h"
#include "providers/answer_provider.h"
#include "providers/stats_holder.h"
#include "services/api/stats_api.h"
#include "services/network/service_client.h"
#include "support/await.h"
#include "support/canned_https_server.h"
#include "support/session_fixture.h"
#include "support/test_profile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <ctime>

using namespace session_fixture;

namespace {

// Small helpers write subjects, scores, questions and answers straight into a fresh profile's
// store, and the tests compare what StatsQueries makes of them with figures worked out by hand.
// The holder tests call fill() and look at the figures, the change signal and the requests
// recorded by a canned HTTPS server. That server is shared by the whole class, so canned() marks
// where a test begins and fresh() returns the requests since then. The time zone set in
// initTestCase underlies the day boundaries and the offset sent to the service. Scores get an id
// derived from their row id unless the caller names one.
void storeScore(qint64 sid, qint64 subjectId, int score, const QString& createdAt,
                const QString& scoreId = {}) {
    Score row;
    row.setId(sid);
    row.setUserId(1);
    row.setScoreId(scoreId.isEmpty() ? QStringLiteral("s-%1").arg(sid) : scoreId);
    row.setSubject(Subject(subjectId, QString()));
    row.setScore(score);
    row.setTimeStamps(createdAt, createdAt);
    QVERIFY(Score::insertAll(Track::utme(), {row}));
}

// Questions with their options stored, and answers: `right`, `wrong`, then unanswered; each
// answered one took `seconds` (0: never timed).
void storeAnswers(qint64 subjectId, qint64 firstQuestion, int right, int wrong, int skipped,
                  const QString& topic, int seconds, qint64 firstSid) {
    // The index alone decides what a question becomes. With counts 2, 1 and 2 the set has five: 0
    // and 1 are answered right, 2 wrong, and 3 and 4 are left unanswered.
    const QList<Question> questions =
        questionSet(subjectId, 2024, right + wrong + skipped, firstQuestion);
    QList<Answer> answers;
    for (int i = 0; i < questions.size(); ++i) {
        // The topic is put in by way of JSON: the question is written out, given the field and
        // read back.
        QJsonObject json = questions[i].toJson();
        json["topic"] = topic;
        Question q = Question::fromJson(json);
        QVERIFY(Question::insert(Track::utme(), q) >= 0);
        QVERIFY(Option::insertAll(Track::utme(), q.options()));
        if (i < right + wrong) {
            // Relies on the fixture placing the right option first and a wrong one second.
            q.setSelectedOption(q.options().at(i < right ? 0 : 1));
            if (seconds > 0)
                q.setTime(seconds);
        }
        // The answer is built from the question, so the choice and the time must be set before
        // this point.
        Answer answer = Answer::fromSession(q);
        // Row ids run on from firstSid, so two calls in one test need ranges that do not overlap:
        // five answers from 1 take 1 to 5, and the next call starts at 10.
        answer.setId(firstSid + i);
        answer.setUserId(1);
        answer.setScoreId("session");
        answers << answer;
    }
    QVERIFY(Answer::insertAll(Track::utme(), answers));
}

void storeSubject(qint64 id, const QString& name) {
    QVERIFY(Subject::insert(Subject(id, name)) >= 0);
}

// Turns a local time into UTC text ending in Z, the same form as the literal times stored by other
// tests.
QString utc(const QDateTime& local) {
    return local.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QByteArray json(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

class StatisticsTest : public QObject {
    Q_OBJECT

    CannedHttpsServer m_server;

    // The number of requests the shared server had already recorded when the current test called
    // canned().
    qsizetype m_seen = 0;

    // The server, with the requests of earlier tests left behind.
    CannedHttpsServer& canned() {
        // Has to run before the test causes any request, as everything recorded up to this moment
        // is hidden from fresh().
        m_seen = m_server.requests().size();
        return m_server;
    }
    QList<CannedHttpsServer::Request> fresh() const { return m_server.requests().mid(m_seen); }

private slots:
    void initTestCase() {
        QVERIFY(m_server.start());
        // Lagos is an hour ahead of UTC all year: a session at 00:30 there is 23:30 UTC the day
        // before.
        qputenv("TZ", "Africa/Lagos");
        // Changing the variable is not enough by itself: tzset makes the C library read it again.
        tzset();
    }

    void averageScoreIsCutAndTheBySubjectChartJoinsKnownSubjects() {
        TestProfile profile;
        storeSubject(2, "English");
        storeScore(1, 2, 80, "2026-12-01T10:00:00Z");
        storeScore(2, 99, 65, "2026-12-01T10:00:00Z"); // subject 99 is not stored
        // The unknown subject still counts in the overall average: (80 + 65) / 2 = 72.5.
        QCOMPARE(StatsQueries::getUserAverageScore(Track::utme()), std::optional<double>(72.5));
        const Statistics stats = StatsQueries::compute(Track::utme(), QDate(2026, 12, 2));
        // The fraction is cut, not rounded, since rounding 72.5 up would give 73.
        QCOMPARE(stats.averageScore, 72);
        // The chart leaves out subject 99, which has a score but no stored subject to take a name
        // from.
        QCOMPARE(stats.averageScoreBySubject.size(), 1);
        QCOMPARE(stats.averageScoreBySubject[0].subject().name(), QStringLiteral("English"));
        QCOMPARE(stats.averageScoreBySubject[0].score(), 80);
    }

    void byTopicCountsAnsweredQuestionsPerSubjectAndTopic() {
        TestProfile profile;
        storeSubject(2, "Mathematics");
        storeSubject(3, "Further Mathematics");
        storeAnswers(2, 100, 2, 1, 2, "Algebra", 30, 1); // 2 of 3 answered right, 2 skipped
        storeAnswers(3, 200, 1, 0, 0, "Algebra", 0, 10); // the same topic in another subject
        const QList<Score> topics = StatsQueries::getAverageScoreByTopic(Track::utme());
        // One topic name under two subjects gives two entries, so the grouping is by subject and
        // topic together.
        QCOMPARE(topics.size(), 2);
        QCOMPARE(topics[0].topic(), QStringLiteral("Algebra"));
        QCOMPARE(topics[0].subject().name(), QStringLiteral("Mathematics"));
        // Two right out of three answered is 66.67, rounded to 67. Counting the two skipped
        // questions would give 2 of 5, or 40.
        QCOMPARE(topics[0].score(), 67);
        QCOMPARE(topics[1].subject().name(), QStringLiteral("Further Mathematics"));
        QCOMPARE(topics[1].score(), 100);

        // Untimed answers (the skipped ones, and the second subject's) count in no average.
        QCOMPARE(StatsQueries::getUserAverageTime(Track::utme()), 30.0);
        const QList<Answer> times = StatsQueries::getUserAverageTimePerSubject(Track::utme());
        // Further Mathematics is absent because its only answer has no time.
        QCOMPARE(times.size(), 1);
        QCOMPARE(times[0].subject().name(), QStringLiteral("Mathematics"));
        QCOMPARE(times[0].time(), std::optional<int>(30));
    }

    void theDailyChartUsesTheCandidatesDaysOverTheLast30() {
        TestProfile profile;
        // The day is fixed and handed to the query, so the result does not depend on when the test
        // runs.
        const QDate today(2026, 12, 18);
        // Gives the stored text for a local time some days back: at(0, 0, 30) is 00:30 on 18
        // December in Lagos and becomes "2026-12-17T23:30:00Z".
        const auto at = [&](int daysBack, int hour, int minute) {
            return utc(QDateTime(today.addDays(-daysBack), QTime(hour, minute)));
        };
        storeScore(1, 2, 90, at(0, 0, 30));          // 23:30 UTC yesterday, today in Lagos
        storeScore(2, 2, 41, at(0, 21, 0));          // later today: the two average 65.5 → 66
        storeScore(3, 2, 70, at(29, 12, 0));         // the first of the 30 days
        storeScore(4, 2, 10, at(30, 12, 0));         // one day too old
        // Counting today, 30 days reach back to 19 November, which is 29 days ago; this score
        // falls on the 18th.
        storeScore(5, 2, 55, "2026-12-17 23:10:00"); // a service time, UTC: Lagos 00:10 today
        const QList<Score> days = StatsQueries::getUserLast30DaysScores(Track::utme(), today);
        // Days without scores get no entry, and the earlier day comes first.
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[0].createdAt(), today.addDays(-29).toString(Qt::ISODate));
        QCOMPARE(days[0].score(), 70);
        QCOMPARE(days[1].createdAt(), today.toString(Qt::ISODate));
        QCOMPARE(days[1].score(), 62); // (90 + 41 + 55) / 3 = 62
    }

    void offlineWithoutScoresLeavesTheFiguresUntold() {
        TestProfile profile;
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        storeSignedInUser();
        QVERIFY(await(User::addAuthToken("Bearer offline")) > 0);
        StatsProvider holder(nullptr);
        // The spy has to be connected before the first fill, or a signal from that fill would go
        // unnoticed.
        QSignalSpy told(&holder, &StatsHolder::statsChanged);
        await(holder.fill());
        QCOMPARE(told.count(), 0);

        storeScore(1, 2, 50, "2026-12-01T10:00:00Z");
        await(holder.fill());
        // One available figure is enough for the signal; the holder does not wait for the others.
        QCOMPARE(told.count(), 1);
        QCOMPARE(holder.averageScore(), 50);
    }

    // Connected, the service is asked while a figure is missing, and no longer once all six
    // are there. Its broken records are left out and the readable ones shown.
    void theServiceIsAskedWhileAFigureIsMissing() {
        CannedHttpsServer& server = canned();
        TestProfile profile;
        storeSignedInUser();
        QVERIFY(await(User::addAuthToken("Bearer canned")) > 0);
        StatsProvider holder(nullptr);

        // A partly readable reply: one usable average, a text where a number belongs, and a list
        // with one good and one broken record. Several figures stay missing, which makes the next
        // fill ask again.
        server.answer(
            200,
            json({{"average_score", 61.9},
                  {"average_time", "soon"},
                  {"average_score_by_subject",
                   QJsonArray{
                       QJsonObject{{"subject", QJsonObject{{"id", 2}, {"name", "English"}}},
                                   {"score", 61}},
                       QJsonObject{{"subject", QJsonObject{{"id", 3}}}, {"score", "high"}}}}}));
        await(holder.fill());
        QCOMPARE(holder.fillings(), 1);
        // The service's average is cut like the local one, so 61.9 becomes 61, while the
        // unreadable time leaves 0.
        QCOMPARE(holder.averageScore(), 61);
        QCOMPARE(holder.averageTime(), 0);
        // The second record has neither a subject name nor a numeric score; it is dropped without
        // taking the first one with it.
        QCOMPARE(holder.scoreBySubject().size(), 1);
        QCOMPARE(holder.scoreBySubject()[0].toMap()["label"], QVariant("English: 61/100"));
        QCOMPARE(fresh().size(), 1);
        // The offset is in minutes: Lagos is one hour ahead of UTC, hence 60.
        QCOMPARE(fresh().last().path, QByteArray("/api/utme/stats/all?utc_offset=60"));

        const QJsonObject subject{{"id", 2}, {"name", "English"}};
        // This reply carries all six figures, which ends the asking.
        server.answer(
            200, json({{"average_score", 70},
                       {"average_time", 12.4},
                       {"average_score_by_topic",
                        QJsonArray{
                            QJsonObject{{"topic", "Tenses"}, {"score", 50}, {"subject", subject}}}},
                       {"average_score_by_subject",
                        QJsonArray{QJsonObject{{"subject", subject}, {"score", 70}}}},
                       {"last_30days_score",
                        QJsonArray{QJsonObject{{"created_at", QJsonObject{{"Time", "2026-12-17"}}},
                                               {"score", 70}}}},
                       {"average_time_by_subject",
                        QJsonArray{QJsonObject{{"subject", subject}, {"time", 12}}}}}));
        await(holder.fill());
        QCOMPARE(holder.averageTime(), 12);
        // Remembered after the second fill, so that the third can be shown to send no further
        // request.
        const int asked = int(fresh().size());
        await(holder.fill());
        QCOMPARE(int(fresh().size()), asked);
        // The third fill counts as well, though it asked the service for nothing.
        QCOMPARE(holder.fillings(), 3);

        // A failed call keeps the figures and tells nobody.
        StatsWAECProvider waec(nullptr);
        // A second holder is used because the first has all its figures and would no longer send a
        // request that could fail.
        server.answer(500, "{}");
        await(waec.fill());
        QCOMPARE(waec.fillings(), 0);
    }

    // The bar charts' axis reads rich text: a service's subject name must not become markup.
    void axisLabelsEscapeAndBreakLongNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("short") << "Physics"
                               << "Physics";
        // Fourteen characters with two spaces still stay on one line, so having a space is not by
        // itself a reason to break.
        QTest::newRow("fourteen, one line") << "Use of English"
                                            << "Use of English";
        QTest::newRow("two words") << "Agricultural Science"
                                   << "Agricultural<br>Science";
        // The spaces at positions 9 and 19 are equally far from the middle at 14, and the earlier
        // one is taken.
        QTest::newRow("a tie: the first space") << "Christian Religious Knowledge"
                                                << "Christian<br>Religious Knowledge";
        QTest::newRow("nearest the middle") << "Further Mathematics"
                                            << "Further<br>Mathematics";
        // Sixteen characters, but no space to break at, so the name is left whole.
        QTest::newRow("one long word") << "Electromagnetism"
                                       << "Electromagnetism";
        // The break is chosen on the plain name: its 25 characters have their middle at position
        // 12, which is the space after the ampersand. Measured on the escaped text, the nearest
        // space would be the one before it. The name is escaped without touching the inserted
        // break, which must remain markup.
        QTest::newRow("markup") << "<b>Art</b> & Design works"
                                << "&lt;b&gt;Art&lt;/b&gt; &amp;<br>Design works";
    }
    void axisLabelsEscapeAndBreakLongNames() {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QCOMPARE(StatsHolder::axisLabel(name), label);
    }
};

QTEST_MAIN(StatisticsTest)
#include "test_statistics.moc"
