// The challenge game's rules that need no service: the subject picker's answer to "Submit",
// the ranking's position colours, the month names of the leaderboard's cards, and entries of
// the wrong shape.
#include "models/wwtbam.h"
#include "screens/challenge/challenge_months.h"
#include "screens/challenge/challenge_subject_rules.h"
#include "screens/challenge/ranking_model.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

namespace {

// A user with the given UTME and WAEC slots (0 = empty).
std::optional<User> userWith(QList<int> utme, QList<int> waec = {}) {
    // Starts from a default-constructed user, so a slot that neither loop sets keeps whatever a
    // fresh User holds.
    User user;
    // Slots count from 1 and the list from 0, so slot 3 reads utme[2]. A zero is skipped rather
    // than stored: {2, 0, 0} sets slot 1 and leaves 2 and 3 untouched.
    for (int slot = 1; slot <= utme.size(); ++slot)
        if (utme[slot - 1])
            user.setUtmeSubject(slot, qint64(utme[slot - 1]));
    for (int slot = 1; slot <= waec.size(); ++slot)
        if (waec[slot - 1])
            user.setWaecSubject(slot, qint64(waec[slot - 1]));
    // The return wraps the user in an engaged optional. userWith({0, 0, 0}) is therefore a
    // signed-in user without subjects, a different case from the empty optional that stands for
    // nobody.
    return user;
}

// Eight non-zero ids without a repeat, the smallest set that passes both WAEC checks. The failing
// WAEC rows below use the same list with the final 18 replaced, by 0 for a gap and by 8 for a
// repeat.
const QList<int> kEightDifferent = {8, 2, 3, 4, 5, 12, 16, 18};

} // namespace

// QTest stores column values by meta type, and both types are columns of pickerVerdicts. The macro
// has to stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<User>)
Q_DECLARE_METATYPE(PickerVerdict)

