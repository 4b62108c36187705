// The reference service's challenge game, over loopback HTTPS: questions drawn only from the
// player's challenge subjects, points that only the token's own account can move by one,
// totals per calendar month of West Africa Time (the service runs on a wall clock the test
// sets), the ranking's order for equal totals, and last month's winners.
#include "services/network/service_client.h"
#include "services/network/service_error.h"
#include "support/await.h"
#include "support/reference_service.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Logs three seed accounts in once, then sends requests with their tokens and compares statuses,
// totals and rankings. The service is started once for the whole class, so points added in one
// slot are still there in the next. Slots that count points therefore first write the clock file
// to move to a month of their own: December and January, then March, then April. The small helpers
// wrap the awaited requests, and their path prefix chooses between the two games, which keep
// separate totals.
struct Player {
    qint64 id = 0;
    QString token;
};

} // namespace

class ChallengeServiceTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Path of the file that holds the service's wall clock. It must be set before the first
    // setClock call, which opens it.
    QString m_clockFile;
    ReferenceService m_service;
    Player m_ada;
    Player m_tunde;
    Player m_chika; // suspended

    // Replaces the whole clock text with a UTC time. The local QFile closes on return, so the text
    // is on disk before the next request goes out. A failed open marks the test as failed but
    // leaves only this helper, not the calling slot.
    void setClock(const char* utc) {
        QFile file(m_clockFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(utc);
    }

    // Seed accounts have their ids in file order.
    Player login(qint64 id, const QString& email, const QString& password) {
        // The id in the returned Player is the caller's argument, not something read from the
        // answer. A missing token becomes an empty string, which initTestCase checks for.
        const ServiceReply reply = await(ServiceClient::post(
            "/api/login", HeaderSet::AnonymousJson, {},
            QJsonDocument(QJsonObject{{"email", email}, {"password", password}})));
        const QJsonObject answer = ServiceClient::expect(reply, 200, "login").toObject();
        return {id, answer.value("token").toString()};
    }

    ServiceReply get(const Player& player, const QString& path) {
        return await(ServiceClient::get(path, HeaderSet::AuthenticatedJson, player.token));
    }
    ServiceReply post(const Player& player, const QString& path, const QJsonObject& body) {
        return await(ServiceClient::post(path, HeaderSet::AuthenticatedJson, player.token,
                                         QJsonDocument(body)));
    }
    // Returns the bare status instead of expecting 200, so that the same helper serves accepted
    // points and refusals such as the suspended player's 403.
    int add(const Player& player, int points, const QString& prefix = "/api/wwtbam") {
        return post(player, prefix + "/user/add", {{"points", points}}).status;
    }
    qint64 points(const Player& player, const QString& which,
                  const QString& prefix = "/api/wwtbam") {
        // `which` is "current" or "last", giving for example
        // /api/wwtbam/user/current-month-points. An answer that is not a whole number turns into
        // -999, far from the totals compared here, which matters because -1 and 0 are genuine
        // results.
        const ServiceReply reply = get(player, prefix + "/user/" + which + "-month-points");
        return ServiceClient::expect(reply, 200, which).toInteger(-999);
    }
    // "name:points" per entry, in the service's order.
    QStringList entries(const QString& path, const QString& prefix = "/api/wwtbam") {
        QStringList list;
        // The list is always requested with Ada's token, so she must be logged in whichever
        // players the ranking is expected to show. The array order is kept, because the order is
        // what the callers check.
        const QJsonValue answer = ServiceClient::expect(get(m_ada, prefix + path), 200, path);
        for (const QJsonValue& entry : answer.toArray())
            list << QStringLiteral("%1:%2")
                        .arg(entry["user"]["name"].toString())
                        .arg(entry["points"].toInteger());
        return list;
    }

private slots:
    // The order matters: the clock file needs the temporary directory, and the service must know
    // the clock file before it starts. A skip here skips every slot of the class, since none can
    // run without a clock the test controls.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_clockFile = QDir(m_dir.path()).filePath("clock");
        setClock("2025-12-31 22:59:50");
        if (!m_service.useClockFile(m_clockFile))
            QSKIP("libfaketime is not installed (scripts/setup installs it)");
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
        m_ada = login(1, "ada.obi@example.com", "practise-daily-1");
        m_tunde = login(2, "tunde.bello@example.com", "past-questions-2");
        m_chika = login(3, "chika.eze@example.com", "on-hold-account-3");
        QVERIFY(!m_ada.token.isEmpty() && !m_tunde.token.isEmpty() && !m_chika.token.isEmpty());
    }

    // December 31st, 23:59 in Lagos is still December; ten seconds after 23:00 UTC it is
    // January there, though not yet in UTC. Last month's total is then December's.
    void totalsFollowTheWestAfricanMonth() {
        setClock("2025-12-31 22:59:50");
        // The five requests add up to 1+1+1-1+1 = 3, so the expected total also shows that a minus
        // point is subtracted.
        for (int points : {1, 1, 1, -1, 1})
            QCOMPARE(add(m_ada, points), 200);
        QCOMPARE(add(m_tunde, 1), 200);
        QCOMPARE(points(m_ada, "current"), 3);
        QCOMPARE(entries("/current-month-rank"), QStringList({"Ada Obi:3", "Tunde Bello:1"}));

        // Twenty seconds on, Lagos (UTC+1) reads 00:00:10 on January 1st. No points are sent
        // between the two clock settings, so only the month boundary can explain the changed
        // totals.
        setClock("2025-12-31 23:00:10");
        QCOMPARE(points(m_ada, "current"), 0);
        QCOMPARE(points(m_ada, "last"), 3);
        QCOMPARE(points(m_tunde, "last"), 1);
        // A player without points in the new month is left out of the ranking, not listed with 0.
        QCOMPARE(entries("/current-month-rank"), QStringList());
        QCOMPARE(entries("/last-month-winners"), QStringList({"Ada Obi:3", "Tunde Bello:1"}));

        // The first January point is a minus one taken from 0, so totals may go below zero.
        QCOMPARE(add(m_ada, -1), 200);
        QCOMPARE(points(m_ada, "current"), -1);
        QCOMPARE(points(m_ada, "last"), 3); // December's total stays
        // A negative total ranks, but never wins a month.
        QCOMPARE(entries("/current-month-rank"), QStringList({"Ada Obi:-1"}));

        // The WAEC game keeps its own totals.
        QCOMPARE(points(m_ada, "current", "/api/waec/wwtbam"), 0);
        // After this the two games differ for the same player and month, 1 here against -1 in the
        // other, so a shared total would show up in either comparison.
        QCOMPARE(add(m_ada, 1, "/api/waec/wwtbam"), 200);
        QCOMPARE(points(m_ada, "current", "/api/waec/wwtbam"), 1);
        QCOMPARE(points(m_ada, "current"), -1);
    }

    // Equal totals rank by who reached the total first; reaching it again later counts anew.
    void equalTotalsRankByWhoReachedThemFirst() {
        // No other slot adds points in March, so both players start from 0 and one point each
        // makes a tie.
        setClock("2026-03-10 12:00:00");
        QCOMPARE(add(m_tunde, 1), 200);
        QCOMPARE(add(m_ada, 1), 200);
        QCOMPARE(entries("/current-month-rank"), QStringList({"Tunde Bello:1", "Ada Obi:1"}));
        // Tunde goes from 1 to 2 and back to 1. His latest arrival at 1 is now later than Ada's,
        // so the tie turns round although both totals are what they were before.
        QCOMPARE(add(m_tunde, 1), 200);
        QCOMPARE(add(m_tunde, -1), 200);
        QCOMPARE(entries("/current-month-rank"), QStringList({"Ada Obi:1", "Tunde Bello:1"}));
    }

    // A user_id in the body is accepted only when it is the token's own: 1 is Ada, 2 is Tunde. The
    // other rows show that points must be the number 1 or -1; the text "1" is refused like a
    // missing value.
    void onlyTheTokensOwnAccountMovesByOne_data() {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("another account") << QJsonObject{{"points", 1}, {"user_id", 2}} << 403;
        QTest::newRow("own account named") << QJsonObject{{"points", 1}, {"user_id", 1}} << 200;
        QTest::newRow("two points") << QJsonObject{{"points", 2}} << 422;
        QTest::newRow("zero") << QJsonObject{{"points", 0}} << 422;
        QTest::newRow("minus two") << QJsonObject{{"points", -2}} << 422;
        QTest::newRow("text") << QJsonObject{{"points", "1"}} << 422;
        QTest::newRow("missing") << QJsonObject{} << 422;
    }
    void onlyTheTokensOwnAccountMovesByOne() {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        setClock("2026-04-15 09:00:00");
        // The rows name accounts by fixed ids, so they mean "own" and "another" only while Ada is
        // account 1.
        QCOMPARE(m_ada.id, 1);
        // All rows run in the same April, and an accepted one leaves its point behind. Totals are
        // therefore compared with their values just before the request, not with fixed numbers.
        const qint64 adaBefore = points(m_ada, "current");
        const qint64 tundeBefore = points(m_tunde, "current");
        QCOMPARE(post(m_ada, "/api/wwtbam/user/add", body).status, status);
        // Only a 200 moves Ada's total, and by exactly one. A refused request must leave both
        // players unchanged, including Tunde, whom the first row names.
        QCOMPARE(points(m_ada, "current"), adaBefore + (status == 200 ? 1 : 0));
        QCOMPARE(points(m_tunde, "current"), tundeBefore);
    }

    void refusals_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("no token: points") << ""
                                          << "/api/wwtbam/user/current-month-points" << 401;
        QTest::newRow("no token: ranking") << ""
                                           << "/api/waec/wwtbam/current-month-rank" << 401;
        QTest::newRow("suspended: questions") << "chika"
                                              << "/api/wwtbam/questions" << 403;
        // This row needs Tunde to have no challenge subjects; the questions test below stores
        // subjects for Ada only.
        QTest::newRow("no subjects chosen") << "tunde"
                                            << "/api/wwtbam/questions" << 422;
    }
    void refusals() {
        QFETCH(QString, who);
        QFETCH(QString, path);
        QFETCH(int, status);
        // An empty `who` gives a default Player, whose empty token stands for a request by nobody.
        const Player player = who == "chika" ? m_chika : who == "tunde" ? m_tunde : Player{};
        QCOMPARE(get(player, path).status, status);
        if (who == "chika")
            QCOMPARE(add(m_chika, 1), 403);
    }

    // The ranking shows names, never another player's e-mail address.
    void rankingCarriesNoPrivateFields() {
        // The same month as the points test above, whose accepted row left Ada one point. Qt Test
        // runs slots in declaration order, so that entry fills the ranking; without one the loop
        // would check nothing, hence the test for an empty answer.
        setClock("2026-04-15 09:00:00");
        const QJsonArray answer =
            ServiceClient::expect(get(m_tunde, "/api/wwtbam/current-month-rank"), 200, "rank")
                .toArray();
        QVERIFY(!answer.isEmpty());
        for (const QJsonValue& entry : answer) {
            const QJsonObject user = entry["user"].toObject();
            QVERIFY(!user.value("name").toString().isEmpty());
            // Tests for the key itself, so even a null or empty e-mail field fails.
            QVERIFY(!user.contains("email"));
        }
    }

    // Both paths end in Ada's id, 1. The two games store their subjects under different field
    // names, three for the first and eight for the second.
    void questionsComeFromTheChallengeSubjects_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("subjects");
        QTest::addColumn<QString>("gamePrefix");
        QTest::newRow("utme") << "/api/users/1"
                              << QJsonObject{{"subject_id_one", 2},
                                             {"subject_id_two", 3},
                                             {"subject_id_three", 12}}
                              << "/api/wwtbam";
        QTest::newRow("waec") << "/api/users/waec/1"
                              << QJsonObject{{"sub_waec_one", 8},    {"sub_waec_two", 2},
                                             {"sub_waec_three", 3},  {"sub_waec_four", 4},
                                             {"sub_waec_five", 5},   {"sub_waec_six", 12},
                                             {"sub_waec_seven", 16}, {"sub_waec_eight", 18}}
                              << "/api/waec/wwtbam";
    }
    void questionsComeFromTheChallengeSubjects() {
        QFETCH(QString, path);
        QFETCH(QJsonObject, subjects);
        QFETCH(QString, gamePrefix);
        // The subjects are stored first because the questions request does not carry them; the
        // service has to draw from the saved choice.
        const ServiceReply patched = await(ServiceClient::patch(
            path, HeaderSet::AuthenticatedJson, m_ada.token, QJsonDocument(subjects)));
        QCOMPARE(patched.status, 200);
        QSet<qint64> chosen;
        for (const QJsonValue& id : subjects)
            chosen << id.toInteger();

        const QJsonArray questions =
            ServiceClient::expect(get(m_ada, gamePrefix + "/questions"), 200, "questions")
                .toArray();
        QCOMPARE(questions.size(), 20);
        QSet<qint64> ids;
        for (const QJsonValue& question : questions) {
            ids << question["id"].toInteger();
            // On failure the message names the subject that was not among the chosen ones.
            QVERIFY2(chosen.contains(question["subject"]["id"].toInteger()),
                     qPrintable(question["subject"]["name"].toString()));
            const QJsonArray options = question["options"].toArray();
            QCOMPARE(options.size(), 4);
            // Counts the options marked correct: a question with none could not be won, and one
            // with two would be ambiguous.
            int right = 0;
            for (const QJsonValue& option : options)
                right += option["is_correct"].toBool() ? 1 : 0;
            QCOMPARE(right, 1);
        }
        QCOMPARE(ids.size(), 20); // no question twice in one game
    }
};

QTEST_GUILESS_MAIN(ChallengeServiceTest)
#include "test_challenge_service.moc"
