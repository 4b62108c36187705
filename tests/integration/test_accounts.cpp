// One account's life through the state holders against the real service: registration,
// sign-in, reading it back, subject choices, password change and reset, deletion. Each step is
// checked in the local database and in the service's own answers.
#include "helpers/database/database_helper.h"
#include "models/setting.h"
#include "providers/setting_provider.h"
#include "providers/theme_provider.h"
#include "providers/user_provider.h"
#include "services/api/user_api.h"
#include "services/network/service_error.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/test_profile.h"

#include <QMetaProperty>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("amaka.okafor@example.com");
const QString kUsername = QStringLiteral("amaka_o");

Row userRow() {
    return DBHelper::rawQuery("SELECT * FROM users").value(0);
}

int count(const QString& table) {
    return DBHelper::rawQuery("SELECT COUNT(*) AS n FROM " + table).first()["n"].toInt();
}

QVariantList subjects() {
    return {QVariantMap{{"id", 3}, {"name", "Physics"}},
            QVariantMap{{"id", 5}, {"name", "Biology"}},
            QVariantMap{{"id", 8}, {"name", "Economics"}}};
}

} // namespace

class AccountsTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<UserProvider> m_users;
    QString m_password = QStringLiteral("first-password-1");

    QString token() { return await(User::getAuthToken()); }
    // What the service now says about the account.
    User serviceAccount() { return await(UserApi::getUser(token())).value(); }

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
        m_profile = std::make_unique<TestProfile>();
        m_users = std::make_unique<UserProvider>(nullptr);
    }
    void cleanupTestCase() {
        m_users.reset();
        m_profile.reset();
    }

    void registration() {
        QVERIFY(!await(m_users->isEmailExistTask(kEmail)));
        User form;
        form.setName("Amaka Okafor");
        form.setUsername(kUsername);
        form.setEmail(kEmail);
        form.setPassword(m_password);
        QVERIFY(await(m_users->registerUserTask(form)));
        QVERIFY(!await(m_users->registerUserTask(form))); // the e-mail is taken now
        QVERIFY(await(m_users->isEmailExistTask(kEmail)));
        QVERIFY(await(m_users->isUsernameExistTask(kUsername.toUpper())));
        QCOMPARE(count("users"), 0); // registration stores nothing locally
    }

    void signIn() {
        QCOMPARE(await(m_users->loginTask(kEmail, m_password)), QString());
        QVERIFY(m_users->isSignedIn());
        const User service = serviceAccount();
        QCOMPARE(service.email(), kEmail);
        QCOMPARE(userRow()["sid"].toLongLong(), service.id().value());
        QCOMPARE(userRow()["email"].toString(), kEmail);
        QCOMPARE(userRow()["name"].toString(), "Amaka Okafor");
        QCOMPARE(DBHelper::rawQuery("SELECT * FROM tokens WHERE name = 'isLoggedIn'").size(), 1);
        QVERIFY(token().startsWith("Bearer "));
    }

    void readTheUserBack() {
        UserProvider restored(nullptr);
        await(restored.getByToken());
        QVERIFY(restored.isSignedIn());
        QCOMPARE(restored.user()->id(), serviceAccount().id());
        QCOMPARE(restored.user()->password(), m_password); // kept from the stored row
        UserProvider fromDisk(nullptr);
        await(fromDisk.getUserFromLocalDB());
        QCOMPARE(fromDisk.user()->email(), kEmail);
    }

    void subjectChoices() {
        // Each picker edits the signed-in user, then sends its own track's slots.
        m_users->setUserSubjects(subjects(), "Biology", 2);
        m_users->setUserSubjects(subjects(), "Economics", 3);
        QVERIFY(await(m_users->updateTask(*m_users->user())));
        m_users->setUserWaecSubjects(subjects(), "Physics", 8);
        m_users->setUserWaecSubjects(subjects(), "Physics", 9); // no such slot: nothing changes
        QVERIFY(await(m_users->updateWaecSubjectsTask(*m_users->user())));

        const User service = serviceAccount();
        QCOMPARE(service.utmeSubject(2), QVariant(qint64(5)));
        QCOMPARE(service.utmeSubject(3), QVariant(qint64(8)));
        QCOMPARE(service.waecSubject(8), QVariant(qint64(3)));
        QCOMPARE(userRow()["subject_id_two"].toLongLong(), 5);
        QCOMPARE(userRow()["subject_id_three"].toLongLong(), 8);
        QCOMPARE(userRow()["sub_waec_eight"].toLongLong(), 3);
        QCOMPARE(m_users->user()->utmeSubject(2), QVariant(qint64(5)));
    }

    void passwordChange() {
        const QString next = QStringLiteral("second-password-2");
        QVERIFY(!await(m_users->updatePasswordTask(*m_users->user(), "not-the-password", next)));
        QVERIFY(await(m_users->updatePasswordTask(*m_users->user(), m_password, next)));
        QVERIFY(await(User::login(kEmail, next))); // the stored row has the new one
        QVERIFY(!await(User::login(kEmail, m_password)));
        QVERIFY_THROWS_EXCEPTION(ServiceError, await(UserApi::login(kEmail, m_password)));
        QVERIFY(await(UserApi::login(kEmail, next)));
        m_password = next;
    }

    void passwordReset() {
        QVERIFY(!await(m_users->requestCodeTask("nobody@example.com")));
        QVERIFY(await(m_users->requestCodeTask(kEmail)));
        const QJsonObject mail = m_service.jsonLines("outbox.jsonl").last();
        QCOMPARE(mail["email"].toString(), kEmail);
        const qint64 code = mail["code"].toInteger();
        const QString next = QStringLiteral("third-password-3");
        QVERIFY(!await(m_users->resetPasswordTask(code == 999999 ? 100000 : code + 1, next)));
        QVERIFY(await(m_users->resetPasswordTask(code, next)));
        QVERIFY(!await(m_users->resetPasswordTask(code, next))); // used up

        // The reset ended every session; signing in with the new password gets a new one.
        QVERIFY_THROWS_EXCEPTION(ServiceError, await(UserApi::getUser(token())));
        m_users->logout();
        QCOMPARE(await(m_users->loginTask(kEmail, next)), QString());
        QVERIFY(await(User::login(kEmail, next)));
        QCOMPARE(serviceAccount().email(), kEmail);
        m_password = next;
    }

    void accountDeletion() {
        SettingProvider settings(nullptr);
        const User account = *m_users->user();
        const QString oldToken = token();
        Setting::setSettings();
        DBHelper::insert("subjects", {{"sid", 1}, {"name", "Physics"}});

        // The service refuses to delete somebody else's account: nothing local is removed.
        User someoneElse = account;
        const QMetaProperty id =
            User::staticMetaObject.property(User::staticMetaObject.indexOfProperty("id"));
        QVERIFY(id.writeOnGadget(&someoneElse, QVariant(*account.id() + 1000)));
        QVERIFY(!await(settings.deleteAccountTask(someoneElse)));
        QCOMPARE(count("users"), 1);
        QCOMPARE(count("tokens"), 2); // the token and the signed-in marker
        QCOMPARE(count("subjects"), 1);
        QVERIFY(await(UserApi::getByEmail(kEmail)));

        QVERIFY(await(settings.deleteAccountTask(account)));
        QCOMPARE(count("users"), 0);
        QCOMPARE(count("tokens"), 0);
        QCOMPARE(count("subjects"), 0);
        // A fresh settings row: the theme can be stored again, both ways.
        QCOMPARE(count("settings"), 1);
        ThemeProvider theme(0);
        for (const bool dark : {true, false, true}) {
            theme.setMode(dark);
            QCOMPARE(theme.mode(), dark ? 1 : 0);
            QCOMPARE(Setting::getTheme(), dark ? 1 : 0);
        }
        QVERIFY(!await(UserApi::getByEmail(kEmail)));
        QVERIFY_THROWS_EXCEPTION(ServiceError, await(UserApi::getUser(oldToken)));
        // Nothing left to delete: no token, so nothing is sent and the answer is false.
        QVERIFY(!await(settings.deleteAccountTask(account)));
    }
};

QTEST_GUILESS_MAIN(AccountsTest)
#include "test_accounts.moc"
