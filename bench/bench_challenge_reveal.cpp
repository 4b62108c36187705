// The challenge game's reveal and its sounds. (1) Every frame drawn while an answer is revealed
// (the picked and the right option flashing every 200 ms with their 200 ms colour animations)
// in the application's game screen, against a floor: a plain QML page of four rectangles with
// the same gradients animated the same way. The cost of a frame is the time from the end of
// its animation step to its swap; also the longest gap between two frames. (2) The time from a
// pick to its sound playing (the player's position moving) through the host's audio plug-in,
// against a floor: a bare QMediaPlayer playing the same file. Three runs of each, interleaved
// floor then application; min / median / max over the runs. Goal: no reveal frame over 16 ms,
// judged on the worst frame.
#include "frame_timing.h"
#include "host/plugins/qt_audio_player.h"
#include "main/platform_services.h"
#include "providers/user_provider.h"
#include "providers/wwtbam_provider.h"
#include "routes/navigator.h"
#include "screens/challenge/challenge_round.h"
#include "services/network/service_client.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMediaPlayer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <qcoro/qcorotask.h>

namespace {

using frame_timing::Frames;
using frame_timing::recordFrames;

constexpr int kRuns = 3;
constexpr double kGoalMs = 16.0;

// The floor: four notched-looking frames as plain gradient rectangles, flashing as the reveal
// does for 3 s.
const char* kFloorPage = R"(
import QtQuick
Rectangle {
    width: 1280; height: 720; color: "#020b1a"
    property bool flashing: false
    property bool bright: false
    Timer { interval: 200; repeat: true; running: flashing; onTriggered: bright = !bright }
    Column {
        x: 190; y: 380; spacing: 8
        Repeater {
            model: 4
            Rectangle {
                required property int index
                width: 900; height: 60; radius: 30
                id: frame
                property color topColour: index === 1 ? (bright ? "#fbc02d" : "#388e3c") : "#081c32"
                property color bottomColour: index === 1 ? (bright ? "#a3ad9c00" : "#bf00ad51") : "#04132a"
                Behavior on topColour { ColorAnimation { duration: 200 } }
                Behavior on bottomColour { ColorAnimation { duration: 200 } }
                gradient: Gradient {
                    GradientStop { position: 0; color: frame.topColour }
                    GradientStop { position: 1; color: frame.bottomColour }
                }
                Text { x: 30; anchors.verticalCenter: parent.verticalCenter; color: "white"
                       font.pixelSize: 16; text: "ABCD"[index] + ". An option of the question" }
            }
        }
    }
})";

struct Spread {
    double min, median, max;
};

Spread spread(QList<double> values) {
    std::sort(values.begin(), values.end());
    return {values.first(), values[values.size() / 2], values.last()};
}

void print(const char* what, const QList<double>& values) {
    const Spread s = spread(values);
    std::printf("  %-44s min %7.2f  median %7.2f  max %7.2f\n", what, s.min, s.median, s.max);
}

