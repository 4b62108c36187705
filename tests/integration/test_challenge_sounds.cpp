// The challenge game's sound files through the host's audio plug-in on this machine's real Qt
// Multimedia back end: each one decodes to its full length, reaches the playing state, moves
// and plays to its end without an error; a new sound cuts the one playing; a missing file is
// an error after which the next sound still plays.
#include "host/plugins/qt_audio_player.h"
#include "screens/challenge/challenge_round.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMediaPlayer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

QDir assets() {
    return QDir(QStringLiteral(STUDYQUILL_DATA_DIR "/assets"));
}

// Length of a PCM WAV file from its header: the data chunk's size over the byte rate.
qint64 wavMilliseconds(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return -1;
    const quint32 byteRate = qFromLittleEndian<quint32>(bytes.constData() + 28);
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        if (bytes.mid(at, 4) == "data")
            return byteRate ? qint64(size) * 1000 / byteRate : -1;
        at += 8 + size + (size & 1);
    }
    return -1;
}

// Waits until `player` plays `suffix` and its position moves (or a sound shorter than one
// position update has already ended). False after five seconds.
bool reachesPlaying(QMediaPlayer* player, const QString& suffix, bool* sawPlaying = nullptr) {
    bool playing = false;
    const bool ok = QTest::qWaitFor(
        [&] {
            if (!player->source().toLocalFile().endsWith(suffix))
                return false;
            playing = playing || player->playbackState() == QMediaPlayer::PlayingState;
            return playing &&
                   (player->position() > 0 || player->mediaStatus() == QMediaPlayer::EndOfMedia);
        },
        5000);
    if (sawPlaying)
        *sawPlaying = playing;
    return ok;
}

bool mapsSoundLibrary() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) &&
           maps.readAll().contains(QByteArray(STUDYQUILL_DATA_DIR "/audio.so"));
}

} // namespace

class ChallengeSoundsTest : public QObject {
    Q_OBJECT

private slots:
    // The sound library is loaded by the first sound, not by the player's making.
    void initTestCase() {
        host::QtAudioPlayer audio(assets());
        QVERIFY(!mapsSoundLibrary());
        QVERIFY(!audio.mediaPlayer());
        QVERIFY2(audio.canPlaySounds(),
                 "Qt Multimedia cannot decode WAV here: install gstreamer1.0-plugins-base and "
                 "gstreamer1.0-plugins-good (scripts/setup)");
        QVERIFY(mapsSoundLibrary());
    }

    // A program whose sound library is missing stays silent, says so once, and goes on.
    void withoutTheLibraryTheGameIsSilent() {
        QTemporaryDir bundle;
        QVERIFY(QDir(bundle.path()).mkpath("assets"));
        host::QtAudioPlayer audio(QDir(bundle.filePath("assets")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^studyquill: sounds are off: .*audio"));
        audio.play(ChallengeRound::kThemeSound, true);
        QTest::failOnWarning(QRegularExpression("."));
        audio.play(ChallengeRound::kWinSound, true);
        audio.stop();
        QVERIFY(!audio.canPlaySounds());
        QVERIFY(!audio.mediaPlayer());
    }

    void everySoundPlaysToItsEnd_data() {
        QTest::addColumn<QString>("sound");
        for (const QString& sound : {ChallengeRound::kThemeSound, ChallengeRound::kClickSound,
                                     ChallengeRound::kSuspenseSound, ChallengeRound::kWinSound,
                                     ChallengeRound::kLoseSound})
            QTest::newRow(qPrintable(sound)) << sound;
    }
    void everySoundPlaysToItsEnd() {
        QFETCH(QString, sound);
        const qint64 length = wavMilliseconds(assets().filePath(sound));
        QVERIFY2(length > 0, qPrintable(sound));

        host::QtAudioPlayer audio(assets());
        QElapsedTimer since;
        since.start();
        audio.play(sound, true);
        QMediaPlayer* player = audio.mediaPlayer();
        QVERIFY(player);
        QVERIFY2(reachesPlaying(player, sound), qPrintable(player->errorString()));
        QCOMPARE(player->error(), QMediaPlayer::NoError);
        // Decoded whole: the back end's length is the file's (known soon after it plays).
        QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0, 5000);
        QVERIFY2(
            qAbs(player->duration() - length) <= 25,
            qPrintable(QStringLiteral("%1 ms, file %2 ms").arg(player->duration()).arg(length)));

        // Played once, in real time, to the end.
        QTRY_COMPARE_WITH_TIMEOUT(player->mediaStatus(), QMediaPlayer::EndOfMedia, length + 5000);
        QCOMPARE(player->playbackState(), QMediaPlayer::StoppedState);
        QCOMPARE(player->error(), QMediaPlayer::NoError);
        QVERIFY2(since.elapsed() >= length * 9 / 10, qPrintable(QString::number(since.elapsed())));
    }

    // The round's order of sounds: the theme is cut by the suspense, which is stopped for the
    // result.
    void aNewSoundCutsThePlayingOne() {
        host::QtAudioPlayer audio(assets());
        audio.play(ChallengeRound::kThemeSound, true);
        QMediaPlayer* player = audio.mediaPlayer();
        QVERIFY(reachesPlaying(player, ChallengeRound::kThemeSound));
        QTest::qWait(300);
        audio.play(ChallengeRound::kSuspenseSound, true);
        QVERIFY(reachesPlaying(player, ChallengeRound::kSuspenseSound));
        QVERIFY2(player->position() < 300, qPrintable(QString::number(player->position())));
        audio.stop();
        QCOMPARE(player->playbackState(), QMediaPlayer::StoppedState);
        audio.play(ChallengeRound::kWinSound, true);
        QVERIFY(reachesPlaying(player, ChallengeRound::kWinSound));
        QCOMPARE(player->error(), QMediaPlayer::NoError);
        audio.stop();
    }

    void aMissingFileDoesNotSilenceTheNext() {
        host::QtAudioPlayer audio(assets());
        audio.play(QStringLiteral("sounds/no_such_sound.wav"), true);
        QMediaPlayer* player = audio.mediaPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(player->error() != QMediaPlayer::NoError ||
                                     player->mediaStatus() == QMediaPlayer::InvalidMedia,
                                 5000);
        audio.play(ChallengeRound::kLoseSound, true);
        QVERIFY2(reachesPlaying(player, ChallengeRound::kLoseSound),
                 qPrintable(player->errorString()));
        audio.stop();
    }
};

QTEST_GUILESS_MAIN(ChallengeSoundsTest)
#include "test_challenge_sounds.moc"
