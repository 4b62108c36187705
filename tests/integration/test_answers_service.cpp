// The whole online path against the real reference service: a session's answers go to the
// service, which scores them from its own bank; the scores and the session's answers are
// stored once per question, and the service's scores equal the device's for the same answers.
// Another device reads the session back for review; another user reads nothing.
#include "models/answer.h"
#include "providers/answer_provider.h"
#include "providers/putme/answer_putme_provider.h"
#include "providers/waec/answer_waec_provider.h"
#include "services/api/answer_api.h"
#include "services/api/putme/putme_api.h"
#include "services/api/question_api.h"
#include "services/network/service_client.h"
#include "services/network/service_error.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/session_fixture.h"
#include "support/test_profile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace session_fixture;

namespace {

// One subject's questions of one year. It is registered as a metatype below so that a list of
// papers can be a column of test data.
struct Paper {
    qint64 subject = 0;
    int year = 0;
};

QCoro::Task<QList<Question>> served(const Track& track, Paper paper, QString token) {
    // Tracks are told apart by address here and in submit() and review(), so callers must pass the
    // shared Track objects by reference; a copy would match none of the branches. PUTME questions
    // are also asked for by faculty group, here 1.
    if (&track == &Track::putme())
        return QuestionPUTMEApi::getQuestionsBySubjectAndYearAndFacultyGroupId(1, paper.subject,
                                                                               paper.year, token);
    return QuestionApi::getQuestionsBySubjectAndYear(track, paper.subject, paper.year, token);
}

// Every third question right, every third wrong, the rest left alone; the expected score.
std::pair<QList<Answer>, int> sitPaper(QList<Question> questions) {
    // The questions arrive by value, so selecting options leaves the caller's set untouched. Each
    // question needs a correct option and at least two options in all.
    QList<Answer> answers;
    int right = 0;
    for (int i = 0; i < questions.size(); ++i) {
        Question& question = questions[i];
        const QList<Option>& options = question.options();
        const auto correct = std::find_if(options.begin(), options.end(),
                                          [](const Option& o) { return o.isCorrect(); });
        if (i % 3 == 0) {
            question.setSelectedOption(*correct);
            ++right;
        } else if (i % 3 == 1) {
            // Picks the first option, or the second when the first is the right one, so the choice
            // is always wrong.
            question.setSelectedOption(options.at(correct == options.begin() ? 1 : 0));
        }
        // Unanswered questions carry no time; the others get different ones, 20 for the first, 21
        // for the second, 23 for the fourth.
        question.setTime(i % 3 == 2 ? std::optional<int>() : std::optional<int>(20 + i));
        answers << Answer::fromSession(question);
    }
    const int total = int(questions.size());
    // The percentage rounded to the nearest whole number, halves upward, in integers alone. With 8
    // questions, 0, 3 and 6 are right: (600 + 8) / 16 = 38 for an exact 37.5.
    return {answers, int((200 * right + total) / (2 * total))};
}

// The provider is a local of this coroutine, so its task must be awaited here. Returning the task
// directly would destroy the provider while the task still runs.
QCoro::Task<bool> submit(const Track& track, QList<Answer> answers, QStringList keys) {
    // PUTME submissions also name the institution; the test finds both values again in the score
    // rows.
    if (&track == &Track::putme()) {
        AnswerPUTMEProvider holder(nullptr);
        co_return co_await holder.insertTask(answers, keys, 1, QStringLiteral("NFU"));
    }
    if (&track == &Track::waec()) {
        AnswerWAECProvider holder(nullptr);
        co_return co_await holder.insertTask(answers, keys);
    }
    AnswerProvider holder(nullptr);
    co_return co_await holder.insertTask(answers, keys);
}

// Makes a new provider for each call, so no answers held in memory by an earlier one can stand in
// for a real load.
QCoro::Task<std::optional<QList<Answer>>> review(const Track& track, QString scoreId,
                                                 qint64 subjectId) {
    if (&track == &Track::putme()) {
        AnswerPUTMEProvider holder(nullptr);
        co_return co_await holder.getByScoreIdTask(scoreId, subjectId);
    }
    if (&track == &Track::waec()) {
        AnswerWAECProvider holder(nullptr);
        co_return co_await holder.getByScoreIdTask(scoreId, subjectId);
    }
    AnswerProvider holder(nullptr);
    co_return co_await holder.getByScoreIdTask(scoreId, subjectId);
}

} // namespace

// Has to stand at global scope, outside the unnamed namespace, and before the first use of Paper
// as test data.
Q_DECLARE_METATYPE(Paper)

class AnswersServiceTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;
    QString m_token;
    QString m_otherToken;

    QString login(const QString& email, const QString& password) {
        const ServiceReply reply = await(ServiceClient::post(
            "/api/login", HeaderSet::AnonymousJson, {},
            QJsonDocument(QJsonObject{{"email", email}, {"password", password}})));
        return ServiceClient::expect(reply, 200, "login").toObject().value("token").toString();
    }