// Milliseconds until `player` plays `source` audibly (its position moves), or -1.
double untilPlaying(QMediaPlayer* player, const QString& suffix, const QElapsedTimer& since) {
    while (since.elapsed() < 5000) {
        if (player->source().toString().endsWith(suffix) && player->position() > 0)
            return since.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ReferenceService service;
    if (!service.start()) {
        std::fprintf(stderr, "the reference service did not start: %s\n",
                     qPrintable(service.error()));
        return 1;
    }

    UiHarness ui(1280, 720);
    if (!ui.load()) {
        std::fprintf(stderr, "the frame did not load: %s\n", qPrintable(ui.error()));
        return 1;
    }
    UserProvider* users = ui.app()->holder<UserProvider>();
    QCoro::waitFor(users->loginTask("ada.obi@example.com", "practise-daily-1"));
    User user = users->user().value_or(User());
    user.setUtmeSubject(1, qint64(2));
    user.setUtmeSubject(2, qint64(3));
    user.setUtmeSubject(3, qint64(12));
    QCoro::waitFor(users->updateTask(user));
    QCoro::waitFor(ui.app()->holder<WWTBAMProvider>()->getQuestionsTask());
    ui.navigator()->push("/utme/wwtbam");
    (void)QTest::qWaitFor([&] { return ui.find("challengeOption3") != nullptr; }, 15000);
    QQuickItem* screen = ui.find("challengeScreen");
    auto* round =
        screen ? qobject_cast<ChallengeRound*>(qvariant_cast<QObject*>(screen->property("round")))
               : nullptr;
    if (!round) {
        std::fprintf(stderr, "the game did not open\n");
        return 1;
    }

    // The host's audio plug-in in place of the harness's silent one.
    const QString assets = QStringLiteral(STUDYQUILL_DATA_DIR) + QStringLiteral("/assets");
    platform::PluginRegistry sounds;
    auto audioPlugin = std::make_unique<host::QtAudioPlayer>(QDir(assets));
    host::QtAudioPlayer* audio = audioPlugin.get();
    sounds.add<platform::AudioPlayer>(std::move(audioPlugin));
    platform::PluginRegistry* harness = PlatformServices::registry();

    const std::unique_ptr<QQuickView> floorView = frame_timing::showFloorPage(kFloorPage);
    if (!floorView)
        return 1;
    QObject* floorPage = floorView->rootObject();

    QAudioOutput floorOutput;
    QMediaPlayer floorPlayer;
    floorPlayer.setAudioOutput(&floorOutput);

    QList<double> floorCost, appCost, appMedian, floorGap, appGap, floorSound, appSound;
    for (int run = 0; run < kRuns; ++run) {
        // Floor frames: 3 s of flashing.
        floorPage->setProperty("flashing", true);
        QElapsedTimer flashing;
        flashing.start();
        const Frames floor =
            recordFrames(floorView.get(), [&] { return flashing.elapsed() < 3000; });
        floorPage->setProperty("flashing", false);

        // Application frames: a pick, the 3 s suspense, then the reveal until it hides.
        PlatformServices::setRegistry(harness);
        (void)QTest::qWaitFor([&] { return round->phase() == ChallengeRound::Asking; }, 10000);
        round->pick(round->correctPosition());
        (void)QTest::qWaitFor([&] { return round->phase() == ChallengeRound::Reveal; }, 5000);
        const Frames app =
            recordFrames(ui.window(), [&] { return round->phase() == ChallengeRound::Reveal; });

        // Floor sound: the suspense file straight from a media player.
        floorPlayer.stop();
        QElapsedTimer sinceFloor;
        sinceFloor.start();
        floorPlayer.setSource(
            QUrl::fromLocalFile(assets + QLatin1Char('/') + ChallengeRound::kSuspenseSound));
        floorPlayer.play();
        const double floorMs =
            untilPlaying(&floorPlayer, ChallengeRound::kSuspenseSound, sinceFloor);
        floorPlayer.stop();

        // Application sound: a pick on the next question through the host's plug-in.
        PlatformServices::setRegistry(&sounds);
        (void)QTest::qWaitFor([&] { return round->phase() == ChallengeRound::Asking; }, 10000);
        QElapsedTimer sincePick;
        sincePick.start();
        round->pick((round->correctPosition() + 1) % 4);
        const double appMs =
            audio->mediaPlayer()
                ? untilPlaying(audio->mediaPlayer(), ChallengeRound::kSuspenseSound, sincePick)
                : -1;
        audio->stop();

        std::printf("run %d: reveal frames floor %d (longest %.2f ms, gap %.2f) app %d (longest "
                    "%.2f ms, median %.2f, gap %.2f) | to sound: floor %.2f ms, app %.2f ms\n",
                    run + 1, floor.count, floor.longestCost, floor.longestGap, app.count,
                    app.longestCost, app.medianCost, app.longestGap, floorMs, appMs);
        std::fflush(stdout);
        floorCost << floor.longestCost;
        floorGap << floor.longestGap;
        appCost << app.longestCost;
        appMedian << app.medianCost;
        appGap << app.longestGap;
        floorSound << floorMs;
        appSound << appMs;
    }
    PlatformServices::setRegistry(harness);

    std::printf("over %d runs:\n", kRuns);
    print("floor, longest reveal frame (ms)", floorCost);
    print("application, longest reveal frame (ms)", appCost);
    print("application, median reveal frame (ms)", appMedian);
    print("floor, longest gap between frames (ms)", floorGap);
    print("application, longest gap between frames (ms)", appGap);
    QList<double> ratios;
    for (int run = 0; run < kRuns; ++run)
        ratios << appCost[run] / std::max(0.01, floorCost[run]);
    print("ratio of longest frames", ratios);
    print("floor, play to sound (ms)", floorSound);
    print("application, pick to sound (ms)", appSound);
    const double worst = *std::max_element(appCost.begin(), appCost.end());
    std::printf("goal: no reveal frame over %.0f ms; worst %.2f ms: %s\n", kGoalMs, worst,
                worst <= kGoalMs ? "met" : "NOT met");
    if (*std::min_element(appSound.begin(), appSound.end()) < 0)
        std::printf("the sound never played (no audio output?)\n");
    return 0;
}
