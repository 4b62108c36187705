// The challenge game through its screens, offscreen, against the reference service and with its
// sounds through the host's audio plug-in on the real media back end: the track menu's "Game"
// opens the subjects dialog with the saved challenge subjects, "Continue" fetches the questions
// and opens the game; a mouse pick and a key pick go through suspense and the flashing reveal,
// the sounds play, and the points badge moves by one each way.
#include "host/plugins/qt_audio_player.h"
#include "providers/user_provider.h"
#include "providers/wwtbam_provider.h"
#include "routes/navigator.h"
#include "screens/challenge/challenge_round.h"
#include "services/api/wwtbam_api.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"

#include <QMediaPlayer>
#include <QQuickItem>
#include <QSet>
#include <QTest>

namespace {

QString text(UiHarness& ui, const char* name) {
    QQuickItem* item = ui.find(QString::fromLatin1(name));
    return item ? item->property("text").toString() : QString();
}

QColor topColour(UiHarness& ui, int position) {
    QQuickItem* item = ui.find(QStringLiteral("challengeOption%1").arg(position));
    return item ? item->property("topColor").value<QColor>() : QColor();
}

// The top colours option `position` shows over `ms` of the reveal.
QSet<QRgb> coloursSeen(UiHarness& ui, int position, int ms) {
    QSet<QRgb> seen;
    (void)QTest::qWaitFor(
        [&] {
            seen << topColour(ui, position).rgba();
            return false;
        },
        ms);
    return seen;
}

// The texts of the labels under `item`, in order.
QStringList textsUnder(QQuickItem* item) {
    QStringList texts;
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->inherits("QQuickLabel"))
            texts << child->property("text").toString();
        texts << textsUnder(child);
    }
    return texts;
}

bool playing(QMediaPlayer* player, const QString& sound) {
    return player && player->source().toLocalFile().endsWith(sound) &&
           player->error() == QMediaPlayer::NoError &&
           (player->playbackState() == QMediaPlayer::PlayingState ||
            player->mediaStatus() == QMediaPlayer::EndOfMedia);
}

} // namespace

class ChallengeScreensTest : public QObject {
    Q_OBJECT