private slots:
    // The service must be running before either login. Both tokens are then shared by all tests of
    // the class.
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
        m_token = login("ada.obi@example.com", "practise-daily-1");
        m_otherToken = login("tunde.bello@example.com", "past-questions-2");
        QVERIFY(!m_token.isEmpty());
    }

    void onlineScoresEqualTheDevicesScores_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<QList<Paper>>("papers");
        QTest::newRow("utme") << "utme" << QList<Paper>{{2, 2024}, {3, 2024}};
        // Subject 12 comes before 2 on purpose for the checks below: score rows are compared by
        // position, so they must follow the order submitted, not that of the subject numbers.
        QTest::newRow("waec") << "waec" << QList<Paper>{{12, 2024}, {2, 2024}};
        QTest::newRow("putme") << "putme" << QList<Paper>{{3, 2025}};
    }
    void onlineScoresEqualTheDevicesScores() {
        QFETCH(QString, track);
        QFETCH(QList<Paper>, papers);
        // A reference to the shared track, not a copy, since the helpers compare addresses.
        const Track& t = *Track::byName(track);
        // These two outlive the block below, whose profile is the first device; the second device
        // is checked against them.
        QString scoreId;
        QList<QList<Answer>> sat;
        {
            TestProfile profile;
            storeSignedInUser(1);
            QVERIFY(await(User::addAuthToken(m_token)) > 0);
            QList<Answer> answers;
            QStringList keys;
            QList<int> expected;
            for (const Paper& paper : papers) {
                const QList<Question> set = await(served(t, paper, m_token));
                // Three is the least that gives one right, one wrong and one unanswered question.
                QVERIFY(set.size() >= 3);
                auto [paperAnswers, score] = sitPaper(set);
                answers << paperAnswers;
                sat << paperAnswers;
                keys << QString::number(paper.subject);
                expected << score;
            }
            QVERIFY(await(submit(t, answers, keys)));

            const Rows scores =
                DBHelper::rawQuery("SELECT * FROM " + t.scoresTable + " ORDER BY id");
            QCOMPARE(scores.size(), papers.size());
            // Taken from the first row; the loop then requires the same identifier in the others,
            // as all papers were one session.
            scoreId = scores[0]["score_id"].toString();
            QVERIFY(!scoreId.isEmpty());
            for (int i = 0; i < papers.size(); ++i) {
                QCOMPARE(scores[i]["score_id"].toString(), scoreId);
                QCOMPARE(scores[i]["subject_id"].toLongLong(), papers[i].subject);
                QCOMPARE(scores[i]["score"].toInt(), expected[i]);
                // The device scores the same stored answers the same way.
                QCOMPARE(Answer::calculateScore(t, scoreId, papers[i].subject), expected[i]);
                // PUTME rows are checked for their institution, the other tracks for their year.
                if (track == "putme") {
                    QCOMPARE(scores[i]["institution_id"].toLongLong(), 1);
                    QCOMPARE(scores[i]["institution_short_name"].toString(), "NFU");
                } else {
                    QCOMPARE(scores[i]["year"].toInt(), papers[i].year);
                }
            }
            // One stored answer per question of the session.
            QCOMPARE(rowCount(t.answersTable), answers.size());
            // Together with the row count this rules out doubled rows: a question stored twice
            // would leave fewer distinct questions than rows.
            QCOMPARE(
                DBHelper::rawQuery("SELECT DISTINCT question_id FROM " + t.answersTable).size(),
                answers.size());
        }

        // Another device signed in as the same user reads the session back from the service.
        TestProfile other;
        // Only the token is added. This profile starts without the session, so the answers can
        // only come from the service.
        QVERIFY(await(User::addAuthToken(m_token)) > 0);
        for (int i = 0; i < papers.size(); ++i) {
            const auto answers = await(review(t, scoreId, papers[i].subject));
            QVERIFY(answers);
            QCOMPARE(answers->size(), sat[i].size());
            for (int a = 0; a < answers->size(); ++a) {
                const Answer& read = answers->at(a);
                // Compared position by position, so the service must return the answers in the
                // order they were submitted.
                QCOMPARE(read.question().id(), sat[i][a].question().id());
                // A question left alone must come back without an option, not with a default one.
                QCOMPARE(read.option().has_value(), sat[i][a].option().has_value());
                if (read.option())
                    QCOMPARE(read.option()->id(), sat[i][a].option()->id());
                QVERIFY(read.question().options().size() >= 2);
            }
            // The review has stored the answers on this device, which scores them itself.
            // sitPaper() chooses by position alone, so sitting the same paper again gives the same
            // expected score.
            QCOMPARE(Answer::calculateScore(t, scoreId, papers[i].subject),
                     sitPaper(await(served(t, papers[i], m_token))).second);
        }

        // Another user's token reads nothing of the session.
        QVERIFY(
            await(AnswerApi::getByScoreId(t, scoreId, papers[0].subject, m_otherToken)).isEmpty());
    }

    void theServiceRefusesAnswersThatDoNotFitItsBank() {
        const QList<Question> set =
            await(QuestionApi::getQuestionsBySubjectAndYear(Track::utme(), 2, 2024, m_token));
        QVERIFY(set.size() >= 2);
        // A copy, so set[0] stays without a selected option for the WAEC attempt below.
        Question foreign = set[0];
        foreign.setSelectedOption(set[1].options().first()); // an option of another question
        try {
            // Calls the API directly, without a provider, so that the refusal arrives as a
            // ServiceError. If the service accepts the answer, QFAIL ends the test at once.
            await(AnswerApi::insert(Track::utme(), {Answer::fromSession(foreign)}, m_token));
            QFAIL("a foreign option was accepted");
        } catch (const ServiceError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Failed to add answer"));
        }
        // The same answers as WAEC ones name questions the WAEC bank does not have.
        try {
            // Any ServiceError will do here; unlike above, the message is not compared.
            await(AnswerApi::insert(Track::waec(), {Answer::fromSession(set[0])}, m_token));
            QFAIL("a UTME question was accepted as a WAEC one");
        } catch (const ServiceError&) {
        }
    }
};

QTEST_GUILESS_MAIN(AnswersServiceTest)
#include "test_answers_service.moc"
