// Downloads the reference service cannot make fail: an error status, an empty bank, an answer
// that is not JSON, and a connection that closes half-way through the bank. Each leaves no
// marker and no row, and names the reason on the tile. Also a WAEC subject without theory
// questions, which the seed does not have.
#include "helpers/database/database_helper.h"
#include "models/user.h"
#include "screens/download/download_tab.h"
#include "support/await.h"
#include "support/canned_https_server.h"
#include "support/screen_harness.h"
#include "support/session_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace std::chrono_literals;

// Points a DownloadTab at a canned HTTPS server and checks what a download leaves in the database
// and on its tile. Each case first serves a list with one subject and loads the tab, then changes
// the server's answer, taps the tile and waits until nothing is running. Setting the answers in
// that order keeps the list load working, so only the bank fetch meets the prepared answer.
Q_DECLARE_METATYPE(CannedHttpsServer::Delivery)

namespace {

// Builds the answer body for a question bank: one JSON array with each question in its own toJson
// form.
QByteArray bankOf(const QList<Question>& questions) {
    QJsonArray list;
    for (const Question& question : questions)
        list.append(question.toJson());
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

} // namespace

class DownloadFailuresTest : public QObject {
    Q_OBJECT
    CannedHttpsServer m_server;

private slots:
    void initTestCase() {
        // Removes the pause between steps for every test in this class, since the setting is
        // static.
        DownloadTab::setStepPause(0ms);
        QVERIFY(m_server.start());
    }

    void aFailedFetchWritesNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<CannedHttpsServer::Delivery>("delivery");
        QTest::addColumn<QString>("reason");
        const QByteArray bank = bankOf(session_fixture::questionSet(7, 2021, 40, 700));
        using D = CannedHttpsServer::Delivery;
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Internal"})") << D::Whole
                                      << "Failed to load utme_question";
        QTest::newRow("empty bank")
            << 200 << QByteArray("[]") << D::Whole << "The service has no Chemistry questions yet";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>gateway</html>") << D::Whole
                                  << "Malformed answer from the service";
        // The status is 200 and the JSON is valid, so only the early close can make this row fail.
        // Its reason is empty because the wording is not fixed; any text starts with "", and the
        // check below still demands some message.
        QTest::newRow("cut half-way") << 200 << bank << D::CutHalfway << "";
    }
    void aFailedFetchWritesNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(CannedHttpsServer::Delivery, delivery);
        QFETCH(QString, reason);
        UiHarness ui;
        ui.prepare();
        // A stored token is set up before the tab loads, as the harness starts without a signed-in
        // user.
        QVERIFY(await(User::addAuthToken("Bearer canned")) > 0);
        m_server.answer(200, R"([{"id":7,"name":"Chemistry","years":[2021]}])");
        DownloadTab tab;
        await(tab.loadTask());
        QCOMPARE(tab.tiles()->count(), 1);

        m_server.answer(status, body, delivery);
        tab.tap(0);
        // The wait ends on success and failure alike, so the outcome is checked afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(tab.tiles()->tiles().first().running == 0, 30000);
        const DownloadTile& tile = tab.tiles()->tiles().first();
        QVERIFY(!tile.downloaded);
        QVERIFY2(tile.failure.startsWith(reason) && !tile.failure.isEmpty(),
                 qPrintable(tile.failure));
        // All three tables must be empty: questions without their options, or a marker without
        // questions, would be a half-stored download.
        for (const char* table : {"utme_questions", "utme_options", "downloads"})
            QCOMPARE(session_fixture::rowCount(table), 0);
        // Shows that the tab got as far as the bank of subject 7 and did not fail earlier, on the
        // list.
        QCOMPARE(m_server.requests().last().path, QByteArray("/api/utme/questions/subject/7"));
    }

    // Its objective bank is stored and the tile marked downloaded.
    void aWaecSubjectWithoutTheoryDownloads() {
        UiHarness ui;
        ui.prepare();
        QVERIFY(await(User::addAuthToken("Bearer canned")) > 0);
        m_server.answer(200, R"([{"id":7,"name":"Chemistry","years":[2021]}])");
        DownloadTab tab;
        // The track is chosen before loading, so the tiles are built for WAEC.
        tab.setTrack("waec");
        await(tab.loadTask());
        QCOMPARE(tab.tiles()->count(), 1);
        // This track fetches two banks, so each path gets its own answer. An empty objective bank
        // is a failure in the test above, but an empty theory bank must not be.
        m_server.answerPath("/api/waec/questions/subject/7",
                            bankOf(session_fixture::questionSet(7, 2021, 6, 700)));
        m_server.answerPath("/api/waec/questions/theory/7", "[]");
        tab.tap(0);
        QTRY_VERIFY_WITH_TIMEOUT(tab.tiles()->tiles().first().running == 0, 30000);
        QVERIFY2(tab.tiles()->tiles().first().downloaded,
                 qPrintable(tab.tiles()->tiles().first().failure));
        QCOMPARE(session_fixture::rowCount("waec_questions"), 6);
        // Six questions with four options each make 24 rows.
        QCOMPARE(session_fixture::rowCount("waec_options"), 24);
        QCOMPARE(session_fixture::rowCount("waec_theory_questions"), 0);
        QCOMPARE(session_fixture::rowCount("downloads"), 1);
    }
};

QTEST_MAIN(DownloadFailuresTest)
#include "test_download_failures.moc"