class ChallengeRulesTest : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs this with pickerVerdicts by the _data suffix and calls the test once for each
    // row. Values must be streamed in the order the columns are added.
    void pickerVerdicts_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<std::optional<User>>("user");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<PickerVerdict>("expected");
        // The three outcomes exclude one another: send carries no notice, an error carries only
        // its text, and saved reports success without sending anything.
        const PickerVerdict send{true, {}, false};
        const auto error = [](const char* text) { return PickerVerdict{false, text, false}; };
        const PickerVerdict saved{false, "User subjects successfully added", true};

        QTest::newRow("utme: one slot") << "utme" << userWith({2, 0, 0}) << true
                                        << error("You need to select at least 3 subjects");
        QTest::newRow("utme: two slots") << "utme" << userWith({2, 3, 0}) << true
                                         << error("You need to select at least 3 subjects");
        // The empty optional must be accepted by the rules and end in the same notice as a user
        // who has too few subjects.
        QTest::newRow("utme: nobody signed in") << "utme" << std::optional<User>() << false
                                                << error("You need to select at least 3 subjects");
        QTest::newRow("utme: nothing saved, nothing chosen")
            << "utme" << userWith({0, 0, 0}) << false
            << error("You need to select at least 3 subjects");
        // Three slots are filled, so the count is enough, but only two ids differ. This separates
        // the check for repeats from the check for gaps, and each has its own notice.
        QTest::newRow("utme: duplicate") << "utme" << userWith({2, 3, 2}) << true
                                         << error("You need to select 3 different subjects");
        // The slots equal those of the next row and only chosen differs. With false the saved
        // subjects are confirmed on the spot, with true they are sent.
        QTest::newRow("utme: saved, nothing changed")
            << "utme" << userWith({2, 3, 12}) << false << saved;
        QTest::newRow("utme: three different") << "utme" << userWith({2, 3, 12}) << true << send;
        QTest::newRow("waec: seven slots") << "waec" << userWith({}, {8, 2, 3, 4, 5, 12, 16, 0})
                                           << true << error("You need to select 8 subjects");
        QTest::newRow("waec: duplicate")
            << "waec" << userWith({}, {8, 2, 3, 4, 5, 12, 16, 8}) << true
            << error("You need to select 8 different subjects");
        // The expected notice has the same wording as on the UTME track, while afterUpdate below
        // expects a WAEC wording of its own.
        QTest::newRow("waec: saved, nothing changed")
            << "waec" << userWith({}, kEightDifferent) << false << saved;
        QTest::newRow("waec: eight different")
            << "waec" << userWith({}, kEightDifferent) << true << send;
        // Three valid UTME subjects must not count towards the eight: each track looks at its own
        // slots.
        QTest::newRow("waec: utme slots do not count")
            << "waec" << userWith({2, 3, 12}) << false << error("You need to select 8 subjects");
    }
    void pickerVerdicts() {
        QFETCH(QString, track);
        QFETCH(std::optional<User>, user);
        QFETCH(bool, chosen);
        QFETCH(PickerVerdict, expected);
        // The result of byName is dereferenced directly, so a new row has to name a track that
        // exists.
        const PickerVerdict verdict =
            ChallengeSubjectRules::verdict(*ChallengeTrack::byName(track), user, chosen);
        QCOMPARE(verdict.notice, expected.notice);
        QCOMPARE(verdict.send, expected.send);
        QCOMPARE(verdict.success, expected.success);
    }

    void afterUpdate() {
        const auto& utme = ChallengeTrack::utme();
        const auto& waec = ChallengeTrack::waec();
        QCOMPARE(ChallengeSubjectRules::afterUpdate(utme, std::nullopt).notice,
                 "An error occurred");
        // A user did come back, but slot 1 is empty. One gap is enough for the error, even with
        // slots 2 and 3 filled.
        QCOMPARE(ChallengeSubjectRules::afterUpdate(utme, userWith({0, 3, 12})).notice,
                 "An error occurred");
        QCOMPARE(ChallengeSubjectRules::afterUpdate(utme, userWith({2, 3, 12})).notice,
                 "User subjects successfully added");
        QCOMPARE(ChallengeSubjectRules::afterUpdate(waec, userWith({}, kEightDifferent)).notice,
                 "WAEC subjects successfully added");
    }

    void rankingColoursOfTenEntries() {
        QJsonArray answer;
        // Points fall from 20 to 11 as i rises, so the entries are already in ranking order before
        // the model sees them. Entry 3 is "Player 3" with 17 points.
        for (int i = 0; i < 10; ++i)
            answer.append(QJsonObject{{"id", i + 1},
                                      {"user", QJsonObject{{"id", i + 1},
                                                           {"name", QString("Player %1").arg(i)},
                                                           {"username", "p"}}},
                                      {"points", 20 - i}});
        QList<WWTBAM> entries;
        for (const QJsonValue& entry : answer)
            entries << WWTBAM::fromJson(entry.toObject());
        RankingModel model;
        model.setEntries(entries);
        QCOMPARE(model.count(), 10);
        // Packed as alpha, red, green, blue. The first three rows have a colour each, and rows 3
        // to 9 share the fourth.
        const QList<QRgb> expected = {0xFFFFCC80, 0xFFBDBDBD, 0xFFFB8C00, 0xFFB71C1C, 0xFFB71C1C,
                                      0xFFB71C1C, 0xFFB71C1C, 0xFFB71C1C, 0xFFB71C1C, 0xFFB71C1C};
        for (int row = 0; row < 10; ++row) {
            const QModelIndex index = model.index(row);
            // Comparing the packed value makes a difference in alpha fail as well as one in
            // colour.
            QCOMPARE(model.data(index, RankingModel::PositionColorRole).value<QColor>().rgba(),
                     expected[row]);
            QCOMPARE(model.data(index, RankingModel::NameRole).toString(),
                     QString("Player %1").arg(row));
            QCOMPARE(model.data(index, RankingModel::PointsTextRole).toString(),
                     QString("%1 pts").arg(20 - row));
        }
    }

    // Entries of the wrong shape: no user, a user that is not an object, no points.
    void brokenEntriesStillRead() {
        // A missing user leaves the name empty and must not cost the entry its points.
        const WWTBAM noUser = WWTBAM::fromJson(QJsonObject{{"id", 1}, {"points", 4}});
        QCOMPARE(noUser.name(), QString());
        QCOMPARE(noUser.pointsOrZero(), 4);
        const WWTBAM textUser = WWTBAM::fromJson(QJsonObject{{"user", "ada"}, {"points", 2}});
        QCOMPARE(textUser.username(), QString());
        QCOMPARE(
            WWTBAM::fromJson(QJsonObject{{"user", QJsonObject{{"name", "Ada"}}}}).pointsOrZero(),
            0);
        // Missing points read as 0, but points of the wrong type throw, so a caller has to be
        // ready for an exception from fromJson.
        QVERIFY_THROWS_EXCEPTION(std::exception, WWTBAM::fromJson(QJsonObject{{"points", "many"}}));
    }

    // The service's months are those of West Africa Time (UTC+1).
    void monthNames_data() {
        // The moment is passed in rather than read from the clock, so each row gives the same
        // result on any day.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("last");
        const auto utc = [](int y, int m, int d, int h, int min) {
            return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
        };
        QTest::newRow("January names December") << utc(2026, 1, 15, 12, 0) << "Jan"
                                                << "Dec";
        // Going back 30 days from 1 March 2026 would land on 30 January and skip February. The
        // name must come from the month, not from a count of days.
        QTest::newRow("first of March, common year") << utc(2026, 3, 1, 8, 0) << "Mar"
                                                     << "Feb";
        QTest::newRow("first of March, leap year") << utc(2024, 3, 1, 8, 0) << "Mar"
                                                   << "Feb";
        // The opposite trap: 30 days before 31 March is 1 March, and February has no 31st to step
        // back to.
        QTest::newRow("31st of March") << utc(2026, 3, 31, 12, 0) << "Mar"
                                       << "Feb";
        QTest::newRow("New Year's Eve 23:30 UTC is January in Lagos")
            << utc(2025, 12, 31, 23, 30) << "Jan"
            << "Dec";
        // One hour ahead this is 23:59 on 31 December, the last minute before the month turns.
        QTest::newRow("New Year's Eve 22:59 UTC is still December")
            << utc(2025, 12, 31, 22, 59) << "Dec"
            << "Nov";
        // Exactly midnight on 1 May in UTC+1, so the boundary itself belongs to the new month.
        QTest::newRow("the last hour of April in UTC is May") << utc(2026, 4, 30, 23, 0) << "May"
                                                              << "Apr";
        // 20:30 at UTC-5 is 01:30 UTC and 02:30 in UTC+1, already 1 July. The instant has to be
        // converted; the date written in the value still says June.
        QTest::newRow("another zone's evening")
            << QDateTime(QDate(2026, 6, 30), QTime(20, 30), QTimeZone(-5 * 3600)) << "Jul"
            << "Jun";
    }
    void monthNames() {
        QFETCH(QDateTime, now);
        QFETCH(QString, current);
        QFETCH(QString, last);
        QCOMPARE(ChallengeMonths::currentMonthName(now), current);
        QCOMPARE(ChallengeMonths::lastMonthName(now), last);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_GUILESS_MAIN(ChallengeRulesTest)
#include "test_challenge_rules.moc"
