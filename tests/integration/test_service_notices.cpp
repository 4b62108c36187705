// Versions, configuration and notices from the real service: the download banner, the
// configuration cached for an offline start, and notices addressed to some users.
#include "helpers/database/database_helper.h"
#include "providers/config_provider.h"
#include "providers/info_update_provider.h"
#include "providers/user_provider.h"
#include "providers/version_provider.h"
#include "services/network/connection_helper.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/test_profile.h"

#include <QTest>

namespace {

const QString kAddressed = QStringLiteral("your weekly challenge points are in");

QStringList headings(const QList<Notice>& notices, bool shown) {
    QStringList result;
    for (const Notice& notice : notices) {
        if (notice.shown == shown)
            result << notice.heading;
    }
    return result;
}

} // namespace

class ServiceNoticesTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;

    // Signs in one of the service's seed accounts.
    static void signIn(UserProvider& users, const QString& email, const QString& password) {
        QCOMPARE(await(users.loginTask(email, password)), QString());
    }

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.error())); }

    void downloadBannerForTheNewerWindowsVersion() {
        TestProfile profile;
        UserProvider users(nullptr);
        signIn(users, "tunde.bello@example.com", "past-questions-2");
        VersionProvider versions(nullptr);
        await(versions.getAllTask());
        QVERIFY(versions.fetched());
        QCOMPARE(versions.newerVersionLabel(), "1.2.1"); // count 12 > this build's 11
        QCOMPARE(versions.downloadUrl().toString(QUrl::FullyEncoded),
                 "https://studyquill.example.com/download/windows?channel=stable&from=app");
    }

    void configurationIsCachedForAnOfflineStart() {
        TestProfile profile;
        ServerConfig::insert(); // the first-start row, force_update "1"
        UserProvider users(nullptr);
        signIn(users, "tunde.bello@example.com", "past-questions-2");
        ConfigProvider online(nullptr);
        QVERIFY(!await(online.getAll()).value().forceUpdate()); // the service says "0"
        QCOMPARE(DBHelper::rawQuery("SELECT config FROM configs WHERE id = 1")[0]["config"],
                 R"({"force_update":"0"})");

        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        const int lookups = ConnectionHelper::dnsLookups();
        ConfigProvider offline(nullptr);
        const auto cached = await(offline.getAll());
        QCOMPARE(cached.value().config().value("force_update"), "0");
        QVERIFY(!offline.forceUpdate());
        QCOMPARE(ConnectionHelper::dnsLookups(), lookups);

        // Once held, the configuration is answered from memory and stays held.
        QCOMPARE(await(offline.getAll()), cached);
        QCOMPARE(offline.current(), cached);
    }

    // A configuration fetched and held is answered even when the offline copy cannot be
    // written (no configs table here).
    void aConfigurationThatCannotBeStoredIsStillAnswered() {
        TestProfile profile;
        UserProvider users(nullptr);
        signIn(users, "tunde.bello@example.com", "past-questions-2");
        DBHelper::database().execute("DROP TABLE configs");
        LogCapture log;
        ConfigProvider config(nullptr);
        const auto answer = await(config.getAll());
        QVERIFY(answer.has_value());
        QCOMPARE(answer->config().value("force_update"), "0");
        QCOMPARE(config.current(), answer);
        QCOMPARE(log.count("Config - update"), 1);
        QCOMPARE(log.count("ConfigProvider - getAll"), 1);
    }

    void onlineWithoutATokenTheConfigurationFails() {
        TestProfile profile;
        ServerConfig::insert();
        ConfigProvider config(nullptr);
        QVERIFY_THROWS_EXCEPTION(std::exception, await(config.getAll()));
        QVERIFY(config.forceUpdate()); // the cached row stays held
    }

    void addressedNoticesGreetOnlyTheirUsers_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("addressed user")
            << "ada.obi@example.com"
            << "practise-daily-1"
            << QStringList{"Hey Ada, " + kAddressed, "Planned maintenance", "New practice papers"};
        QTest::newRow("user not addressed")
            << "chika.eze@example.com"
            << "on-hold-account-3" << QStringList{"Planned maintenance", "New practice papers"};
    }
    void addressedNoticesGreetOnlyTheirUsers() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QStringList, shown);
        TestProfile profile;
        UserProvider users(nullptr);
        signIn(users, email, password);
        InfoUpdateProvider infos([&users] { return users.user(); }, nullptr);
        const QList<Notice> notices = await(infos.getNoticesTask());
        QCOMPARE(headings(notices, true), shown);
        // The service leaves out notices addressed to others, so none is even invisible.
        QVERIFY(headings(notices, false).isEmpty());
        users.logout();
        QVERIFY(await(infos.getInfos()) == std::nullopt); // no token: no request, no list
    }
};

QTEST_GUILESS_MAIN(ServiceNoticesTest)
#include "test_service_notices.moc"
