// The User record in both forms, and its local operations on the users and tokens rows.
#include "helpers/database/database_helper.h"
#include "models/user.h"
#include "support/await.h"
#include "support/test_profile.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The order of this list counts: it is compared with the key list of the encoded record, so a key
// that has moved fails the test just as a missing one does.
const QStringList kServiceKeys = {"id",
                                  "username",
                                  "name",
                                  "email",
                                  "status",
                                  "subject_id_one",
                                  "subject_id_two",
                                  "subject_id_three",
                                  "can_review",
                                  "sub_waec_one",
                                  "sub_waec_two",
                                  "sub_waec_three",
                                  "sub_waec_four",
                                  "sub_waec_five",
                                  "sub_waec_six",
                                  "sub_waec_seven",
                                  "sub_waec_eight",
                                  "fcm_token",
                                  "password",
                                  "created_at",
                                  "updated_at"};

// A complete record with all 21 service keys, some of them null. Each call parses a fresh object,
// so a test can replace one value without affecting the others.
QJsonObject serviceUser() {
    return QJsonDocument::fromJson(R"({"id": 41, "username": "ngozi_a", "name": "Ngozi Ade",
        "email": "ngozi@example.com", "status": 0, "subject_id_one": 3, "subject_id_two": null,
        "subject_id_three": 9, "can_review": 1, "sub_waec_one": 2, "sub_waec_two": null,
        "sub_waec_three": null, "sub_waec_four": null, "sub_waec_five": null,
        "sub_waec_six": null, "sub_waec_seven": null, "sub_waec_eight": 12, "fcm_token": null,
        "password": "typed-at-sign-in", "created_at": "2025-02-01 08:00:00",
        "updated_at": "2025-02-03 09:30:00"})")
        .object();
}

// The name is bound as a query parameter. The size of the result shows whether a second write
// replaced a row or added one.
int rowsNamed(const QString& name) {
    return DBHelper::rawQuery("SELECT * FROM tokens WHERE name = ?", {name}).size();
}

} // namespace

// Each test that reaches the database declares its TestProfile before the first database call, so
// the profile outlives every query in that test. The row counts and null results expected below
// rely on starting without stored rows.
class UserRecordTest : public QObject {
    Q_OBJECT

private slots:
    void serviceFormKeepsTheKeysInOrder() {
        const User user = User::fromJson(serviceUser());
        QCOMPARE(user.toJson().keys(), kServiceKeys);
        // QJsonObject equality ignores key order, so this line checks the values and the line
        // before it checks the order.
        QCOMPARE(user.toJson().toObject(), serviceUser());
        QVERIFY(user.toJson().toJson().startsWith(R"({"id":41,"username":"ngozi_a",)"));
        // A record decoded from an empty object still writes its e-mail, as null. Were the key
        // left out, value() would give Undefined, which does not equal Null.
        QCOMPARE(User::fromJson({}).toJson().toObject().value("email"), QJsonValue::Null);
    }

