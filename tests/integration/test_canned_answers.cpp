// Answers the reference service never gives, from a canned server: the exact success code of
// the error report (201) and of the account calls (200), the report body's keys, and the
// version counts that decide the download banner.
#include "main/my_app.h"
#include "models/server_config.h"
#include "models/setting.h"
#include "providers/config_provider.h"
#include "providers/logger_provider.h"
#include "providers/user_provider.h"
#include "providers/version_provider.h"
#include "routes/navigator.h"
#include "screens/dashboard/dashboard_state.h"
#include "screens/dashboard/shell_actions.h"
#include "services/api/logger_api.h"
#include "services/api/user_api.h"
#include "services/network/service_client.h"
#include "services/network/service_error.h"
#include "support/await.h"
#include "support/canned_https_server.h"
#include "support/test_profile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <algorithm>

namespace {

// Checks service calls, and the holders built on them, by giving a canned HTTPS server the status
// and body to send and then looking at the outcome or at the request the server recorded. One
// server lasts for the whole run, so its request list keeps growing: tests read the last entry or
// compare counts taken before and after. Where a holder needs a token, the test opens a profile
// and stores one there before the call.
const Logger kReport("TypeError: x is undefined", "qrc:/a.qml:1:1", "null", "Windows, 1.2.0",
                     "Machine: box - ada, Model: Debian, System Version: 12 - 12");

// Builds a version list with the Android entry ahead of the one for `platform`, so code that
// simply took the first entry would be caught. The count is a QJsonValue so that a row can pass
// Null; passing "Linux" yields a list with no Windows entry.
QByteArray versions(const QJsonValue& windowsCount, const QString& platform = "Windows") {
    QJsonObject windows{{"id", 2},
                        {"platform", platform},
                        {"version", "1.2.1"},
                        {"url", "studyquill.example.com"},
                        {"path", "/download/windows"},
                        {"query", "{\"from\":\"app\"}"},
                        {"count", windowsCount},
                        {"created_at", "2025-01-01 10:00:00"},
                        {"updated_at", "2025-01-01 10:00:00"}};
    QJsonObject android = windows;
    android["platform"] = "Android";
    // Higher than the Windows counts used in the rows: read by mistake in the "count 11" row, 40
    // would announce a newer version.
    android["count"] = 40;
    return QJsonDocument(QJsonArray{android, windows}).toJson(QJsonDocument::Compact);
}

} // namespace

