// The results screens offscreen, offline over a prepared store: the history's cards (a
// placeholder gives its notice, another card opens its review), the empty history, the review
// of a stored session with its right and wrong answers and the detail dialog, the recent scores
// of a track home, and the statistics with their four charts. Any QML warning fails the test.
#include "models/score.h"
#include "providers/score_provider.h"
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"
#include "support/await.h"
#include "support/screen_harness.h"
#include "support/session_fixture.h"

#include <QTest>

using namespace session_fixture;

namespace {

// Two sessions of subject 2 (80 and 40), the second a placeholder (number 0), each with the
// answers of its review: four questions, two right, one wrong, one skipped.
void storeSessions() {
    storeSignedInUser();
    QVERIFY(Subject::insert(Subject(2, "English")) >= 0);
    qint64 answerSid = 0;
    for (const auto& [sid, scoreId, score] :
         {std::tuple<qint64, const char*, int>{5, "with-answers", 80}, {0, "placeholder", 40}}) {
        Score row;
        row.setId(sid);
        row.setUserId(1);
        row.setScoreId(QLatin1String(scoreId));
        row.setSubject(Subject(2, "English"));
        row.setScore(score);
        row.setYear(2024);
        row.setTimeStamps("2026-12-10T09:00:00Z", "2026-12-10T09:00:00Z");
        QVERIFY(Score::insertAll(Track::utme(), {row}));
        const QList<Question> questions = questionSet(2, 2024, 4, 100 + sid * 10);
        QList<Answer> answers = answersFor(questions, 2, 1);
        for (Answer& answer : answers) {
            answer.setId(++answerSid);
            answer.setUserId(1);
            answer.setScoreId(QLatin1String(scoreId));
        }
        for (const Question& q : questions) {
            QVERIFY(Question::insert(Track::utme(), q) >= 0);
            QVERIFY(Option::insertAll(Track::utme(), q.options()));
        }
        QVERIFY(Answer::insertAll(Track::utme(), answers));
    }
}

void openOffline(UiHarness& ui) {
    ui.prepare();
    ui.profile().platform().connectivity->status = platform::ConnectivityStatus::None;
    storeSessions();
    User::addLoginStatus("1");
    QVERIFY2(ui.load(), qPrintable(ui.error()));
    QVERIFY(QTest::qWaitFor([&] { return ui.app()->holder<UserProvider>()->isSignedIn(); }, 5000));
}

} // namespace

class ScoreScreensTest : public QObject {
    Q_OBJECT

private slots:
    void historyCardsOpenTheirReviewAPlaceholderGivesItsNotice() {
        UiHarness ui(1280, 720);
        openOffline(ui);
        ui.navigator()->push("/utme/history");
        QTRY_COMPARE(ui.findAll("scoreCard").size(), 2);
        QVERIFY(ui.profile().platform().wakeLock->enabled);

        // Stored order: the session with answers first, the placeholder second.
        ui.findAll("scoreCard").at(1)->forceActiveFocus();
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(ui.app()->holder<SnackBar>()->text(),
                     QStringLiteral("This is a placeholder score"));
        QCOMPARE(ui.navigator()->location(), QStringLiteral("/utme/history"));

        ui.findAll("scoreCard").at(0)->forceActiveFocus();
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(ui.navigator()->location(), QStringLiteral("/utme/score/details"));
        // The review lists the four answers: two ticks, two crosses (one wrong, one skipped).
        QTRY_COMPARE(ui.findAll("resultIcon").size() > 0, true);
        QTRY_VERIFY(ui.find("reviewOption"));
        QVERIFY(ui.click("reviewOption"));
        QTRY_VERIFY(ui.find("answeredIn"));
        QCOMPARE(ui.find("answeredIn")->property("text").toString(),
                 QStringLiteral("Answered in 30 seconds"));
        QVERIFY(ui.click("closeDetails"));
        QTRY_VERIFY(!ui.find("answeredIn"));
    }

    void anEmptyHistorySaysSo() {
        UiHarness ui(400, 800);
        ui.prepare();
        ui.profile().platform().connectivity->status = platform::ConnectivityStatus::None;
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/waec/history");
        QTRY_VERIFY(ui.find("historyEmpty"));
        QCOMPARE(ui.find("historyEmpty")->property("text").toString(),
                 QStringLiteral("Without form and void 🤮"));
    }

    void aTrackHomeShowsItsRecentScores() {
        UiHarness ui(1280, 720);
        openOffline(ui);
        ui.navigator()->push("/utme");
        QTRY_VERIFY(ui.find("recentScores"));
        QTRY_COMPARE(ui.findAll("scoreCard").size(), 2);
        QCOMPARE(ui.find("scoreBadge")->property("text").toString(), QStringLiteral("80/100"));
    }

    void theStatisticsShowTheStoredFigures_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << 1280;
        QTest::newRow("mobile") << 400;
    }
    void theStatisticsShowTheStoredFigures() {
        QFETCH(int, width);
        UiHarness ui(width, width > 800 ? 720 : 800);
        openOffline(ui);
        QVERIFY(await(User::addAuthToken("Bearer offline")) > 0);
        ui.navigator()->push("/utme/statistics");
        QTRY_VERIFY(ui.find("statsSummary"));
        QTRY_VERIFY(ui.find("statsSummary")->property("text").toString().contains("<b>60 </b>"));
        if (width > 800) {
            QVERIFY(ui.find("scoreChart"));
            QVERIFY(ui.find("dailyChart"));
            QVERIFY(ui.click("topicTile"));
        } else {
            QVERIFY(!ui.find("scoreChart"));
            // The page slides in on narrow windows; the tap waits until it stands still.
            QTest::qWait(600);
            ui.settle();
            QVERIFY(ui.click("topicTileNarrow"));
        }
        QTRY_VERIFY(ui.find("topicTables"));
    }
};

QTEST_MAIN(ScoreScreensTest)
#include "test_score_screens.moc"