    ReferenceService m_service;

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.error())); }

    void aGameFromTheMenuThroughTwoAnswers() {
        // Before the frame, which stops the sounds as it closes.
        host::QtAudioPlayer sounds(QDir(QStringLiteral(STUDYQUILL_DATA_DIR "/assets")));
        QVERIFY(sounds.canPlaySounds());
        UiHarness ui(1280, 720);
        ui.prepare();
        auto* users = ui.app()->holder<UserProvider>();
        QCOMPARE(await(users->loginTask("ada.obi@example.com", "practise-daily-1")), QString());
        User user = users->user().value_or(User());
        user.setUtmeSubject(1, qint64(2));
        user.setUtmeSubject(2, qint64(3));
        user.setUtmeSubject(3, qint64(12));
        await(users->updateTask(user));
        const int before = await(WWTBAMApi::getCurrentMonthUserPoints(ChallengeTrack::utme(),
                                                                      await(User::getAuthToken())));

        ui.profile().platform().audio->through = &sounds;
        QVERIFY2(ui.load(), qPrintable(ui.error()));

        // The menu's "Game": the dialog with the saved subjects in slot order.
        ui.navigator()->push("/utme");
        QTRY_VERIFY(ui.find("menu_game"));
        QVERIFY(ui.click("menu_game"));
        QTRY_VERIFY(ui.find("continueChallenge"));
        // The dialog's column: title, the subjects' labels, the buttons.
        QQuickItem* column = ui.find("continueChallenge")->parentItem()->parentItem();
        QCOMPARE(textsUnder(column).mid(1, 3),
                 QStringList({"Mathematics", "Physics", "Chemistry"}));

        QVERIFY(ui.click("continueChallenge"));
        QTRY_COMPARE_WITH_TIMEOUT(ui.navigator()->location(), QStringLiteral("/utme/wwtbam"),
                                  15000);
        QTRY_VERIFY_WITH_TIMEOUT(ui.find("challengeOption3"), 15000);
        QTRY_VERIFY(!ui.find("continueChallenge"));
        auto* round = qobject_cast<ChallengeRound*>(
            ui.find("challengeScreen")->property("round").value<QObject*>());
        QVERIFY(round);
        QCOMPARE(round->phase(), ChallengeRound::Asking);
        QCOMPARE(text(ui, "counterBadge"), QStringLiteral("1 of %1").arg(round->count()));
        QVERIFY(text(ui, "clockBadge").startsWith("00:"));
        QTRY_COMPARE_WITH_TIMEOUT(text(ui, "pointsBadge"), QStringLiteral("Pts: %1").arg(before),
                                  10000);
        QTRY_VERIFY_WITH_TIMEOUT(playing(sounds.mediaPlayer(), ChallengeRound::kThemeSound), 5000);

        // A right pick with the mouse: the buttons go dead, the suspense plays, the pick is
        // yellow; then it flashes yellow and green, the win sound plays and the badge gains one.
        const int right = round->correctPosition();
        QVERIFY(ui.click(QStringLiteral("challengeOption%1").arg(right)));
        QCOMPARE(round->phase(), ChallengeRound::Suspense);
        QVERIFY(!ui.find(QStringLiteral("challengeOption%1").arg((right + 1) % 4))->isEnabled());
        QCOMPARE(topColour(ui, right), OptionColours::picked().top);
        QTRY_VERIFY_WITH_TIMEOUT(playing(sounds.mediaPlayer(), ChallengeRound::kSuspenseSound),
                                 5000);
        QTRY_COMPARE_WITH_TIMEOUT(round->phase(), ChallengeRound::Reveal, 5000);
        QCOMPARE(coloursSeen(ui, right, 900), QSet<QRgb>({OptionColours::picked().top.rgba(),
                                                          OptionColours::correct().top.rgba()}));
        QTRY_VERIFY_WITH_TIMEOUT(playing(sounds.mediaPlayer(), ChallengeRound::kWinSound), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(text(ui, "pointsBadge"),
                                  QStringLiteral("Pts: %1").arg(before + 1), 5000);

        // The next question; a wrong pick by key: red where picked, the right one flashing, the
        // lose sound, and the badge back by one.
        QTRY_COMPARE_WITH_TIMEOUT(round->phase(), ChallengeRound::Asking, 10000);
        QCOMPARE(text(ui, "counterBadge"), QStringLiteral("2 of %1").arg(round->count()));
        QCOMPARE(topColour(ui, right), OptionColours::idle().top);
        const int correct = round->correctPosition();
        const int wrong = (correct + 1) % 4;
        QTest::keyClick(ui.window(), Qt::Key(Qt::Key_A + wrong));
        QCOMPARE(round->phase(), ChallengeRound::Suspense);
        QTRY_COMPARE_WITH_TIMEOUT(round->phase(), ChallengeRound::Reveal, 5000);
        const QSet<QRgb> flashing = coloursSeen(ui, correct, 900);
        QVERIFY(flashing.contains(OptionColours::picked().top.rgba()));
        QVERIFY(flashing.contains(OptionColours::correct().top.rgba()));
        QCOMPARE(topColour(ui, wrong), OptionColours::wrong().top);
        QTRY_VERIFY_WITH_TIMEOUT(playing(sounds.mediaPlayer(), ChallengeRound::kLoseSound), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(text(ui, "pointsBadge"), QStringLiteral("Pts: %1").arg(before),
                                  5000);
        QCOMPARE(await(WWTBAMApi::getCurrentMonthUserPoints(ChallengeTrack::utme(),
                                                            await(User::getAuthToken()))),
                 before);

        ui.navigator()->go("/");
        QTRY_VERIFY(!ui.find("challengeScreen"));
        QTRY_COMPARE(sounds.mediaPlayer()->playbackState(), QMediaPlayer::StoppedState);
        ui.profile().platform().audio->through = nullptr;
    }
};

QTEST_MAIN(ChallengeScreensTest)
#include "test_challenge_screens.moc"
