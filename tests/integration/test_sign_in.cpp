// Signing in against the real service and against the stored account: the session rows it
// leaves, sign-out, the offline path (no request, no DNS query) and the sealed secrets on disk.
#include "helpers/database/database_helper.h"
#include "main/my_app.h"
#include "providers/user_provider.h"
#include "services/api/user_api.h"
#include "services/network/connection_helper.h"
#include "services/network/service_client.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/test_profile.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTest>

namespace {

const QString kPassword = QStringLiteral("revision-every-day");

int rows(const QString& table, const QString& name = {}) {
    if (name.isEmpty())
        return DBHelper::rawQuery("SELECT * FROM " + table).size();
    return DBHelper::rawQuery("SELECT * FROM tokens WHERE name = ?", {name}).size();
}

} // namespace

class SignInTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;
    int m_answers = 0; // every reply the application's network manager finished
    int m_accounts = 0;

    // A new account at the service; its e-mail.
    QString newAccount() {
        const QString name = QStringLiteral("learner_%1").arg(++m_accounts);
        User form;
        form.setName("Test Learner");
        form.setUsername(name);
        form.setEmail(name + "@example.com");
        form.setPassword(kPassword);
        if (!await(UserApi::registerUser(form)))
            qFatal("registration refused");
        return form.email();
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
        connect(&ServiceClient::network(), &QNetworkAccessManager::finished, this,
                [this] { ++m_answers; });
    }

    void repeatedSignInsKeepOneSessionAndOneAccountRow() {
        TestProfile profile;
        const QString email = newAccount();
        UserProvider users(nullptr);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(await(users.loginTask(email, kPassword)), QString());
        QCOMPARE(rows("tokens", "auth"), 1);
        QCOMPARE(rows("users"), 1);
        QCOMPARE(rows("tokens", "isLoggedIn"), 3); // only its presence is read

        users.logout();
        QVERIFY(!users.isSignedIn());
        QCOMPARE(rows("tokens"), 0);
        QVERIFY(await(User::getAuthToken()).isNull());
        QVERIFY(User::getLoginStatus().isNull());
        QCOMPARE(await(User::getUser())->email(), email);
    }

    void offlineSignInUsesOnlyTheStoredAccount_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("right password") << kPassword << true;
        QTest::newRow("wrong password") << "revision-every-night" << false;
    }
    void offlineSignInUsesOnlyTheStoredAccount() {
        QFETCH(QString, password);
        QFETCH(bool, signedIn);
        TestProfile profile;
        const QString email = newAccount();
        UserProvider users(nullptr);
        QCOMPARE(await(users.loginTask(email, kPassword)), QString());
        users.logout();

        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        const int lookups = ConnectionHelper::dnsLookups();
        const int answers = m_answers;
        QCOMPARE(await(users.loginTask(email, password)), QString());
        QCOMPARE(users.isSignedIn(), signedIn);
        QCOMPARE(ConnectionHelper::dnsLookups(), lookups);
        QCOMPARE(m_answers, answers);
        // The session restores at the next start like any other sign-in.
        QCOMPARE(User::getLoginStatus().isNull(), !signedIn);
    }

    // Signed in offline, the session has no token; once the service is reachable it gets one
    // with the stored password, without the password typed again.
    void offlineSessionGetsItsTokenWhenOnline() {
        TestProfile profile;
        const QString email = newAccount();
        UserProvider users(nullptr);
        QCOMPARE(await(users.loginTask(email, kPassword)), QString());
        users.logout(); // the token goes, the account row stays
        users.setTokenRetryInterval(std::chrono::milliseconds(200));

        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        QCOMPARE(await(users.loginTask(email, kPassword)), QString());
        QVERIFY(users.isSignedIn());
        const int answers = m_answers;
        QTest::qWait(700);
        QCOMPARE(rows("tokens", "auth"), 0);
        QCOMPARE(m_answers, answers); // offline, nothing was sent

        profile.platform().connectivity->status = platform::ConnectivityStatus::Ethernet;
        QTRY_COMPARE_WITH_TIMEOUT(rows("tokens", "auth"), 1, 20000);
        const QString token = await(User::getAuthToken());
        QCOMPARE(await(UserApi::getUser(token))->email(), email); // a token the service takes
        QVERIFY(users.isSignedIn());
        // Once it is there, nothing more is asked.
        const int settled = m_answers;
        QTest::qWait(700);
        QCOMPARE(m_answers, settled);
    }

    void refusedSignInShowsTheServiceAnswer() {
        TestProfile profile;
        const QString email = newAccount();
        UserProvider users(nullptr);
        const QString failure = await(users.loginTask(email, "not-my-password"));
        QVERIFY2(failure.contains("Invalid email or password"), qPrintable(failure));
        QVERIFY(!users.isSignedIn());
        QCOMPARE(rows("users"), 0);
        QCOMPARE(rows("tokens"), 0);
    }

    // Online the service decides, even when the stored account matches: a password changed
    // elsewhere stops working here, and the new one signs in and replaces the stored one.
    void aPasswordChangedElsewhereStopsWorkingHere() {
        TestProfile profile;
        const QString email = newAccount();
        UserProvider users(nullptr);
        QCOMPARE(await(users.loginTask(email, kPassword)), QString());
        const QString newPassword = QStringLiteral("revision-every-week");
        QVERIFY(
            await(UserApi::updatePassword(await(User::getAuthToken()), kPassword, newPassword)));
        users.logout();

        const QString failure = await(users.loginTask(email, kPassword));
        QVERIFY2(failure.contains("Invalid email or password"), qPrintable(failure));
        QVERIFY(!users.isSignedIn());
        QVERIFY(User::getLoginStatus().isNull());

        QCOMPARE(await(users.loginTask(email, newPassword)), QString());
        QVERIFY(users.isSignedIn());
        users.logout();
        // Offline, the stored account now answers to the new password only.
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        QCOMPARE(await(users.loginTask(email, kPassword)), QString());
        QVERIFY(!users.isSignedIn());
        QCOMPARE(await(users.loginTask(email, newPassword)), QString());
        QVERIFY(users.isSignedIn());
    }

    // A stored account whose token was lost signs in online again and keeps a token, so the
    // calls that need one work; when the service gives no answer the stored account stands in.
    void aStoredAccountWithoutATokenSignsIn_data() {
        QTest::addColumn<bool>("serviceAnswers");
        QTest::newRow("service answers") << true;
        QTest::newRow("no answer") << false;
    }
    void aStoredAccountWithoutATokenSignsIn() {
        QFETCH(bool, serviceAnswers);
        TestProfile profile;
        const QString email = newAccount();
        UserProvider users(nullptr);
        QCOMPARE(await(users.loginTask(email, kPassword)), QString());
        users.logout();
        QCOMPARE(rows("tokens", "auth"), 0);

        const QByteArray host = qgetenv("STUDYQUILL_SERVICE_HOST");
        if (!serviceAnswers)
            qputenv("STUDYQUILL_SERVICE_HOST", "127.0.0.1:1"); // nothing listens there
        const QString failure = await(users.loginTask(email, kPassword));
        qputenv("STUDYQUILL_SERVICE_HOST", host);
        QCOMPARE(failure, QString());
        QVERIFY(users.isSignedIn());
        QCOMPARE(users.user()->email(), email);
        QCOMPARE(rows("tokens", "auth"), serviceAnswers ? 1 : 0);
        QCOMPARE(rows("tokens", "isLoggedIn"), 1);
        QCOMPARE(rows("users"), 1);
    }

    void theNextStartRestoresTheSession() {
        TestProfile profile;
        const QString email = newAccount();
        {
            UserProvider users(nullptr);
            QCOMPARE(await(users.loginTask(email, kPassword)), QString());
        }
        const int answers = m_answers;
        MyApp app(0);
        const UserProvider* users = app.holder<UserProvider>();   // starts both restores
        QTRY_COMPARE_WITH_TIMEOUT(m_answers, answers + 1, 30000); // getByToken's answer
        QVERIFY(users->isSignedIn());
        QCOMPARE(users->user()->email(), email);
        QCOMPARE(users->user()->password(), kPassword);
    }

    void secretsNeverReachTheDiskInTheClear() {
        TestProfile profile;
        const QString email = newAccount();
        UserProvider users(nullptr);
        QCOMPARE(await(users.loginTask(email, kPassword)), QString());
        const QString token = await(User::getAuthToken());
        QVERIFY(token.startsWith("Bearer "));
        DBHelper::close();

        QFile file(profile.databasePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains(email.toUtf8())); // the file is the one written
        QVERIFY(!bytes.contains(kPassword.toUtf8()));
        QVERIFY(!bytes.contains(token.toUtf8()));
        QVERIFY(!bytes.contains(token.mid(7).toUtf8())); // the secret without its scheme word
        QVERIFY(!bytes.contains(token.mid(7, 16).toUtf8()));
    }
};

QTEST_GUILESS_MAIN(SignInTest)
#include "test_sign_in.moc"
