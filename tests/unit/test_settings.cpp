// The settings row, the configuration row written at start-up, the download markers, the theme
// holder and the reset of local data.
#include "helpers/database/database_helper.h"
#include "main/my_app.h"
#include "models/download.h"
#include "models/server_config.h"
#include "models/setting.h"
#include "providers/setting_provider.h"
#include "providers/theme_provider.h"
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "screens/settings/settings_actions.h"
#include "support/await.h"
#include "support/test_profile.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Calls the models and providers that keep local data, then reads the tables back with plain SQL,
// so that what was stored is checked apart from the getters. Each test makes a TestProfile before
// it touches the database, and the expected row ids count from 1 in empty tables.
// Setting::setSettings has to run before a theme or type can be stored, because those writes only
// change an existing row. The later tests build on this with the theme holder and with the reset,
// first through the provider and then through the settings screen's action.
Row settingsRow() {
    return DBHelper::rawQuery("SELECT * FROM settings").value(0);
}

// The table name is joined into the SQL because a name cannot be a bound parameter; callers pass
// literals or names read from the schema. COUNT gives one row even for an empty table, so first()
// has a row to read.
int count(const QString& table) {
    return DBHelper::rawQuery("SELECT COUNT(*) AS n FROM " + table).first()["n"].toInt();
}

// Every table of the schema, from the file itself.
QStringList tables() {
    QStringList names;
    // Names starting with sqlite_ belong to SQLite itself, such as the table that holds its row
    // counters, and are not part of the schema.
    for (const Row& row : DBHelper::rawQuery("SELECT name FROM sqlite_master WHERE type = 'table' "
                                             "AND name NOT LIKE 'sqlite_%' ORDER BY name"))
        names << row["name"].toString();
    return names;
}