    // Each row gives one key a value of another JSON type. The text "41" would convert to a valid
    // number, yet it must be refused too.
    void wrongTypesDoNotDecode_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("text id") << "id" << QJsonValue("41");
        QTest::newRow("numeric e-mail") << "email" << QJsonValue(7);
        QTest::newRow("object subject") << "sub_waec_one" << QJsonValue(QJsonObject{});
    }
    void wrongTypesDoNotDecode() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = serviceUser();
        // insert replaces the value under an existing key. The rest of the record stays as it
        // decodes elsewhere, so only this key can cause the exception.
        json.insert(key, value);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, User::fromJson(json));
    }

    void localFormUsesSidAndSealsThePassword() {
        TestProfile profile;
        const User user = User::fromJson(serviceUser());
        await(User::insert(user));
        const Row row = DBHelper::rawQuery("SELECT * FROM users").value(0);
        // The service's id 41 is kept in the column sid; the column id holds the local row's own
        // number.
        QCOMPARE(row["sid"].toLongLong(), 41);
        QVERIFY(row["password"].toString().startsWith("sq1:"));
        QCOMPARE(row["subject_id_three"].toLongLong(), 9);
        // The record read back must equal the one inserted, so sid and the sealed password have to
        // be turned back as far as operator== compares them.
        QVERIFY(await(User::getUser()) == user);
        QVERIFY(!user.localToJson().contains("id"));
    }

    // Each failing row differs from the stored account in one field only, so a login that ignored
    // either field would be caught.
    void storedAccountSignsInOnlyWithItsPassword_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("matches");
        QTest::newRow("right") << "ngozi@example.com"
                               << "typed-at-sign-in" << true;
        QTest::newRow("wrong password") << "ngozi@example.com"
                                        << "typed-at-sign-out" << false;
        QTest::newRow("other e-mail") << "obi@example.com"
                                      << "typed-at-sign-in" << false;
        QTest::newRow("empty password") << "ngozi@example.com"
                                        << "" << false;
    }
    void storedAccountSignsInOnlyWithItsPassword() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, matches);
        TestProfile profile;
        await(User::insert(User::fromJson(serviceUser())));
        QCOMPARE(await(User::login(email, password)).has_value(), matches);
    }

    void insertUpdatesTheRowOfTheSameAccount() {
        TestProfile profile;
        User user = User::fromJson(serviceUser());
        // For a new account the awaited value is the id of the new row. The second insert below
        // finds the same account and gives the number of changed rows instead.
        const qint64 rowId = await(User::insert(user));
        // Slots count from 1: slot 2 ends up in subject_id_two, which was null in the sample
        // record.
        user.setUtmeSubject(2, 17);
        QVERIFY(!user.setWaecSubject(9, 4));    // no ninth WAEC slot
        QCOMPARE(await(User::insert(user)), 1); // rows changed
        user.setPassword("changed-later");
        QCOMPARE(await(User::update(user)), 1);
        const Rows rows = DBHelper::rawQuery("SELECT * FROM users");
        QCOMPARE(rows.size(), 1);
        // The unchanged id shows that the row was updated in place, not deleted and inserted
        // again.
        QCOMPARE(rows[0]["id"].toLongLong(), rowId);
        QCOMPARE(rows[0]["subject_id_two"].toLongLong(), 17);
        QVERIFY(await(User::login("ngozi@example.com", "changed-later")));
        QCOMPARE(User::remove(), 1);
        QVERIFY(!await(User::getUser()));
    }

    // The password key is present but null. The check accepts any std::exception from the chain of
    // decoding, inserting and awaiting.
    void aUserWithoutPasswordIsNotStored() {
        TestProfile profile;
        QJsonObject json = serviceUser();
        json.insert("password", QJsonValue::Null);
        QVERIFY_THROWS_EXCEPTION(std::exception, await(User::insert(User::fromJson(json))));
    }

    void tokenRows() {
        TestProfile profile;
        // With nothing stored, both readers give a null string. isNull is stricter than isEmpty:
        // an empty string that is not null would fail here.
        QVERIFY(await(User::getAuthToken()).isNull());
        QVERIFY(User::getLoginStatus().isNull());
        await(User::addAuthToken("Bearer first"));
        await(User::addAuthToken("Bearer second"));
        QCOMPARE(rowsNamed("auth"), 1); // replaced, not added
        QCOMPARE(await(User::getAuthToken()), "Bearer second");
        // The table holds just the auth row at this point, so the first row is the one to inspect.
        // It must hold the sealed form, while getAuthToken gives the readable one.
        const QString stored =
            DBHelper::rawQuery("SELECT token FROM tokens").value(0)["token"].toString();
        QVERIFY(stored.startsWith("sq1:"));
        // Unlike the auth token, the login status gets a new row with each call, even for an equal
        // value; deleteLoginStatus therefore reports 2 below.
        User::addLoginStatus("1");
        User::addLoginStatus("1");
        QCOMPARE(User::getLoginStatus(), "1");
        QCOMPARE(User::deleteLoginStatus(), 2);
        QCOMPARE(User::deleteToken(), 1);
        QVERIFY(await(User::getAuthToken()).isNull());
    }
};

QTEST_GUILESS_MAIN(UserRecordTest)
#include "test_user_record.moc"
