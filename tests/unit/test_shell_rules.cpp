// Rules the shell's screens show without a screen: the greeting by the hour, the long date, the
// notice's place at a window width, failure texts, the support and site links, the winner card.
#include "helpers/clock.h"
#include "helpers/utils_helper.h"
#include "main/my_app.h"
#include "main/startup.h"
#include "providers/challenge_provider.h"
#include "screens/dashboard/dashboard_state.h"
#include "screens/global_components/links.h"
#include "screens/global_components/snack_bar.h"
#include "support/test_profile.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Checks the texts, waits and positions the shell shows, partly through plain functions with fixed
// input and partly through objects that keep state, such as the dashboard's model and the notice.
// Time comes from Clock, whose source a test can replace, and both the greeting helper and the
// dashboard read it. Tests that build a DashboardState first make a TestProfile and then a MyApp,
// so the model is destroyed before them. Where a timer matters, the test runs the event loop until
// the expected change appears.
class ShellRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row. The clock's source is shared
    // by the whole process, so a time set in one row would otherwise reach the next.
    void cleanup() { Clock::setSource({}); }

    void greetingByLocalHour_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("greeting");
        QTest::newRow("00:00") << QTime(0, 0) << "Good Morning";
        // The rows stand on both sides of each limit: 11:59:59 is still morning and 12:00 is
        // afternoon, and likewise 16:59:59 and 17:00.
        QTest::newRow("11:59") << QTime(11, 59, 59) << "Good Morning";
        QTest::newRow("12:00") << QTime(12, 0) << "Good Afternoon";
        QTest::newRow("16:59") << QTime(16, 59, 59) << "Good Afternoon";
        QTest::newRow("17:00") << QTime(17, 0) << "Good Evening";
        QTest::newRow("23:59") << QTime(23, 59) << "Good Evening";
    }
    void greetingByLocalHour() {
        QFETCH(QTime, time);
        QFETCH(QString, greeting);
        const QDateTime now(QDate(2026, 12, 14), time, Qt::LocalTime);
        Clock::setSource([now] { return now; });
        QCOMPARE(UtilsHelper::greeting(), greeting);
        // The dashboard reads the same clock.
        TestProfile profile;
        MyApp app(0);
        DashboardState model;
        QCOMPARE(model.greeting(), greeting);
        QCOMPARE(model.longDate(), "Monday, December 14, 2026");
    }

    void nextChangeOfGreetingOrDate_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<qint64>("wait");
        constexpr qint64 kMinute = 60 * 1000;
        // The wait ends 5 ms past the change, so the clock is read on its far side: 30 s to noon
        // gives 30,005 ms.
        QTest::newRow("11:59:30, noon") << QTime(11, 59, 30) << qint64(30 * 1000 + 5);
        QTest::newRow("16:30, five o'clock") << QTime(16, 30) << 30 * kMinute + 5;
        QTest::newRow("23:59, midnight") << QTime(23, 59) << kMinute + 5;
        // Noon is four hours away, but the wait is cut to one hour, 3,600,000 ms, without the
        // extra 5 ms.
        QTest::newRow("08:00, at most an hour") << QTime(8, 0) << 60 * kMinute;
        QTest::newRow("17:00, at most an hour") << QTime(17, 0) << 60 * kMinute;
    }
    void nextChangeOfGreetingOrDate() {
        QFETCH(QTime, time);
        QFETCH(qint64, wait);
        const QDateTime now(QDate(2026, 12, 14), time, Qt::LocalTime);
        QCOMPARE(DashboardState::msUntilNextChange(now), wait);
    }

    // A page left open across a change of greeting and of day reads the clock again by itself.
    void openPageFollowsTheClock() {
        TestProfile profile;
        MyApp app(0);
        QElapsedTimer elapsed;
        elapsed.start();
        const QDateTime start(QDate(2026, 12, 14), QTime(23, 59, 59), Qt::LocalTime);
        // The clock starts one second before midnight and runs at real speed. The lambda holds
        // copies, and a copied QElapsedTimer keeps its starting moment.
        Clock::setSource([start, elapsed] { return start.addMSecs(elapsed.elapsed()); });
        DashboardState model;
        QSignalSpy refreshed(&model, &DashboardState::refreshed);
        QCOMPARE(model.greeting(), "Good Evening");
        QCOMPARE(model.longDate(), "Monday, December 14, 2026");
        // One second to midnight plus 5 ms gives 1005 as the upper limit; it may be less, because
        // time has passed since the clock started.
        QVERIFY(model.refreshTimerInterval() <= 1005);
        QTRY_COMPARE(model.longDate(), "Tuesday, December 15, 2026");
        QCOMPARE(model.greeting(), "Good Morning");
        // One refresh must bring both the new date and the new greeting.
        QCOMPARE(refreshed.count(), 1);
    }

    void longDate_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("example") << QDate(2026, 12, 14) << "Monday, December 14, 2026";
        QTest::newRow("single-digit day") << QDate(2025, 3, 1) << "Saturday, March 1, 2025";
    }
    void longDate() {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(UtilsHelper::longDate(date), text);
    }

    // Dates and numbers follow the application's locale, whatever the machine's is.
    void oneLocaleForTheApplication() {
        const QLocale machine = QLocale();
        // French writes numbers and dates differently, so the checks below pass only if
        // useApplicationLocale replaces the default.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        useApplicationLocale();
        QCOMPARE(QLocale().name(), "en_US");
        QCOMPARE(QLocale().toString(1234.5, 'f', 1), "1,234.5");
        QCOMPARE(QLocale().toString(QDate(2026, 12, 14), QLocale::LongFormat),
                 "Monday, December 14, 2026");
        // The default locale belongs to the whole process, so the former one is put back for the
        // tests that follow.
        QLocale::setDefault(machine);
    }

    void snackBarGeometry_data() {
        QTest::addColumn<qreal>("windowWidth");
        QTest::addColumn<bool>("besideSideBar");
        QTest::addColumn<qreal>("x");
        QTest::addColumn<qreal>("width");
        QTest::newRow("800 spans the width") << 800.0 << true << 0.0 << 800.0;
        QTest::newRow("800 without a column spans the width") << 800.0 << false << 0.0 << 800.0;
        // Beside the column the notice starts at 300 and leaves 20 on the right: 801 - 300 - 20 =
        // 481, and 1280 - 300 - 20 = 960. At 800 it still takes the full width.
        QTest::newRow("801 beside the column") << 801.0 << true << 300.0 << 481.0;
        QTest::newRow("1280 beside the column") << 1280.0 << true << 300.0 << 960.0;
        // Without the column the same 960 is centred: (1280 - 960) / 2 = 160.
        QTest::newRow("1280 without a column, centred") << 1280.0 << false << 160.0 << 960.0;
    }
    void snackBarGeometry() {
        QFETCH(qreal, windowWidth);
        QFETCH(bool, besideSideBar);
        QFETCH(qreal, x);
        QFETCH(qreal, width);
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(SnackBar::buildSnackBar(windowWidth, besideSideBar), (SnackBarGeometry{x, width}));
    }

    // The prefix goes even when repeated, and outer spaces are trimmed. A JSON object is replaced
    // by its message; one without a message stays as it is.
    void failureTextsLoseTheirPrefix() {
        QCOMPARE(SnackBar::userText("Exception: Invalid email or password "),
                 "Invalid email or password");
        QCOMPARE(SnackBar::userText("Exception: Exception: Failed to load user"),
                 "Failed to load user");
        QCOMPARE(SnackBar::userText(R"({"message":"Invalid email or password"})"),
                 "Invalid email or password");
        QCOMPARE(SnackBar::userText(R"({"other":1})"), R"({"other":1})");
    }

    void noticeReplacesTheOneShown() {
        SnackBar bar(nullptr);
        QSignalSpy changed(&bar, &SnackBar::shownChanged);
        bar.show("first", true);
        bar.showError("Exception: second");
        QCOMPARE(bar.text(), "second");
        QVERIFY(!bar.success());
        QVERIFY(bar.isShown());
        bar.hide();
        QVERIFY(!bar.isShown());
        // Each call signals once, including showError, which replaces a notice that is already
        // visible.
        QCOMPARE(changed.size(), 3);
    }

    void links() {
        // An empty text still leaves "?text=" in the link. The number is a string literal, joined
        // to its neighbours when the code is compiled.
        QCOMPARE(Links::supportChat("").toString(),
                 "https://wa.me/" STUDYQUILL_SUPPORT_NUMBER "?text=");
        QCOMPARE(Links::supportChat("Hey, kindly state your name and issue. Thanks!")
                     .toString(QUrl::FullyEncoded),
                 "https://wa.me/" STUDYQUILL_SUPPORT_NUMBER
                 "?text=Hey,%20kindly%20state%20your%20name%20and%20issue.%20Thanks!");
        QCOMPARE(Links::site("/terms").path(), "/terms");
        QCOMPARE(Links::site("/terms").host(), Links::siteName());
    }

    void averagesAndWinner() {
        TestProfile profile;
        MyApp app(0);
        DashboardState model;
        QCOMPARE(model.averageScoreText(), "0/100");
        QCOMPARE(model.averageTimeText(), "0 secs");
        QVERIFY(!model.averageScoreHigh());
        // The time is rounded for display, so 14.6 reads as 15 secs, yet it does not count as
        // high.
        model.setAverages(15, 14.6);
        QCOMPARE(model.averageScoreText(), "15/100");
        QCOMPARE(model.averageTimeText(), "15 secs");
        QVERIFY(model.averageScoreHigh());
        QVERIFY(!model.averageTimeHigh());

        ChallengeProvider challenge(nullptr);
        QCOMPARE(challenge.lastWinnerName(), "John Doe");
        // The name lies two maps deep, under last_winner and then user; until such data arrives a
        // fixed name is shown.
        challenge.setMap(
            {{"last_winner", QVariantMap{{"user", QVariantMap{{"name", "Ada Obi"}}}}}});
        QCOMPARE(challenge.lastWinnerName(), "Ada Obi");
    }

    // The notices are fetched at once and then each time the timer fires, again and again;
    // the timer, found by name, runs faster here than its 180 s.
    void infoUpdatesEvery180Seconds() {
        TestProfile profile;
        MyApp app(0);
        DashboardState model;
        // The event loop has not run yet, so this first fetch comes from building the model and
        // not from the timer.
        QCOMPARE(model.infoFetches(), 1);
        auto* timer = model.findChild<QTimer*>("infoTimer");
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(timer->interval(), 180 * 1000);
        timer->start(20);
        // Three fetches mean the one at the start and at least two firings, which shows that the
        // timer repeats.
        QTRY_VERIFY(model.infoFetches() >= 3);
    }
};

QTEST_GUILESS_MAIN(ShellRulesTest)
#include "test_shell_rules.moc"
