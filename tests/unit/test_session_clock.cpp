// The count-down of a timed session: what it shows, that it ends once, and that neither a busy
// event loop nor a change of the wall clock moves its end; the extra-time setting.
#include "main/my_app.h"
#include "models/setting.h"
#include "providers/setting_provider.h"
#include "screens/session/session_clock.h"
#include "support/test_profile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

void busyFor(qint64 ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
    }
}

void writeOffset(const QString& path, const QByteArray& offset) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(offset + "\n");
}

const char* const kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

} // namespace

class SessionClockTest : public QObject {
    Q_OBJECT

private slots:
    void showsWhatRemains_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("used");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("finalMinutes");
        QTest::addColumn<bool>("finished");
        QTest::newRow("two hours") << qint64(7200000) << qint64(0) << "02:00:00" << false << false;
        QTest::newRow("a second is shown until it is over")
            << qint64(7200000) << qint64(61001) << "01:58:59" << false << false;
        QTest::newRow("double time")
            << qint64(14400000) << qint64(0) << "04:00:00" << false << false;
        QTest::newRow("five minutes left")
            << qint64(7200000) << qint64(6900000) << "00:05:00" << true << false;
        QTest::newRow("just over five minutes left")
            << qint64(7200000) << qint64(6898000) << "00:05:02" << false << false;
        QTest::newRow("all used") << qint64(7200000) << qint64(7200000) << "00:00:00" << true
                                  << true;
        QTest::newRow("more than all used")
            << qint64(7200000) << qint64(9000000) << "00:00:00" << true << true;
    }
    void showsWhatRemains() {
        QFETCH(qint64, total);
        QFETCH(qint64, used);
        QFETCH(QString, text);
        QFETCH(bool, finalMinutes);
        QFETCH(bool, finished);
        SessionClock clock;
        QSignalSpy expired(&clock, &SessionClock::expired);
        clock.start(total, used);
        QCOMPARE(clock.remainingText(), text);
        QCOMPARE(clock.finalMinutes(), finalMinutes);
        QCOMPARE(clock.finished(), finished);
        QCOMPARE(clock.running(), !finished);
        QCOMPARE(expired.size(), finished ? 1 : 0);
        QVERIFY(clock.usedMs() >= std::min(used, total));
    }

    void expiresOnceAndKeepsWhatWasUsed() {
        SessionClock clock;
        QSignalSpy expired(&clock, &SessionClock::expired);
        QSignalSpy finished(&clock, &SessionClock::finishedChanged);
        clock.start(1200);
        QVERIFY(clock.running());
        QTRY_COMPARE_WITH_TIMEOUT(expired.size(), 1, 10000);
        QCOMPARE(finished.size(), 1);
        QVERIFY(clock.finished());
        QVERIFY(!clock.running());
        QCOMPARE(clock.usedMs(), 1200);
        QCOMPARE(clock.remainingText(), QString("00:00:00"));
        QTest::qWait(300);
        QCOMPARE(expired.size(), 1);
    }

    void stoppedClockKeepsWhatWasUsed() {
        SessionClock clock;
        clock.start(7200000, 1000);
        busyFor(50);
        clock.stop();
        const qint64 used = clock.usedMs();
        QVERIFY(used >= 1050);
        busyFor(50);
        QCOMPARE(clock.usedMs(), used);
        QVERIFY(!clock.running());
        QVERIFY(!clock.finished());
    }

    // The timer cannot fire while the loop is blocked; a count-down that added up its ticks would
    // fall behind by the whole block. This one is right the moment it is read, and ends as soon
    // as the loop runs again.
    void busyEventLoopDoesNotStretchIt() {
        SessionClock clock;
        QSignalSpy expired(&clock, &SessionClock::expired);
        clock.start(5000);
        busyFor(1500);
        QVERIFY2(clock.remainingSeconds() <= 4, qPrintable(clock.remainingText()));
        busyFor(4000);
        QCOMPARE(clock.remainingText(), QString("00:00:00"));
        QTRY_COMPARE_WITH_TIMEOUT(expired.size(), 1, 500);
        QVERIFY(clock.finished());
    }

    // Another process counts 3 seconds down while its wall clock is moved five hours on and
    // then two days back (libfaketime; the monotonic clock is left alone, as the system's is when
    // somebody sets the time). It still ends after 3 seconds.
    void wallClockChangesDoNotMoveIt() {
        if (!QFile::exists(kFakeTime))
            QSKIP("libfaketime is not installed (scripts/setup installs it)");
        QTemporaryDir dir;
        const QString offsetFile = QDir(dir.path()).filePath("offset");
        writeOffset(offsetFile, "+0");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", kFakeTime);
        environment.insert("FAKETIME_TIMESTAMP_FILE", offsetFile);
        environment.insert("FAKETIME_NO_CACHE", "1");
        environment.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
        // The sanitizer runtime wants to be loaded first; the preloaded library only wraps the
        // time calls.
        environment.insert("ASAN_OPTIONS",
                           environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(STUDYQUILL_JOURNAL_CHILD), {"countdown", "3000"});
        QVERIFY(child.waitForStarted());

        QElapsedTimer sinceStart;
        QList<qint64> wall;
        QByteArray buffer;
        int step = 0;
        bool expired = false;
        while (!expired) {
            QVERIFY2(child.waitForReadyRead(30000), "the child stopped reporting");
            buffer += child.readAllStandardOutput();
            qsizetype end;
            while ((end = buffer.indexOf('\n')) >= 0) {
                const QList<QByteArray> words = buffer.left(end).split(' ');
                buffer.remove(0, end + 1);
                if (words[0] == "expired") {
                    expired = true;
                    continue;
                }
                if (wall.isEmpty())
                    sinceStart.start();
                wall << words.value(1).toLongLong();
            }
            if (step == 0 && sinceStart.isValid() && sinceStart.elapsed() >= 800) {
                writeOffset(offsetFile, "+5h");
                step = 1;
            } else if (step == 1 && sinceStart.elapsed() >= 1800) {
                writeOffset(offsetFile, "-2d");
                step = 2;
            }
        }
        const qint64 took = sinceStart.elapsed();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(step, 2);

        // The child's wall clock did jump both ways...
        qint64 forward = 0;
        qint64 backward = 0;
        for (int i = 1; i < wall.size(); ++i) {
            forward = std::max(forward, wall[i] - wall[i - 1]);
            backward = std::min(backward, wall[i] - wall[i - 1]);
        }
        QVERIFY2(forward > 4 * 3600 * 1000, qPrintable(QString::number(forward)));
        QVERIFY2(backward < -36 * 3600 * 1000, qPrintable(QString::number(backward)));
        // ...and the count-down still took its 3 seconds: neither hours shorter nor days longer
        // (the upper bound leaves room for a loaded machine only).
        QVERIFY2(took >= 2500 && took < 10000, qPrintable(QString::number(took)));
    }

    // Off by default; the choice is kept in the settings row and lengthens the test's total;
    // a reset of the local data turns it off again.
    void extraTimeSettingLengthensTheTest_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("total");
        QTest::newRow("off") << 0 << qint64(7200000);
        QTest::newRow("a quarter more") << 1 << qint64(9000000);
        QTest::newRow("half more") << 2 << qint64(10800000);
        QTest::newRow("double") << 3 << qint64(14400000);
    }
    void extraTimeSettingLengthensTheTest() {
        QFETCH(int, index);
        QFETCH(qint64, total);
        TestProfile profile;
        Setting::setSettings();
        {
            MyApp app(0);
            SettingProvider* settings = app.holder<SettingProvider>();
            QCOMPARE(settings->extraTimeIndex(), 0);
            QCOMPARE(settings->extraTimeChoices().size(), 4);
            QSignalSpy changed(settings, &SettingProvider::extraTimeChanged);
            settings->setExtraTimeIndex(index);
            QCOMPARE(changed.size(), index == 0 ? 0 : 1);
            settings->setExtraTimeIndex(7); // not a choice: ignored
            QCOMPARE(settings->extraTimeIndex(), index);
        }
        MyApp app(0); // a new run reads the stored choice
        QCOMPARE(app.holder<SettingProvider>()->extraTimeIndex(), index);
        SessionClock clock;
        clock.startTest();
        QCOMPARE(clock.totalMs(), total);
        QVERIFY(app.holder<SettingProvider>()->reset());
        QCOMPARE(app.holder<SettingProvider>()->extraTimeIndex(), 0);
    }
};

QTEST_GUILESS_MAIN(SessionClockTest)
#include "test_session_clock.moc"
