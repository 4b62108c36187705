// Service notices without a service: relative times, who sees a notice, download and notice
// links, and the records' required keys.
#include "helpers/json/service_json.h"
#include "helpers/utils_helper.h"
#include "models/info_update.h"
#include "models/logger.h"
#include "models/server_config.h"
#include "models/version.h"
#include "screens/dashboard/notice_list_model.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

// A fixed present, so no result depends on the clock. Its 30 seconds matter: all past rows of the
// time table except "same minute" go back by a multiple of a minute plus 30 seconds, which lands
// the stamp on second 00. Dropping the seconds of the text then changes nothing.
const QDateTime kNow(QDate(2025, 6, 15), QTime(12, 0, 30), Qt::UTC);

// (Raw strings holding backslashes confuse moc, so nested JSON text is built here.)
QJsonObject json(const char* text) {
    // Malformed text gives an empty object rather than an error, so a slip in a literal shows up
    // later as missing keys.
    return QJsonDocument::fromJson(text).object();
}

// Builds the values that the service nests as JSON text inside a JSON string, such as `query` and
// `config`.
QString objectText(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A complete record in which only the two fields that decide visibility vary. The title starts in
// lower case because it can follow a greeting, as in "Hey Chiamaka, your points are in".
InfoUpdate notice(const QString& userIds, bool display) {
    QJsonObject info = json(R"({"id": 3, "title": "your points are in", "content": "See them.",
        "route": "utme/leaderboard", "display": true, "type": 1,
        "created_at": "2025-01-01 10:00:00", "updated_at": "2025-01-01 10:00:00"})");
    info.insert("user_ids", userIds);
    info.insert("display", display);
    return InfoUpdate::fromJson(info);
}

// The name holds two spaces on purpose: the greeting expected below takes only its first word,
// however the rest is spaced.
std::optional<User> userNumbered(qint64 id) {
    QJsonObject account{{"id", id}, {"name", "Chiamaka  Nwosu"}};
    return User::fromJson(account);
}

} // namespace

// Registers the enum so that it can be a column of test data, which is stored and fetched by
// meta-type. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(NoticeView::Visibility)

