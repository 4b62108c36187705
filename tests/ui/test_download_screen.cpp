// The download screen offscreen: offline with an empty local bank each tab shows only its two
// notes; online the tiles come from the service, a tap downloads with a visible progress bar,
// and the tile ends showing its age; a subject downloaded on the screen is then sat on the
// session screen with the service gone and scored by the device. Any QML warning fails the test
// (UiHarness).
#include "helpers/database/database_helper.h"
#include "models/option.h"
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "screens/download/download_tab.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"
#include "support/session_fixture.h"
#include "support/session_screen_fixture.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// Names of the tiles on show. The tests read an empty list as the expected offline result and,
// online, as a sign that the tiles have not arrived yet.
QStringList tileNames(const UiHarness& ui) {
    QStringList names;
    for (QQuickItem* item : ui.visibleItems()) {
        if (item->objectName().startsWith(QLatin1String("tile_")))
            names << item->objectName();
    }
    return names;
}

} // namespace

class DownloadScreenTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;

    // Signing in comes between prepare() and load(), so the screens are built for a reader who is
    // already signed in. An empty string from the login task counts as success. The service must
    // be running.
    void openSignedIn(UiHarness& ui) {
        ui.prepare();
        QCOMPARE(
            await(rootHolder<UserProvider>()->loginTask("ada.obi@example.com", "practise-daily-1")),
            QString());
        QVERIFY2(ui.load(), qPrintable(ui.error()));
    }

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.error())); }

    void offlineWithAnEmptyBankShowsOnlyTheNotes_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << 1280;
        QTest::newRow("mobile") << 400;
    }
    void offlineWithAnEmptyBankShowsOnlyTheNotes() {
        QFETCH(int, width);
        UiHarness ui(width, width > 800 ? 720 : 800);
        openSignedIn(ui);
        // Set after the sign-in, which needs the service, and before the push, so the page opens
        // offline. The service itself keeps running; just the reported status changes.
        ui.profile().platform().connectivity->status = platform::ConnectivityStatus::None;
        ui.navigator()->push("/download");
        for (const char* tab : {"utmeTab", "waecTab"}) {
            QVERIFY(ui.click(tab));
            QTRY_VERIFY(ui.find("downloadNotes"));
            ui.settle();
            QVERIFY(!ui.find("subjectsLoading"));
            QVERIFY(!ui.find("subjectsFailure"));
            QCOMPARE(tileNames(ui), QStringList());
        }
        // The back button is expected in the narrow layout alone: there at 400, absent at 1280.
        QCOMPARE(ui.find("downloadBack") != nullptr, width < 801);
    }

    void aTapDownloadsWithAProgressBar() {
        // Slows the download steps so that the progress bar stays up long enough for the polling
        // check below to catch it. The setter is static and is called before the screen exists.
        DownloadTab::setStepPause(300ms);
        UiHarness ui;
        openSignedIn(ui);
        ui.navigator()->push("/download");
        QTRY_VERIFY_WITH_TIMEOUT(!tileNames(ui).isEmpty(), 30000);
        const QString tile = tileNames(ui).first();
        QTRY_VERIFY(
            !ui.find(tile)->findChild<QQuickItem*>("size")->property("text").toString().isEmpty());
        QVERIFY(ui.click(tile));
        QTRY_VERIFY(ui.find("progress"));
        // Just the prefix is compared, since the age after it depends on the clock.
        QTRY_VERIFY_WITH_TIMEOUT(
            ui.find(tile)->property("subtitle").toString().startsWith("Downloaded "), 60000);
        QVERIFY(!ui.find("progress"));
        QVERIFY(ui.find(tile)->property("downloaded").toBool());
    }

    // Download a subject on the screen, lose the service, then sit one of its papers on the
    // session screen with the keys and see the device score it.
    void aDownloadedSubjectIsSatOfflineOnTheScreens() {
        UiHarness ui;
        openSignedIn(ui);
        ui.navigator()->push("/download");
        QTRY_VERIFY_WITH_TIMEOUT(!tileNames(ui).isEmpty(), 30000);
        const QString tile = tileNames(ui).first();
        QVERIFY(ui.click(tile));
        QTRY_VERIFY_WITH_TIMEOUT(ui.find(tile)->property("downloaded").toBool(), 60000);
        // Turns the tile's name back into a paper: 'tile_' joined to the subject's name must equal
        // it. Grouping leaves one row per subject and year, and the descending order with LIMIT 1
        // takes the newest, so 2019 and 2021 give 2021.
        const Rows papers = DBHelper::rawQuery(
            "SELECT q.subject_id, q.year FROM utme_questions q JOIN subjects s ON s.id = "
            "q.subject_id WHERE 'tile_' || s.name = ? GROUP BY q.subject_id, q.year "
            "ORDER BY q.year DESC LIMIT 1",
            {tile});
        QCOMPARE(papers.size(), 1);
        const Paper paper{papers.first().value("subject_id").toLongLong(),
                          papers.first().value("year").toInt()};

        // Both the service and the reported status go, after the download and before the session
        // opens, so the questions and the score have to come from the device.
        m_service.stop();
        ui.profile().platform().connectivity->status = platform::ConnectivityStatus::None;
        QVERIFY(session_screen::openSession(ui, "utme", {paper}, "practice"));
        SessionController* session = session_screen::sessionOf(ui);
        const QList<Question> questions =
            session_screen::holderOf(ui, "utme")->fetchedQuestions().first().questions;
        QVERIFY(questions.size() >= 3);
        int right = 0;
        for (const Question& question : questions) {
            QVERIFY(!question.options().isEmpty());
            // Key A is pressed for every question, so the expected score counts the questions
            // whose first option is the correct one.
            right += question.options().first().isCorrect() ? 1 : 0;
            QTest::keyClick(ui.window(), Qt::Key_A);
            QTest::keyClick(ui.window(), Qt::Key_N);
        }
        ui.settle(1);
        QCOMPARE(session->answeredOfTotal(),
                 std::make_pair(int(questions.size()), int(questions.size())));
        // S followed by Y ends the session; settling in between lets the window react to S before
        // Y arrives.
        QTest::keyClick(ui.window(), Qt::Key_S);
        ui.settle(1);
        QTest::keyClick(ui.window(), Qt::Key_Y);
        QTRY_COMPARE_WITH_TIMEOUT(ui.navigator()->location(), QString("/"), 20000);
        const Rows scores = DBHelper::rawQuery("SELECT score, subject_id FROM utme_scores");
        QCOMPARE(scores.size(), 1);
        QCOMPARE(scores.first().value("subject_id").toLongLong(), paper.subject);
        // The score is a rounded percentage: 2 right out of 3 gives 66.67, stored as 67.
        QCOMPARE(scores.first().value("score").toInt(),
                 qRound(100.0 * right / double(questions.size())));
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
    }
};

QTEST_MAIN(DownloadScreenTest)
#include "test_download_screen.moc"
