// The challenge round against the real service, on a clock the test moves: the phases of a
// question (asking, suspense, reveal, hiding), their colours and sounds, the points sent and
// moved on the holder (also with the service gone), the counter over a whole game, and the
// holder's current-month total, fetched again while it is 0.
#include "main/my_app.h"
#include "providers/user_provider.h"
#include "providers/wwtbam_provider.h"
#include "routes/navigator.h"
#include "screens/challenge/challenge_round.h"
#include "screens/global_components/snack_bar.h"
#include "services/api/wwtbam_api.h"
#include "services/network/service_client.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/test_profile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

using Colours = QList<OptionColours>;

Colours coloursOf(ChallengeRound& round) {
    Colours colours;
    for (const ChallengeOption& option : round.options()->options())
        colours << option.colours;
    return colours;
}

// Four times `base`, with `position` set to `at`.
Colours with(const OptionColours& base, int position = -1, const OptionColours& at = {}) {
    Colours colours(4, base);
    if (position >= 0)
        colours[position] = at;
    return colours;
}

} // namespace

class ChallengeRoundTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<MyApp> m_app;
    WWTBAMHolder* m_holder = nullptr;
    qint64 m_now = 1'000'000;

    fakes::FakeAudioPlayer& audio() { return *m_profile->platform().audio; }

    // A round of the UTME game on the test's clock, asking its first question.
    std::unique_ptr<ChallengeRound> newRound() {
        auto round = std::make_unique<ChallengeRound>();
        round->setTimeSource([this] { return m_now; });
        round->setTrack("utme");
        round->begin();
        return round;
    }
    void move(ChallengeRound& round, qint64 ms) {
        m_now += ms;
        round.advance();
    }
    int servicePoints() {
        return await(WWTBAMApi::getCurrentMonthUserPoints(ChallengeTrack::utme(),
                                                          await(User::getAuthToken())));
    }
    // The totals asked for when the round began have arrived: the badge shows the service's.
    void awaitSettled() {
        QTRY_COMPARE_WITH_TIMEOUT(m_holder->currentMonthPoints(), servicePoints(), 10000);
    }
    // Waits (in real time) for the points answer and the result sound of a reveal.
    void awaitResult(const QString& sound) {
        QTRY_VERIFY_WITH_TIMEOUT(audio().assets().endsWith(sound), 30000);
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
        m_profile = std::make_unique<TestProfile>();
        m_app = std::make_unique<MyApp>(0);
        m_app->holder<Navigator>()->start(1280);
        auto* users = m_app->holder<UserProvider>();
        QCOMPARE(await(users->loginTask("ada.obi@example.com", "practise-daily-1")), QString());
        const QString token = await(User::getAuthToken());
        const ServiceReply patched = await(ServiceClient::patch(
            "/api/users/1", HeaderSet::AuthenticatedJson, token,
            QJsonDocument(QJsonObject{
                {"subject_id_one", 2}, {"subject_id_two", 3}, {"subject_id_three", 12}})));
        QCOMPARE(patched.status, 200);
        m_holder = m_app->holder<WWTBAMProvider>();
        await(m_holder->getQuestionsTask());
        QCOMPARE(m_holder->questionCount(), 20);
    }
    void cleanupTestCase() {
        m_app.reset();
        m_profile.reset();
    }

    void startsAskingWithTheThemeAndAFullClock() {
        audio().played.clear();
        auto round = newRound();
        QCOMPARE(round->phase(), ChallengeRound::Asking);
        QCOMPARE(round->counterText(), "1 of 20");
        QCOMPARE(round->clockText(), "00:40");
        QCOMPARE(round->options()->count(), 4);
        QVERIFY(round->options()->options().at(0).label.startsWith("A. "));
        QVERIFY(round->options()->options().at(3).label.startsWith("D. "));
        QCOMPARE(audio().assets(), QStringList{ChallengeRound::kThemeSound});
        move(*round, 999);
        QCOMPARE(round->clockText(), "00:40"); // whole seconds, counting down
        move(*round, 1);
        QCOMPARE(round->clockText(), "00:39");
        move(*round, 38'999);
        QCOMPARE(round->clockText(), "00:01");
        QCOMPARE(round->phase(), ChallengeRound::Asking);
    }

    // The clock running out, on the first question and on a later one: -1 at once (sent without
    // waiting), all four red for 3 s, then the right one green for good.
    void timeOutCostsAPointAndShowsTheRightOption_data() {
        QTest::addColumn<int>("question");
        QTest::newRow("first question") << 0;
        QTest::newRow("second question") << 1;
    }
    void timeOutCostsAPointAndShowsTheRightOption() {
        QFETCH(int, question);
        auto round = newRound();
        for (int skip = 0; skip < question; ++skip) {
            round->pick(0);
            move(*round, 3000);
            QTRY_VERIFY_WITH_TIMEOUT(audio().assets().last() != ChallengeRound::kSuspenseSound,
                                     30000);
            move(*round, 3000);
            move(*round, 500);
        }
        QCOMPARE(round->index(), question);
        awaitSettled();
        const int points = m_holder->currentMonthPoints();
        const int right = round->correctPosition();
        QVERIFY(right >= 0);

        move(*round, 40'000);
        QCOMPARE(round->phase(), ChallengeRound::Suspense);
        QVERIFY(round->answered());
        QVERIFY(!round->selectedOption());
        QCOMPARE(round->clockText(), "00:00");
        QCOMPARE(coloursOf(*round), with(OptionColours::wrong()));
        QCOMPARE(audio().assets().last(), ChallengeRound::kSuspenseSound);
        round->pick(right); // the buttons are off
        QVERIFY(!round->selectedOption());

        move(*round, 2999);
        QCOMPARE(coloursOf(*round), with(OptionColours::wrong()));
        move(*round, 1);
        QCOMPARE(round->phase(), ChallengeRound::Reveal);
        QCOMPARE(m_holder->currentMonthPoints(), points - 1);
        QCOMPARE(audio().assets().last(), ChallengeRound::kLoseSound);
        for (int tick = 1; tick <= 14; ++tick) {
            move(*round, 200);
            QCOMPARE(coloursOf(*round),
                     with(OptionColours::wrong(), right, OptionColours::correct()));
        }
        move(*round, 200); // 3 s after the result sound
        QCOMPARE(round->phase(), ChallengeRound::Hiding);
        QVERIFY(!round->contentShown());
        QCOMPARE(coloursOf(*round), with(OptionColours::idle()));
        move(*round, 500);
        QCOMPARE(round->phase(), ChallengeRound::Asking);
        QCOMPARE(round->index(), question + 1);
        QCOMPARE(round->clockText(), "00:40");
        // The service counted it too.
        QTRY_COMPARE_WITH_TIMEOUT(await(WWTBAMApi::getCurrentMonthUserPoints(
                                      ChallengeTrack::utme(), await(User::getAuthToken()))),
                                  m_holder->currentMonthPoints(), 10000);
    }

    // A right pick flashes yellow and green every 200 ms; a wrong one stays red while the right
    // one flashes.
    void revealFlashes_data() {
        QTest::addColumn<bool>("right");
        QTest::newRow("right pick") << true;
        QTest::newRow("wrong pick") << false;
    }
    void revealFlashes() {
        QFETCH(bool, right);
        auto round = newRound();
        const int correct = round->correctPosition();
        const int picked = right ? correct : (correct + 1) % 4;
        awaitSettled();
        const int points = m_holder->currentMonthPoints();
        audio().played.clear();

        move(*round, 12'345);
        round->pick(picked);
        QCOMPARE(round->phase(), ChallengeRound::Suspense);
        QCOMPARE(round->selectedOption().value_or(-1),
                 round->options()->options().at(picked).optionId);
        QCOMPARE(audio().assets(),
                 QStringList({ChallengeRound::kClickSound, ChallengeRound::kSuspenseSound}));
        QCOMPARE(coloursOf(*round), with(OptionColours::idle(), picked, OptionColours::picked()));
        QCOMPARE(round->clockText(), "00:28"); // stopped where it was

        move(*round, 3000);
        QCOMPARE(round->phase(), ChallengeRound::Reveal);
        const QString result = right ? ChallengeRound::kWinSound : ChallengeRound::kLoseSound;
        awaitResult(result); // the points were answered first
        QCOMPARE(m_holder->currentMonthPoints(), points + (right ? 1 : -1));
        Colours shown = coloursOf(*round);
        for (int tick = 1; tick <= 6; ++tick) {
            move(*round, 200);
            const OptionColours flash =
                tick % 2 == 1 ? OptionColours::picked() : OptionColours::correct();
            Colours expected = with(OptionColours::idle(), correct, flash);
            if (!right)
                expected[picked] = OptionColours::wrong();
            QCOMPARE(coloursOf(*round), expected);
            if (tick > 1)
                QVERIFY(coloursOf(*round) != shown);
            shown = coloursOf(*round);
        }
        move(*round, 1800); // 3 s after the result sound
        QCOMPARE(round->phase(), ChallengeRound::Hiding);
    }

    // All fetched questions are played: the counter ends at "20 of 20", then the notice and
    // the way home.
    void aWholeGamePlaysEveryQuestion() {
        auto round = newRound();
        QSignalSpy finished(round.get(), &ChallengeRound::finished);
        for (int question = 0; question < 20; ++question) {
            QCOMPARE(round->counterText(), QString("%1 of 20").arg(question + 1));
            round->pick(round->correctPosition());
            move(*round, 3000);
            awaitResult(ChallengeRound::kWinSound);
            audio().played.clear();
            move(*round, 3000);
            move(*round, 500);
        }
        QCOMPARE(round->phase(), ChallengeRound::Finished);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(m_app->holder<SnackBar>()->text(), "Check leaderboard to see your points");
        QCOMPARE(m_app->holder<Navigator>()->location(), "/");
    }

    // With a cached total of 0 every rebuild asks the service; a positive one is kept.
    void aZeroTotalIsFetchedAgain() {
        WWTBAMProvider fresh(nullptr);
        const QString token = await(User::getAuthToken());
        const int served =
            await(WWTBAMApi::getCurrentMonthUserPoints(ChallengeTrack::utme(), token));
        // Bring the service's total to 0 first.
        for (int i = 0; i < std::abs(served); ++i)
            QVERIFY(
                await(WWTBAMApi::addPoints(ChallengeTrack::utme(), token, served > 0 ? -1 : 1)));
        QCOMPARE(await(fresh.getCurrentMonthUserPointsTask()), 0);
        QVERIFY(await(WWTBAMApi::addPoints(ChallengeTrack::utme(), token, 1)));
        QCOMPARE(await(fresh.getCurrentMonthUserPointsTask()), 1); // asked again
        QVERIFY(await(WWTBAMApi::addPoints(ChallengeTrack::utme(), token, 1)));
        QCOMPARE(await(fresh.getCurrentMonthUserPointsTask()), 1); // cached
        QCOMPARE(fresh.currentMonthPoints(), 1);
    }

    // Last: the service goes away mid-game. The badge still moves by one per answer.
    void theBadgeMovesWithTheServiceGone() {
        auto round = newRound();
        m_service.stop();
        const int points = m_holder->currentMonthPoints();
        const QString before = round->pointsText();
        round->pick(round->correctPosition());
        move(*round, 3000);
        awaitResult(ChallengeRound::kWinSound);
        QCOMPARE(m_holder->currentMonthPoints(), points + 1);
        QCOMPARE(round->pointsText(), QString("Pts: %1").arg(points + 1));
        QVERIFY(round->pointsText() != before);
        move(*round, 3500);
        round->pick((round->correctPosition() + 1) % 4);
        move(*round, 3000);
        awaitResult(ChallengeRound::kLoseSound);
        QCOMPARE(m_holder->currentMonthPoints(), points);
        move(*round, 43'500); // the next question times out
        move(*round, 3000);
        QCOMPARE(m_holder->currentMonthPoints(), points - 1);
    }
};

QTEST_GUILESS_MAIN(ChallengeRoundTest)
#include "test_challenge_round.moc"