class NoticesTest : public QObject {
    Q_OBJECT

private slots:
    // Rows sit on both sides of each change of unit. Units are cut down, not rounded: 719 hours
    // are 4.3 weeks and read as 4.
    void timeAgoAtItsBandEdges_data() {
        QTest::addColumn<qint64>("secondsBefore"); // before kNow, seconds of the text not read
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, qint64 seconds, const char* text) {
            QTest::newRow(name) << seconds << QString::fromLatin1(text);
        };
        // A stamp ahead of the present, as from a clock that runs fast, reads like one of the same
        // minute instead of giving a negative time.
        row("future", -3600, "5 seconds ago");
        row("same minute", 30, "5 seconds ago");
        row("90 seconds", 90, "1 minute ago");
        row("59 minutes", 59 * 60 + 30, "59 minutes ago");
        row("1 hour", 3600 + 30, "1 hour ago");
        row("2 hours", 2 * 3600 + 30, "2 hours ago");
        row("23 hours", 23 * 3600 + 30, "23 hours ago");
        row("24 hours", 24 * 3600 + 30, "1 day ago");
        row("30 hours", 30 * 3600 + 30, "1 day ago");
        row("167 hours", 167 * 3600 + 30, "6 days ago");
        row("168 hours", 168 * 3600 + 30, "1 week ago");
        row("200 hours", 200 * 3600 + 30, "1 week ago");
        row("719 hours", 719 * 3600 + 30, "4 weeks ago");
        row("720 hours", 720 * 3600 + 30, "1 month ago");
        row("1000 hours", 1000 * 3600 + 30, "1 month ago");
        row("8639 hours", 8639 * 3600 + 30, "11 months ago");
        // A month counts as 720 hours and a year as 8760, so 12 full months (8640 hours) come
        // before the year does. Between the two the text is "12 months ago", not "1 year ago".
        row("8640 hours", 8640 * 3600 + 30, "12 months ago");
        row("8759 hours", 8759 * 3600 + 30, "12 months ago");
        row("8760 hours", 8760 * 3600 + 30, "1 year ago");
        row("9000 hours", 9000 * 3600 + 30, "1 year ago");
        row("17520 hours", 17520 * 3600 + 30, "2 years ago");
    }
    void timeAgoAtItsBandEdges() {
        QFETCH(qint64, secondsBefore);
        QFETCH(QString, text);
        // A negative offset moves the stamp into the future. The text names no zone and its digits
        // are UTC, so the expected texts hold on every machine only if they are read as UTC.
        const QString stamp = kNow.addSecs(-secondsBefore).toString("yyyy-MM-dd HH:mm:ss");
        QCOMPARE(UtilsHelper::timeAgo(stamp, kNow), text);
    }

    void timeAgoNeedsADateAtTheStart() {
        // The ISO form with T, fraction and Z is accepted too. From 11:00:00 to 12:00:30 is 60.5
        // minutes, hence one hour.
        QCOMPARE(UtilsHelper::timeAgo("2025-06-15T11:00:00.000Z", kNow), "1 hour ago");
        QCOMPARE(UtilsHelper::timeAgo("yesterday", kNow), QString());
        // This has the shape of a date, but month 13 and day 40 do not exist, so it gives the same
        // empty text as a word does.
        QCOMPARE(UtilsHelper::timeAgo("2025-13-40 10:00", kNow), QString());
    }

    // An empty list of ids addresses everybody. Hidden covers notices switched off and addressed
    // notices while nobody is signed in; Invisible is for a signed-in user who is not on the list.
    // Only a notice that is shown has a heading, and only an addressed one greets by name.
    void whoSeesANotice_data() {
        QTest::addColumn<QString>("userIds");
        QTest::addColumn<bool>("display");
        QTest::addColumn<qint64>("signedIn"); // 0: nobody
        QTest::addColumn<NoticeView::Visibility>("visibility");
        QTest::addColumn<QString>("heading");
        using V = NoticeView::Visibility;
        QTest::newRow("everybody, signed out")
            << "" << true << 0LL << V::Shown << "your points are in";
        QTest::newRow("everybody, signed in")
            << "" << true << 8LL << V::Shown << "your points are in";
        QTest::newRow("not displayed") << "" << false << 8LL << V::Hidden << "";
        QTest::newRow("addressed, signed out") << "7,9" << true << 0LL << V::Hidden << "";
        QTest::newRow("addressed, other user") << "7,9" << true << 8LL << V::Invisible << "";
        QTest::newRow("addressed, listed user")
            << "7,9" << true << 9LL << V::Shown << "Hey Chiamaka, your points are in";
        QTest::newRow("whole text trimmed")
            << " 9 " << true << 9LL << V::Shown << "Hey Chiamaka, your points are in";
        // Blanks are trimmed around the whole text but not around each id: " 9 " matches user 9,
        // while "7, 9" leaves the piece " 9", which does not.
        QTest::newRow("space inside the list") << "7, 9" << true << 9LL << V::Invisible << "";
        // The display flag is decided first: user 9 is listed here, yet the result is Hidden.
        QTest::newRow("addressed, not displayed") << "9" << false << 9LL << V::Hidden << "";
    }
    void whoSeesANotice() {
        QFETCH(QString, userIds);
        QFETCH(bool, display);
        QFETCH(qint64, signedIn);
        QFETCH(NoticeView::Visibility, visibility);
        QFETCH(QString, heading);
        const NoticeView view =
            notice(userIds, display).viewFor(signedIn ? userNumbered(signedIn) : std::nullopt);
        QCOMPARE(view.visibility, visibility);
        QCOMPARE(view.heading, heading);
    }

    // The service may send `display` as a number, as it does for options.
    void displayAsTrueOrOne_data() {
        QTest::addColumn<QJsonValue>("display");
        QTest::addColumn<bool>("shown");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("1") << QJsonValue(1) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("0") << QJsonValue(0) << false;
        // Only the number 1 counts as true, not every number other than zero, and the text "1"
        // does not count either.
        QTest::newRow("2") << QJsonValue(2) << false;
        QTest::newRow("text \"1\"") << QJsonValue("1") << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void displayAsTrueOrOne() {
        QFETCH(QJsonValue, display);
        QFETCH(bool, shown);
        QJsonObject info = json(R"({"title": "t", "created_at": "x", "updated_at": "y"})");
        // An undefined value stands for a record without the key, so nothing is inserted for that
        // row.
        if (!display.isUndefined())
            info.insert("display", display);
        // The record has no `user_ids` and nobody is signed in, so `display` alone decides the
        // outcome.
        const NoticeView view = InfoUpdate::fromJson(info).viewFor(std::nullopt);
        QCOMPARE(view.visibility == NoticeView::Visibility::Shown, shown);
    }

    // A notice leads either to a route inside the app, which gains a leading slash, or to a web
    // page put together from host, path and query. The accessor of the other kind stays empty.
    void noticeLinks() {
        InfoUpdate withRoute = notice("", true);
        QCOMPARE(withRoute.routePath(), "/utme/leaderboard");
        QVERIFY(withRoute.link().isEmpty());
        QJsonObject external = json(R"({"title": "t", "host": "studyquill.example.com",
            "path": "/status", "display": true, "type": 0, "created_at": "x", "updated_at": "y"})");
        // The ampersand belongs to the value. It must come out as %26, or the address would carry
        // a second parameter named b.
        external.insert("query", objectText({{"ref", "a&b"}}));
        const InfoUpdate page = InfoUpdate::fromJson(external);
        QCOMPARE(page.link().toString(QUrl::FullyEncoded),
                 "https://studyquill.example.com/status?ref=a%26b");
        QVERIFY(page.isWarning());
        QVERIFY(page.routePath().isEmpty());
    }

    // The record's `url` is a bare host; the https scheme is added and the nested query text
    // becomes the parameters. The creation time loses its T and Z, so both date forms read alike
    // afterwards.
    void versionGivesItsDownloadAddress() {
        QJsonObject published = json(R"({"id": 2, "platform": "Windows", "version": "1.2.1",
            "url": "studyquill.example.com", "path": "/download/windows", "count": 12,
            "created_at": "2025-01-01T10:00:00Z", "updated_at": "2025-01-01 10:00:00"})");
        published.insert("query", objectText({{"channel", "stable"}, {"from", "app"}}));
        const Version version = Version::fromJson(published);
        QCOMPARE(version.downloadUrl().toString(QUrl::FullyEncoded),
                 "https://studyquill.example.com/download/windows?channel=stable&from=app");
        QCOMPARE(version.createdAt(), "2025-01-01 10:00:00");
        // The number compared is the record's `count`, 12, not the version text. An equal count is
        // not newer.
        QVERIFY(version.isNewerThan(11));
        QVERIFY(!version.isNewerThan(12));
    }

    void requiredKeysOfTheServiceRecords_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("missing");
        QTest::newRow("version query") << "version"
                                       << "query";
        QTest::newRow("version created_at") << "version"
                                            << "created_at";
        QTest::newRow("version updated_at") << "version"
                                            << "updated_at";
        QTest::newRow("config text") << "config"
                                     << "config";
        QTest::newRow("config created_at") << "config"
                                           << "created_at";
        QTest::newRow("notice updated_at") << "notice"
                                           << "updated_at";
    }
    void requiredKeysOfTheServiceRecords() {
        QFETCH(QString, record);
        QFETCH(QString, missing);
        // One object serves all three decoders, and the key named by the row is taken out before
        // decoding. `config` is added separately because its value is itself JSON text.
        QJsonObject full = json(R"({"id": 1, "query": "{}", "created_at": "2025-01-01 10:00:00",
            "updated_at": "2025-01-01 10:00:00"})");
        full.insert("config", objectText({{"force_update", "0"}}));
        full.remove(missing);
        if (record == "version")
            QVERIFY_THROWS_EXCEPTION(DecodeError, Version::fromJson(full));
        else if (record == "config")
            QVERIFY_THROWS_EXCEPTION(DecodeError, ServerConfig::fromJson(full));
        else
            QVERIFY_THROWS_EXCEPTION(DecodeError, InfoUpdate::fromJson(full));
    }

    // The settings arrive as text inside the record but are written back as a nested object. The
    // flag is the text "0", which has to read as false although it is not empty.
    void serverConfigForms() {
        QJsonObject published = json(R"({"id": 1, "created_at": "2025-01-01 10:00:00",
            "updated_at": "2025-01-02 10:00:00"})");
        published.insert("config", objectText({{"force_update", "0"}}));
        const ServerConfig config = ServerConfig::fromJson(published);
        QVERIFY(!config.forceUpdate());
        // The order of keys is part of the check. A QJsonObject would sort them and put `config`
        // first, so the written form has to keep its own order.
        QCOMPARE(config.toJson().keys(), QStringList({"id", "config", "created_at", "updated_at"}));
        QCOMPARE(config.toJson().value("config").toObject().value("force_update"), "0");
    }

    void loggerFormKeepsItsFiveKeys() {
        const Logger logger("TypeError", "qrc:/x.qml:3:1", "null", "Windows, 1.2.0", "Machine: a");
        QCOMPARE(logger.toJson().keys(),
                 QStringList({"exception", "stack", "context", "device_os", "device_details"}));
        // Converting to a QJsonObject loses the order of the keys, and reading back must still
        // give an equal record.
        QCOMPARE(Logger::fromJson(logger.toJson().toObject()), logger);
        // A value of the wrong type is treated as absent instead of raising an error: the number 3
        // leaves the stack unset. Absent fields are still written, as null, so the form has all
        // its keys.
        const Logger partial = Logger::fromJson(json(R"({"exception": "x", "stack": 3})"));
        QVERIFY(!partial.stack());
        QCOMPARE(
            partial.toJson().toJson(),
            R"({"exception":"x","stack":null,"context":null,"device_os":null,"device_details":null})");
    }

    // The list the dashboards show: one role per field, named after the Role enum; a fetch that
    // brings the same notices again leaves the delegates alone.
    void noticeListModel() {
        NoticeListModel model;
        const QHash<int, QByteArray> roles = model.roleNames();
        QCOMPARE(roles.value(NoticeListModel::ShownRole), "shown");
        QCOMPARE(roles.value(NoticeListModel::RouteRole), "route");
        QCOMPARE(roles.size(), 6);

        // Both spies are attached before the first list is set, so their counts run from zero and
        // include it.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &ListModel::countChanged);
        // The second notice is not shown but stays a row of the model. It is counted, and a
        // delegate learns from the shown role that it should not appear.
        const QList<Notice> notices{
            {true, "Planned maintenance", "Tonight", true, QUrl("https://x.example/s"), ""},
            {false, "", "For someone else", false, {}, "/download"},
        };
        model.setNotices(notices);
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.data(model.index(0), NoticeListModel::HeadingRole).toString(),
                 "Planned maintenance");
        QCOMPARE(model.data(model.index(0), NoticeListModel::WarningRole).toBool(), true);
        QCOMPARE(model.data(model.index(0), NoticeListModel::LinkRole).toUrl(),
                 QUrl("https://x.example/s"));
        QCOMPARE(model.data(model.index(1), NoticeListModel::ShownRole).toBool(), false);
        QCOMPARE(model.data(model.index(1), NoticeListModel::RouteRole).toString(), "/download");
        // Row 2 is past the end, so its index is invalid and the model answers with an invalid
        // value.
        QVERIFY(!model.data(model.index(2), NoticeListModel::HeadingRole).isValid());
        QCOMPARE(resets.count(), 1);
        QCOMPARE(counts.count(), 1);

        // An equal list is recognised by comparing contents, so no reset is sent. The shorter list
        // after it does reset the model, and the count changes from 2 to 1.
        model.setNotices(notices);
        QCOMPARE(resets.count(), 1);
        model.setNotices(notices.mid(0, 1));
        QCOMPARE(resets.count(), 2);
        QCOMPARE(counts.count(), 2);
        QCOMPARE(model.count(), 1);
    }
};

QTEST_GUILESS_MAIN(NoticesTest)
#include "test_notices.moc"
