// Answers and scores of a session on the device: the records' forms, the scoring formula, the
// numbering of stored rows and a whole session submitted offline, for each track.
#include "helpers/json/service_json.h"
#include "helpers/utils_helper.h"
#include "models/answer.h"
#include "models/score.h"
#include "providers/answer_provider.h"
#include "providers/putme/answer_putme_provider.h"
#include "providers/waec/answer_waec_provider.h"
#include "support/await.h"
#include "support/session_fixture.h"
#include "support/test_profile.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

using namespace session_fixture;

namespace {

// The third group must start with 1 (the version) and the fourth with 8, 9, a or b (the variant).
// Only lower-case digits without braces match, so a change in how ids are written shows here too.
const QRegularExpression kVersionOneUuid(
    QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

// Stores the sets as a downloaded bank, so the device can score them.
void storeBank(const Track& track, const QList<QList<Question>>& sets) {
    // QVERIFY returns from this helper alone. A refused set is recorded as a failure, but the
    // calling test runs on with an incomplete bank.
    for (const QList<Question>& set : sets)
        QVERIFY(Question::insertAllQuestionAndOptions(track, set));
}

// Picks the provider by the address of the track, so callers must pass the shared instances; a
// copy of a track would fall through to AnswerProvider. The helper does not go offline itself: the
// caller sets the connectivity first. The keys are subject ids written as text. The holder lives
// until await has returned the result of its task.
bool submitOffline(const Track& track, const QList<Answer>& answers, const QStringList& keys) {
    if (&track == &Track::putme()) {
        AnswerPUTMEProvider holder(nullptr);
        // The 4 and NFU are expected back as institution_id and institution_short_name in the
        // stored scores.
        return await(holder.insertTask(answers, keys, 4, QStringLiteral("NFU")));
    }
    if (&track == &Track::waec()) {
        AnswerWAECProvider holder(nullptr);
        return await(holder.insertTask(answers, keys));
    }
    AnswerProvider holder(nullptr);
    return await(holder.insertTask(answers, keys));
}

// Puts one older score into the table so that its sid is the largest there. Its score id differs
// from that of the session submitted afterwards, so the two cannot be mixed up.
void storeScoreRow(const Track& track, qint64 sid) {
    Score score;
    score.setId(sid);
    score.setUserId(1);
    score.setScoreId(QStringLiteral("earlier-session"));
    score.setSubject(Subject(2, QString()));
    QVERIFY(Score::insertAll(track, {score}));
}

} // namespace

// Qt Test runs each slot once per row of the slot named the same with _data. Tests that touch the
// database create a TestProfile first, because the rows reuse the same question and answer ids and
// would collide in a shared one. The session tests then follow one path: store a user and a bank,
// go offline, submit through a provider, and read the tables back.
class ScoringTest : public QObject {
    Q_OBJECT

private slots:
    void scoreIdIsATimeBasedUuid() {
        const QString first = UtilsHelper::getID();
        const QString second = UtilsHelper::getID();
        QVERIFY2(kVersionOneUuid.match(first).hasMatch(), qPrintable(first));
        QVERIFY(first != second);
    }

    void sessionAnswerForms() {
        // The set holds questions 100 and 101. One right and no wrong answers leave 101
        // unanswered, so both forms come from one set.
        QList<Question> set = questionSet(2, 2021, 2, 100);
        const QList<Answer> answers = answersFor(set, 1, 0);
        // Sent as the session built it: ids of question and option, the rest null.
        const QJsonObject answered = answers[0].toJson();
        QCOMPARE(answered["question_id"].toInteger(), 100);
        QCOMPARE(answered["option_id"].toInteger(), 1001);
        QCOMPARE(answered["subject_id"].toInteger(), 2);
        QCOMPARE(answered["time"].toInt(), 30);
        // A missing key reads as undefined, for which isNull is false. The loop therefore demands
        // that each key is present and holds null.
        for (const char* key : {"id", "user_id", "score_id", "subject", "created_at", "updated_at"})
            QVERIFY2(answered[key].isNull(), key);
        const QJsonObject unanswered = answers[1].toJson();
        QVERIFY(unanswered["option_id"].isNull());
        QVERIFY(unanswered["time"].isNull());
        // Stored with option 0 and time 0.
        const Row row = answers[1].localToJson();
        QCOMPARE(row["option_id"].toLongLong(), 0);
        QCOMPARE(row["time"].toInt(), 0);
        QCOMPARE(row["question_id"].toLongLong(), 101);
    }