class CannedAnswersTest : public QObject {
    Q_OBJECT
    CannedHttpsServer m_server;

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }

    void reportSucceedsOnlyOn201_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("stored");
        QTest::newRow("201") << 201 << true;
        QTest::newRow("200") << 200 << false;
        QTest::newRow("422") << 422 << false;
    }
    void reportSucceedsOnlyOn201() {
        QFETCH(int, status);
        QFETCH(bool, stored);
        const QByteArray body = R"({"message":"canned"})";
        m_server.answer(status, body);
        try {
            // Both ways out are checked: a call that returns in the 200 row fails on the next
            // line, and a call that throws in the 201 row fails in the handler.
            await(LoggerApi::store("Bearer canned", kReport));
            QVERIFY(stored);
        } catch (const ServiceError& error) {
            QVERIFY(!stored);
            QCOMPARE(error.message(), QString::fromUtf8(body)); // the answer body itself
        }
        // The holder never lets it escape; a refusal is only logged.
        TestProfile profile;
        await(User::addAuthToken("Bearer canned"));
        // Starts before the call so that its log line is caught: none for 201, one each for 200
        // and 422.
        LogCapture log;
        await(LoggerProvider::store(kReport));
        QCOMPARE(log.count("LoggerProvider - store"), stored ? 0 : 1);
    }

    void reportBodyHasExactlyTheFiveKeys() {
        m_server.answer(201, "{}");
        await(LoggerApi::store("Bearer canned", kReport));
        const auto& request = m_server.requests().last();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.path, "/api/log");
        QCOMPARE(request.headers["authorization"], "Bearer canned");
        // A comparison of the raw bytes pins the key order too. QJsonObject writes its keys sorted
        // by name, so a body made from one would start with "context" and fail here.
        QCOMPARE(
            request.body,
            R"({"exception":"TypeError: x is undefined","stack":"qrc:/a.qml:1:1",)"
            R"("context":"null","device_os":"Windows, 1.2.0",)"
            R"("device_details":"Machine: box - ada, Model: Debian, System Version: 12 - 12"})");
    }

    void accountCallsSucceedOnlyOn200_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure"); // empty: success
        QTest::newRow("200") << 200 << "";
        QTest::newRow("201") << 201 << "Failed to register user";
        QTest::newRow("409") << 409 << "Failed to register user";
    }
    void accountCallsSucceedOnlyOn200() {
        QFETCH(int, status);
        QFETCH(QString, failure);
        // The body is the same for all rows, which leaves the status alone to decide; 201, right
        // for a report, is a failure here.
        m_server.answer(status, R"({"id": 1})");
        User form;
        form.setEmail("a@example.com");
        try {
            QVERIFY(await(UserApi::registerUser(form)));
            QVERIFY(failure.isEmpty());
        } catch (const ServiceError& error) {
            QCOMPARE(error.message(), failure);
        }
    }

    // The update calls send the account in its service form, without the typed password.
    void accountUpdatesLeaveThePasswordOut_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("name and UTME subjects") << "update" << QByteArray("/api/users/41");
        QTest::newRow("WAEC subjects") << "waec" << QByteArray("/api/users/waec/41");
        QTest::newRow("device report") << "device" << QByteArray("/api/users/device-version");
    }
    void accountUpdatesLeaveThePasswordOut() {
        QFETCH(QString, call);
        QFETCH(QByteArray, path);
        User user = User::fromJson({{"id", 41}, {"email", "a@example.com"}});
        user.setPassword("typed-secret-1");
        user.setDevice("Windows", "1.2.0");
        m_server.answer(200, R"({"id": 41})");
        if (call == "update")
            await(UserApi::update("Bearer canned", user));
        else if (call == "waec")
            await(UserApi::updateWaecSubjects("Bearer canned", user));
        else
            await(UserApi::updateDevice("Bearer canned", user));
        const auto& request = m_server.requests().last();
        QCOMPARE(request.method, "PATCH");
        QCOMPARE(request.path, path);
        // Searches the whole body, so the typed text would be found under any key; the "password"
        // key itself must remain.
        QVERIFY(!request.body.contains("typed-secret-1"));
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        QVERIFY(body.contains("password"));
        // The device was set on the user in all three rows, yet only the device report may carry
        // the two extra keys: 23 against 21.
        QCOMPARE(body.size(), call == "device" ? 23 : 21);
        QVERIFY(request.body.startsWith(R"({"id":41,"username":null,)"));
    }

    // Two dashboard pages alive with someone signed in: the device report goes out once.
    void twoDashboardsReportTheDeviceOnce() {
        TestProfile profile;
        await(User::addAuthToken("Bearer canned"));
        m_server.answer(200, R"({"id": 41, "email": "a@example.com"})");
        MyApp app(0);
        UserProvider* users = app.holder<UserProvider>(); // restores the user from the token
        QTRY_VERIFY(users->isSignedIn());
        const auto reports = [this] {
            return std::count_if(m_server.requests().cbegin(), m_server.requests().cend(),
                                 [](const CannedHttpsServer::Request& request) {
                                     return request.path == "/api/users/device-version";
                                 });
        };
        // The server has already recorded a device report from the update test when the whole
        // class runs, so only the difference counts.
        const auto before = reports();
        {
            DashboardState first;
            DashboardState second;
            QTRY_VERIFY(users->deviceInfoUpdated());
            // Opened once the report is marked as done, it covers a page that arrives late, while
            // the first two cover pages that start together.
            DashboardState third;
            // Gives a surplus report time to reach the server before the count is read.
            QTest::qWait(200);
        }
        QCOMPARE(int(reports() - before), 1);
    }

    void newerVersionOnlyAboveThisBuild_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("fetched");
        QTest::addColumn<bool>("newer");
        // The edge lies between this row and the next: 11 is this build's own level and 12 the
        // first one above it.
        QTest::newRow("count 11") << versions(11) << true << false;
        QTest::newRow("count 12") << versions(12) << true << true;
        QTest::newRow("no count") << versions(QJsonValue::Null) << true << false;
        // The list is valid and the count is 12, but with no Windows entry nothing counts as
        // fetched, unlike a Windows entry whose count is null.
        QTest::newRow("no Windows entry") << versions(12, "Linux") << false << false;
        QTest::newRow("not a list") << QByteArray("{}") << false << false;
    }
    void newerVersionOnlyAboveThisBuild() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, fetched);
        QFETCH(bool, newer);
        TestProfile profile;
        await(User::addAuthToken("Bearer canned"));
        m_server.answer(200, answer);
        VersionProvider provider(nullptr);
        await(provider.getAllTask());
        QCOMPARE(m_server.requests().last().path, "/api/versions");
        QCOMPARE(provider.fetched(), fetched);
        QCOMPARE(provider.hasNewerVersion(), newer);
        // The entry says 1.2.1 in the "count 11" row as well, so the label has to depend on the
        // comparison and not just on the entry.
        QCOMPARE(provider.newerVersionLabel(), newer ? "1.2.1" : "");
    }

    // With a forced update the track entry asks the service for the versions first: the progress
    // dialog shows the wait, a second press meanwhile is not a second entry, and a service that
    // never answers ends in the track after the time-out.
    void trackEntryShowsItWaitsOnTheService() {
        TestProfile profile;
        Setting::setSettings();
        ServerConfig::insert(); // as first written: a forced update
        User account = User::fromJson({{"id", 41},
                                       {"username", "ada"},
                                       {"name", "Ada Obi"},
                                       {"email", "a@example.com"},
                                       {"status", 1}});
        account.setPassword("typed-secret-1");
        await(User::insert(account));
        User::addLoginStatus("1");
        await(User::addAuthToken("Bearer canned"));
        // From here no request gets an answer, so the sign-in awaited below has to come from the
        // account, login status and token stored above.
        m_server.stayQuiet();
        // Long enough to see the dialog and press again, short enough for the entry to end within
        // the 10 s allowed below.
        ServiceClient::setTimeout(std::chrono::milliseconds(1500));
        MyApp app(0);
        auto* router = app.holder<Navigator>();
        router->start(1280);
        QTRY_VERIFY(app.holder<UserProvider>()->isSignedIn());
        QTRY_VERIFY(app.holder<ConfigProvider>()->forceUpdate()); // the stored row
        const auto versionRequests = [this] {
            return std::count_if(
                m_server.requests().begin(), m_server.requests().end(),
                [](const auto& request) { return request.path == "/api/versions"; });
        };
        const auto before = versionRequests();

        auto* shell = app.holder<ShellActions>();
        shell->enterTrack("utme", true);
        QTRY_VERIFY(router->isLoadingOpen());
        QCOMPARE(router->loadingText(), ShellActions::checkingText());
        // Pressed while the first entry still waits; a second entry would show up as another
        // version request or a greater depth.
        shell->enterTrack("utme", true);
        QTRY_VERIFY_WITH_TIMEOUT(!router->isLoadingOpen(), 10000);
        // The time-out is set on the class, not on an instance, so the short one would otherwise
        // carry over into later tests.
        ServiceClient::setTimeout(std::chrono::seconds(30));
        QCOMPARE(versionRequests(), before + 1);
        QTRY_COMPARE(router->location(), QString("/utme"));
        QCOMPARE(router->depth(), 1);
    }

    // Relies on a new profile holding no token: the task then ends without a request, which the
    // unchanged length of the server's list proves.
    void versionsAreNotAskedForWithoutAToken() {
        TestProfile profile;
        const qsizetype before = m_server.requests().size();
        VersionProvider provider(nullptr);
        await(provider.getAllTask());
        QVERIFY(!provider.fetched());
        QCOMPARE(m_server.requests().size(), before);
    }
};

QTEST_GUILESS_MAIN(CannedAnswersTest)
#include "test_canned_answers.moc"