// One row with a value in every column but the row number.
void fillOneRow(const QString& table) {
    Row row;
    for (const Row& column : DBHelper::rawQuery("PRAGMA table_info(" + table + ")")) {
        // A non-zero pk marks a key column. It is left out so that SQLite numbers the row itself.
        if (column["pk"].toInt() != 0)
            continue;
        // The declared type picks the value: INTEGER contains INT and gets 1, REAL gets 1.5, and
        // anything else, such as TEXT, gets "x". Upper case makes the match independent of how the
        // schema spells the type.
        const QString type = column["type"].toString().toUpper();
        row[column["name"].toString()] = type.contains("INT")    ? QVariant(1)
                                         : type.contains("REAL") ? QVariant(1.5)
                                                                 : QVariant("x");
    }
    DBHelper::insert(table, row);
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void defaultRowFollowsTheSystemTheme_data() {
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<int>("theme");
        QTest::newRow("light system") << false << 0;
        QTest::newRow("dark system") << true << 1;
    }
    void defaultRowFollowsTheSystemTheme() {
        QFETCH(bool, systemDark);
        QFETCH(int, theme);
        TestProfile profile;
        // This must be set before setSettings, which takes the system's preference when it writes
        // the new row.
        profile.platform().windowManager->prefersDark = systemDark;
        QCOMPARE(Setting::setSettings(), 1); // the new row's id
        const Row row = settingsRow();
        QCOMPARE(row["id"].toInt(), 1);
        QCOMPARE(row["theme"].toInt(), theme);
        QCOMPARE(row["type"].toString(), "utme");
        QCOMPARE(row["user_id"].toInt(), 0);
        QCOMPARE(row["ai_ban"].toInt(), 0);
        QVERIFY(row["show_review_date"].isNull());
        QCOMPARE(Setting::getTheme(), theme);
    }

    void secondCallLeavesTheRowAlone() {
        TestProfile profile;
        Setting::setSettings();
        Setting::setTheme(1);
        Setting::setType("waec");
        const Row before = settingsRow();
        // The stored theme is now 1 and the type "waec". If the second call wrote the row afresh,
        // the theme would fall to 0 and the type to "utme", and the comparison of the whole row
        // would fail.
        profile.platform().windowManager->prefersDark = false;
        QCOMPARE(Setting::setSettings(), 1);
        QCOMPARE(settingsRow(), before);
        QCOMPARE(count("settings"), 1);
    }

    void withoutARowThemeIsLightAndWritesChangeNothing() {
        TestProfile profile;
        QCOMPARE(Setting::getTheme(), 0);
        // The setters answer 0 here because there is no row to change, and they do not create one.
        QCOMPARE(Setting::setTheme(1), 0);
        QCOMPARE(Setting::setType("putme"), 0);
        QVERIFY(!Setting::getReviewDate().has_value());
        Setting::setSettings();
        // Two kinds of absence differ: without a row the optional is empty, while a row whose date
        // column is NULL gives the text "null".
        QCOMPARE(Setting::getReviewDate().value(), "null");
        DBHelper::update("settings", {{"show_review_date", "2026-12-01"}}, "id = ?", {1});
        QCOMPARE(Setting::getReviewDate().value(), "2026-12-01");
    }

    void serverConfigRowIsWrittenOnce() {
        TestProfile profile;
        ServerConfig::insert();
        const Rows first = DBHelper::rawQuery("SELECT * FROM configs");
        QCOMPARE(first.size(), 1);
        QCOMPARE(first[0]["id"].toInt(), 1);
        QCOMPARE(first[0]["sid"].toInt(), 1);
        QCOMPARE(first[0]["config"].toString(), R"({"force_update":"1"})");
        // The stored value is changed first so that a second insert that overwrote it would show,
        // by bringing "1" back.
        DBHelper::update("configs", {{"config", R"({"force_update":"0"})"}}, "id = ?", {1});
        ServerConfig::insert();
        QCOMPARE(DBHelper::rawQuery("SELECT config FROM configs").first()["config"].toString(),
                 R"({"force_update":"0"})");
    }

    void serverConfigFailureIsLoggedNotThrown() {
        TestProfile profile;
        // Without its table the insert has to fail. The capture starts after the drop, and an
        // exception that escaped insert would fail the test before the count is read.
        DBHelper::database().execute("DROP TABLE configs");
        LogCapture log;
        ServerConfig::insert();
        QCOMPARE(log.count("ServerConfig - insert"), 1);
    }

    void downloadMarkersAnswerTheEarliest() {
        TestProfile profile;
        QCOMPARE(Download::insert(4, "utme"), 1);
        // Gives row 1 a known time. The second insert for the same subject and type makes row 2
        // and does not replace row 1, so the id and this time together prove which of the two is
        // answered.
        DBHelper::update("downloads", {{"created_at", "2026-01-01 08:00:00"}}, "id = ?", {1});
        QCOMPARE(Download::insert(4, "utme"), 2);
        Download::insert(4, "waec");
        const auto marker = Download::getBySubjectId("utme", 4);
        QVERIFY(marker.has_value());
        QCOMPARE((*marker)["id"].toInt(), 1);
        QCOMPARE((*marker)["created_at"].toString(), "2026-01-01 08:00:00");
        QCOMPARE((*marker)["ban"].toInt(), 0);
        // Subject and type must both match: subject 5 has no marker, and subject 4 has none for
        // "putme". The lookup takes the type first, whereas insert takes the subject first.
        QVERIFY(!Download::getBySubjectId("utme", 5).has_value());
        QVERIFY(!Download::getBySubjectId("putme", 4).has_value());
    }

    void themeHolderStoresAndRereads() {
        TestProfile profile;
        Setting::setSettings();
        ThemeProvider theme(0);
        QSignalSpy changed(&theme, &ThemeProvider::modeChanged);
        // setMode takes a bool but mode() answers a number, 1 for dark. The value is stored and
        // then read back, which is why a missing row below gives 0.
        theme.setMode(true);
        QCOMPARE(theme.mode(), 1);
        QCOMPARE(Setting::getTheme(), 1);
        QCOMPARE(changed.count(), 1);
        theme.toggle();
        QCOMPARE(theme.mode(), 0);
        QCOMPARE(Setting::getTheme(), 0);

        // Without a settings row nothing is stored and the mode reads back as light.
        DBHelper::remove("settings");
        theme.setMode(true);
        QCOMPARE(theme.mode(), 0);
    }

    // A reset keeps the server configuration and the theory bank and numbers rows from 1 again.
    void resetEmptiesLocalData() {
        TestProfile profile;
        // The dark preference and the type "waec" tell a fresh row from the old one: after the
        // reset the type must be "utme" again, while the theme is 1 from the system.
        profile.platform().windowManager->prefersDark = true;
        Setting::setSettings();
        Setting::setType("waec");
        ServerConfig::insert();
        DBHelper::insert("users", {{"sid", 5},
                                   {"username", "ada"},
                                   {"name", "Ada"},
                                   {"email", "ada@example.com"},
                                   {"status", 0},
                                   {"password", "sealed"}});
        DBHelper::insert("tokens", {{"name", "auth"}, {"token", "sealed"}});
        DBHelper::insert("tokens", {{"name", "isLoggedIn"}, {"token", "1"}});
        // Three subjects move the numbering on, so a counter that outlived the reset would give
        // the next subject id 4 and not the 1 expected at the end.
        for (int sid = 1; sid <= 3; ++sid)
            DBHelper::insert("subjects", {{"sid", sid}, {"name", "s"}});
        DBHelper::insert("waec_theory_questions", {{"sid", 1},
                                                   {"subject_id", 1},
                                                   {"year", 2020},
                                                   {"topic", ""},
                                                   {"article", ""},
                                                   {"text", "ab"}});
        Download::insert(1, "utme");
        // The whole row is kept for comparison, since a count alone would not notice changed
        // contents.
        const Row config = DBHelper::rawQuery("SELECT * FROM configs").first();

        SettingProvider settings(nullptr);
        QSignalSpy changed(&settings, &SettingProvider::changed);
        QVERIFY(settings.reset());
        QCOMPARE(changed.count(), 1);

        QCOMPARE(count("users"), 0);
        QCOMPARE(count("tokens"), 0);
        QCOMPARE(count("subjects"), 0);
        QCOMPARE(count("downloads"), 0);
        QCOMPARE(count("waec_theory_questions"), 1);
        QCOMPARE(DBHelper::rawQuery("SELECT * FROM configs"), Rows{config});
        const Row row = settingsRow();
        QCOMPARE(row["id"].toInt(), 1);
        QCOMPARE(row["type"].toString(), "utme");
        QCOMPARE(row["theme"].toInt(), 1);
        QCOMPARE(DBHelper::insert("subjects", {{"sid", 9}, {"name", "new"}}), 1);
        QCOMPARE(DBHelper::insert("tokens", {{"name", "auth"}, {"token", "t"}}), 1);
    }

    // The settings screen's reset, as the button runs it, over a store with a row in every table:
    // only the server configuration and the theory bank survive, a fresh settings row is
    // written, the numbering starts again, and the person is signed out on the dashboard.
    void resetFromTheSettingsScreenEmptiesEveryLocalTable() {
        TestProfile profile;
        Setting::setSettings();
        MyApp app(0);
        const QStringList all = tables();
        QCOMPARE(all.size(), 23); // the 21 of a first-release file and the two journal tables
        for (const QString& table : all) {
            // The settings table has its row from setSettings already, so it is not filled again.
            if (table != "settings")
                fillOneRow(table);
            // Each table must hold a row before the reset, or finding it empty afterwards would
            // prove nothing.
            QVERIFY2(count(table) > 0, qPrintable(table));
        }
        const Rows config = DBHelper::rawQuery("SELECT * FROM configs");
        app.holder<Navigator>()->start(1280);
        // Opening a second page gives the reset something to clear: afterwards the location must
        // be "/" with a depth of 1, so the settings page may not stay underneath.
        app.holder<Navigator>()->push("/settings");

        SettingsActions actions;
        // The reset is a task, so it has to finish before the tables are counted.
        await(actions.resetLocalDataTask());

        const QStringList kept{"configs", "waec_theory_questions"};
        for (const QString& table : all) {
            // Three outcomes are possible: the kept tables still have their single row, settings
            // has a new row numbered 1, and the rest are empty.
            if (kept.contains(table))
                QVERIFY2(count(table) == 1, qPrintable(table + " was emptied"));
            else if (table == "settings")
                QCOMPARE(settingsRow()["id"].toInt(), 1);
            else
                QVERIFY2(count(table) == 0, qPrintable(table + " still has rows"));
        }
        QCOMPARE(DBHelper::rawQuery("SELECT * FROM configs"), config);
        QCOMPARE(count("settings"), 1);
        QVERIFY(!app.holder<UserProvider>()->isSignedIn());
        QCOMPARE(app.holder<Navigator>()->location(), "/");
        QCOMPARE(app.holder<Navigator>()->depth(), 1);
        QVERIFY(!app.holder<Navigator>()->isLoadingOpen());
    }

    void resetFailureAnswersFalse() {
        TestProfile profile;
        // One missing table is enough to make the reset fail. The caller learns of it from the
        // false answer, and the log gets one line.
        DBHelper::database().execute("DROP TABLE downloads");
        LogCapture log;
        SettingProvider settings(nullptr);
        QVERIFY(!settings.reset());
        QCOMPARE(log.count("SettingProvider - reset"), 1);
    }

    void settingHolderPassesMarkersThrough() {
        TestProfile profile;
        SettingProvider settings(nullptr);
        // With no marker the answer is a null QVariant; once one is stored it is a map of the row.
        // Reading takes the type first and storing takes the subject first.
        QVERIFY(settings.getLastDownloadStatus("waec", 3).isNull());
        QCOMPARE(settings.setLastDownloadStatus(3, "waec"), 1);
        QCOMPARE(settings.getLastDownloadStatus("waec", 3).toMap()["subject_id"].toInt(), 3);
        QCOMPARE(settings.sessionMode(), "practice");
        QSignalSpy modeChanged(&settings, &SettingProvider::sessionModeChanged);
        // The mode is "practice" already, so this call must not signal; only the change to "utme"
        // counts.
        settings.setSessionMode("practice");
        settings.setSessionMode("utme");
        QCOMPARE(modeChanged.count(), 1);
    }
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "test_settings.moc"