    // An id larger than the number given before it is kept; any other becomes that number plus
    // one. After 100, the ids 50 and 51 become 101 and 102 while 200 stays. After 57, 120 stays
    // and 90 becomes 121. The results thus rise strictly and do not meet a stored row.
    void renumbering_data() {
        QTest::addColumn<qint64>("lastStored");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QList<qint64>>("numbers");
        QTest::newRow("review answers after 100")
            << qint64(100) << QList<qint64>{50, 51, 200} << QList<qint64>{101, 102, 200};
        QTest::newRow("service scores after 57")
            << qint64(57) << QList<qint64>{120, 90} << QList<qint64>{120, 121};
        QTest::newRow("empty table") << qint64(0) << QList<qint64>{5, 3} << QList<qint64>{5, 6};
        // An id equal to the last stored one counts as taken, so 7 after 7 becomes 8.
        QTest::newRow("equal to the last") << qint64(7) << QList<qint64>{7} << QList<qint64>{8};
    }
    void renumbering() {
        QFETCH(qint64, lastStored);
        QFETCH(QList<qint64>, ids);
        QFETCH(QList<qint64>, numbers);
        QCOMPARE(Answer::renumber(ids, lastStored), numbers);
    }

    void serviceScoreForm_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        // The two times come in different shapes on purpose: created_at as an object with Time and
        // Valid, updated_at as plain text. Both must decode to plain text. The failing rows are
        // cut from this text, so a changed spelling here must be changed in the replace calls as
        // well, or they would cut nothing.
        const QByteArray full = R"({"id": 120, "user": {"id": 1}, "score_id": "s-1", "type": "utme",
            "topic": "", "subject": {"id": 2, "name": "Mathematics"}, "score": 75, "year": 2023,
            "created_at": {"Time": "2026-12-15 09:00:00", "Valid": true},
            "updated_at": "2026-12-15 09:00:01"})";
        QTest::newRow("complete") << full << true;
        QTest::newRow("no score id")
            << QByteArray(full).replace(R"("score_id": "s-1",)", "") << false;
        QTest::newRow("no subject")
            << QByteArray(full).replace(R"("subject": {"id": 2, "name": "Mathematics"},)", "")
            << false;
        // The digits 75 occur once in the text, so the replacement touches the score alone. A
        // number in quotes is accepted, a word is not.
        QTest::newRow("score as text") << QByteArray(full).replace("75", R"("75")") << true;
        QTest::newRow("score not a number") << QByteArray(full).replace("75", R"("many")") << false;
    }
    void serviceScoreForm() {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        const QJsonObject object = QJsonDocument::fromJson(json).object();
        // Text that does not parse gives an empty object. Without this check a row broken by its
        // own replacement would raise DecodeError for the wrong reason and pass.
        QVERIFY(!object.isEmpty());
        if (!decodes) {
            QVERIFY_THROWS_EXCEPTION(DecodeError, Score::fromJson(object));
            return;
        }
        const Score score = Score::fromJson(object);
        QCOMPARE(score.id(), 120);
        // The user id is optional and comes from the nested user object; the fallback 0 makes a
        // missing one fail the comparison.
        QCOMPARE(score.userId().value_or(0), 1);
        QCOMPARE(score.score(), 75);
        QCOMPARE(score.createdAt(), QStringLiteral("2026-12-15 09:00:00"));
        QCOMPARE(score.updatedAt(), QStringLiteral("2026-12-15 09:00:01"));
        // Neither type nor topic reaches the table.
        TestProfile profile;
        // The single and the bulk insert are each tried once, on different tracks, so each table
        // holds exactly one row to compare.
        QVERIFY(Score::insert(Track::utme(), score) > 0);
        QVERIFY(Score::insertAll(Track::waec(), {score}));
        QCOMPARE(column("utme_scores", "score"), QVariantList{75});
        QCOMPARE(column("waec_scores", "year"), QVariantList{2023});
    }

    // The score is the share of right answers among all answers of the subject, in percent,
    // rounded to the nearest whole number with halves going up. 1 of 8 is 12.5 and gives 13; 1 of
    // 3 is 33.3 and gives 33. Unanswered questions count in the total: 10 right and 30 unanswered
    // give 25.
    void calculateScore_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("unanswered");
        QTest::addColumn<int>("outsideBank"); // right options whose rows are not stored
        QTest::addColumn<int>("score");
        QTest::newRow("1 of 8 rounds 12.5 up") << 1 << 7 << 0 << 0 << 13;
        QTest::newRow("nothing answered") << 0 << 0 << 5 << 0 << 0;
        QTest::newRow("30 of 40") << 30 << 10 << 0 << 0 << 75;
        QTest::newRow("10 of 40, rest unanswered") << 10 << 0 << 30 << 0 << 25;
        QTest::newRow("2 of 3 rounds 66.7 up") << 2 << 1 << 0 << 0 << 67;
        QTest::newRow("1 of 3 rounds 33.3 down") << 1 << 2 << 0 << 0 << 33;
        // Two right answers from the bank and two whose options are not stored make 2 of 4, so 50.
        // Leaving the unknown ones out of the total would give 100.
        QTest::newRow("option not in the bank is wrong") << 2 << 0 << 0 << 2 << 50;
        // With no answers the total is 0, and the score must be 0 instead of a division by zero.
        // This row also requires storing an empty bank and an empty answer list to count as
        // success.
        QTest::newRow("no answers") << 0 << 0 << 0 << 0 << 0;
    }
    void calculateScore() {
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(int, unanswered);
        QFETCH(int, outsideBank);
        QFETCH(int, score);
        TestProfile profile;
        const int total = right + wrong + unanswered;
        // The stored questions are numbered from 100 and the ones outside the bank from 900. They
        // share subject and year, so the missing rows are what makes the latter wrong.
        const QList<Question> stored = questionSet(2, 2022, total, 100);
        storeBank(Track::utme(), {stored});
        QList<Answer> answers = answersFor(stored, right, wrong);
        answers << answersFor(questionSet(2, 2022, outsideBank, 900), outsideBank, 0);
        // Answers leave answersFor without id, user or score id. No provider fills them in here,
        // so the test does it before storing.
        for (int i = 0; i < answers.size(); ++i) {
            answers[i].setId(i + 1);
            answers[i].setUserId(1);
            answers[i].setScoreId(QStringLiteral("session"));
        }
        QVERIFY(Answer::insertAll(Track::utme(), answers));
        QCOMPARE(Answer::calculateScore(Track::utme(), QStringLiteral("session"), 2), score);
        // The same rows asked for under another score id give 0, which shows that sessions are
        // kept apart.
        QCOMPARE(Answer::calculateScore(Track::utme(), QStringLiteral("other"), 2), 0);
    }

    void offlineSessionIsScoredOnTheDevice_data() {
        QTest::addColumn<QString>("track");
        QTest::newRow("utme") << "utme";
        QTest::newRow("waec") << "waec";
        QTest::newRow("putme") << "putme";
    }
    void offlineSessionIsScoredOnTheDevice() {
        QFETCH(QString, track);
        // The track is taken by reference, not copied, because submitOffline compares addresses.
        const Track& t = *Track::byName(track);
        const bool grouped = track == "putme";
        TestProfile profile;
        storeSignedInUser();
        // Without connectivity the submission takes the path that scores on the device. It has to
        // be set before the answers are submitted.
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        const QList<Question> first = questionSet(2, 2021, 40, 100, grouped ? 1 : 0);
        const QList<Question> second = questionSet(3, 2023, 40, 200, grouped ? 1 : 0);
        // The bank must be stored before the submission, since an option that is not found there
        // counts as wrong.
        storeBank(t, {first, second});
        // Questions 100 to 129 are right and 130 to 139 wrong, so subject 2 scores 30 of 40, or
        // 75. Questions 200 to 209 are right and 210 to 239 unanswered, so subject 3 scores 10 of
        // 40, or 25.
        const QList<Answer> answers = answersFor(first, 30, 10) + answersFor(second, 10, 0);

        QVERIFY(submitOffline(t, answers, {"2", "3"}));

        const Rows scores = DBHelper::rawQuery("SELECT * FROM " + t.scoresTable + " ORDER BY id");
        // A wrong count ends the test here, before the rows are read by index.
        QCOMPARE(scores.size(), 2);
        QCOMPARE(scores[0]["score"].toInt(), 75);
        QCOMPARE(scores[1]["score"].toInt(), 25);
        QCOMPARE(scores[0]["subject_id"].toLongLong(), 2);
        QCOMPARE(scores[1]["subject_id"].toLongLong(), 3);
        const QString scoreId = scores[0]["score_id"].toString();
        QVERIFY2(kVersionOneUuid.match(scoreId).hasMatch(), qPrintable(scoreId));
        // One session has one score id, shared by the rows of all its subjects.
        QCOMPARE(scores[1]["score_id"].toString(), scoreId);
        for (const Row& score : scores) {
            QCOMPARE(score["user_id"].toLongLong(), 1);
            if (grouped) {
                QCOMPARE(score["institution_id"].toLongLong(), 4);
                QCOMPARE(score["institution_short_name"].toString(), QStringLiteral("NFU"));
            } else {
                // Both subjects carry the year of the first stored answer's question.
                QCOMPARE(score["year"].toInt(), 2021);
            }
            // The closing Z marks the time as UTC.
            QVERIFY(score["created_at"].toString().endsWith('Z'));
        }

        // One row per question, numbered from 1, unanswered ones with option 0 and time 0.
        QCOMPARE(rowCount(t.answersTable), 80);
        QCOMPARE(column(t.answersTable, "sid").first().toLongLong(), 1);
        QCOMPARE(column(t.answersTable, "sid").last().toLongLong(), 80);
        // Question 239 is the last of the second set and was left unanswered.
        const Rows unanswered =
            DBHelper::rawQuery("SELECT * FROM " + t.answersTable + " WHERE question_id = ?", {239});
        QCOMPARE(unanswered.value(0)["option_id"].toLongLong(), 0);
        QCOMPARE(unanswered.value(0)["time"].toInt(), 0);
        // If no row were found, value(0) would be an empty row whose option and time also read as
        // 0. This comparison is the one that would then fail.
        QCOMPARE(unanswered.value(0)["score_id"].toString(), scoreId);

        // The review reads the session back with the chosen options and every option.
        const QList<Answer> review = Answer::getByScoreAndSubjectId(t, scoreId, 2);
        QCOMPARE(review.size(), 40);
        QVERIFY(review.at(0).option()->isCorrect());
        // Position 35 is question 135, one of the ten answered wrongly. Its chosen option must
        // come back as it was, not as the correct one.
        QVERIFY(!review.at(35).option()->isCorrect());
        QCOMPARE(review.at(0).question().text(), QStringLiteral("Question 100?"));
        // Post-UTME sessions store their subjects too; the other tracks' come with the banks.
        QCOMPARE(review.at(0).subject().name(), grouped ? QStringLiteral("Subject 2") : QString());
    }

    // New scores continue after the largest stored sid. With 57 in the table the four subjects get
    // 58 to 61; in an empty table they get 1 to 4.
    void deviceScoresAreNumberedOnFromTheLargest_data() {
        QTest::addColumn<qint64>("largest");
        QTest::addColumn<QVariantList>("numbers");
        QTest::newRow("empty table") << qint64(0) << QVariantList{1, 2, 3, 4};
        QTest::newRow("after 57") << qint64(57) << QVariantList{57, 58, 59, 60, 61};
    }
    void deviceScoresAreNumberedOnFromTheLargest() {
        QFETCH(qint64, largest);
        QFETCH(QVariantList, numbers);
        TestProfile profile;
        storeSignedInUser();
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        // A largest number of 0 stands for an empty table, so no row is stored for it.
        if (largest)
            storeScoreRow(Track::utme(), largest);
        QList<Answer> answers;
        QStringList keys;
        for (int subject = 1; subject <= 4; ++subject) {
            // Subject n has five questions numbered from n times 100, of which n are answered
            // rightly. The scores 20, 40, 60 and 80 differ, so a row filed under the wrong number
            // would be noticed, and the question ids do not overlap.
            const QList<Question> set = questionSet(subject, 2023, 5, subject * 100);
            storeBank(Track::utme(), {set});
            answers << answersFor(set, subject, 0);
            keys << QString::number(subject);
        }
        QVERIFY(submitOffline(Track::utme(), answers, keys));
        QCOMPARE(column("utme_scores", "sid"), numbers);
        // The earlier row, when there is one, comes first and is skipped; it has no part in the
        // new session.
        QCOMPARE(column("utme_scores", "score").mid(largest ? 1 : 0),
                 (QVariantList{20, 40, 60, 80}));
    }

    // Bank, answers and connectivity are as in a session that succeeds. The user is the one thing
    // left out, so the refusal can be put down to that.
    void withoutASignedInUserNothingIsStored() {
        TestProfile profile;
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        const QList<Question> set = questionSet(2, 2023, 3, 100);
        storeBank(Track::utme(), {set});
        QVERIFY(!submitOffline(Track::utme(), answersFor(set, 3, 0), {"2"}));
        QCOMPARE(rowCount("utme_answers"), 0);
        QCOMPARE(rowCount("utme_scores"), 0);
    }

    void aStorageFailureStoresNothingAndReportsFailure() {
        TestProfile profile;
        storeSignedInUser();
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        const QList<Question> set = questionSet(2, 2023, 3, 100);
        storeBank(Track::utme(), {set});
        // The last write of the session, the device scores, is refused by the file.
        DBHelper::database().execute("CREATE TRIGGER refuse_scores BEFORE INSERT ON utme_scores "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QVERIFY(!submitOffline(Track::utme(), answersFor(set, 3, 0), {"2"}));
        QCOMPARE(rowCount("utme_answers"), 0);
        QCOMPARE(rowCount("utme_scores"), 0);
    }
};

// Runs the slots under a core application without a GUI. The moc include below is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(ScoringTest)
#include "test_scoring.moc"
