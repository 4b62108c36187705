// The local database file: every table with its columns, types, defaults and keys, the indexes,
// the user version, and what happens when the file already exists or cannot be used.
#include "helpers/database/database_error.h"
#include "helpers/database/database_helper.h"
#include "helpers/database/database_schema.h"
#include "support/test_profile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One column as PRAGMA table_info reports it: "name TYPE" then "NN" for NOT NULL, "=value" for
// a default, "PK" for the primary key.
struct TableShape {
    QString name;
    // In the order of declaration. The comparison is exact, so a moved column fails just like a
    // missing one.
    QStringList columns;
    QStringList foreignKeys; // "column>table.column"
};

// These three strings must stay above the lists that use them: objects in one source file are
// initialised from top to bottom, and optionColumns and answerColumns copy them while being built.
const QString ts = QStringLiteral("created_at TEXT =CURRENT_TIMESTAMP");
const QString ts2 = QStringLiteral("updated_at TEXT =CURRENT_TIMESTAMP");
const QString pk = QStringLiteral("id INTEGER PK");

// Builds the shape that the question tables share. extraFront goes in right after sid, as the
// PUTME table needs, and extraBack after image but before the timestamps, as the WAEC theory table
// needs.
QStringList questionColumns(QStringList extraFront = {}, QStringList extraBack = {}) {
    return QStringList{pk, "sid INTEGER NN"} + extraFront +
           QStringList{
               "subject_id INTEGER NN", "year INTEGER NN", "topic TEXT NN", "article TEXT NN",
               "text TEXT NN",          "q_table TEXT",    "image TEXT"} +
           extraBack + QStringList{ts, ts2};
}
const QStringList optionColumns = {pk,
                                   "sid INTEGER NN",
                                   "question_id INTEGER NN",
                                   "text TEXT NN",
                                   "is_correct INTEGER NN",
                                   "description TEXT",
                                   ts,
                                   ts2};
// score_id is a BLOB here but TEXT in the score tables. time has a default yet may be null, so it
// carries no NN.
const QStringList answerColumns = {pk,
                                   "sid INTEGER NN",
                                   "user_id INTEGER NN",
                                   "subject_id INTEGER NN",
                                   "score_id BLOB NN",
                                   "question_id INTEGER NN",
                                   "option_id INTEGER NN",
                                   "time INTEGER =0",
                                   ts,
                                   ts2};
// For "utme" this gives user_id>users.id, question_id>utme_questions.id and
// option_id>utme_options.id. The answer tables also have subject_id and score_id, but no key is
// declared on those.
QStringList answerKeys(const QString& track) {
    return {"user_id>users.id", "question_id>" + track + "_questions.id",
            "option_id>" + track + "_options.id"};
}
const QStringList scoreKeys = {"user_id>users.id", "subject_id>subjects.id"};
const QStringList subjectKey = {"subject_id>subjects.id"};

// The one description of the schema that the tests on table order, shapes, unique sids and
// upgrades all read. The list is in order of creation, so a new table belongs at the place where
// it is created.
QList<TableShape> expectedTables() {
    QStringList users = {pk,
                         "sid INTEGER NN",
                         "username TEXT NN",
                         "name TEXT NN",
                         "email TEXT NN",
                         "status INTEGER NN",
                         "subject_id_one INTEGER =NULL",
                         "subject_id_two INTEGER =NULL",
                         "subject_id_three INTEGER =NULL",
                         "can_review INTEGER =0"};
    // Adds sub_waec_one to sub_waec_eight. "=NULL" means that the table spells out DEFAULT NULL,
    // which SQLite reports differently from having no default.
    for (const char* n : {"one", "two", "three", "four", "five", "six", "seven", "eight"})
        users << QStringLiteral("sub_waec_%1 INTEGER =NULL").arg(QLatin1String(n));
    users << "fcm_token TEXT"
          << "password TEXT NN" << ts << ts2;
    // In settings, extra_time stands after the timestamps because SQLite's ALTER TABLE appends an
    // added column at the end. Fresh and upgraded files both get it that way, so their shapes
    // agree.
    return {
        {"tokens", {pk, "name TEXT NN", "token TEXT NN", ts, ts2}, {}},
        {"users", users, {}},
        {"subjects", {pk, "sid INTEGER NN", "name TEXT NN", ts, ts2}, {}},
        {"utme_questions", questionColumns(), subjectKey},
        {"utme_options", optionColumns, {"question_id>utme_questions.id"}},
        {"utme_answers", answerColumns, answerKeys("utme")},
        {"utme_scores",
         {pk, "sid INTEGER NN", "user_id INTEGER NN", "score_id TEXT NN", "subject_id INTEGER NN",
          "score INTEGER NN =0", "year INTEGER NN =0", ts, ts2},
         scoreKeys},
        {"settings",
         {pk, "theme INTEGER NN =0", "user_id INTEGER NN =0", "type TEXT NN",
          "ai_ban INTEGER NN =0", "show_review_date TEXT", ts, ts2, "extra_time REAL NN =1"},
         {}},
        {"downloads",
         {pk, "subject_id INTEGER NN =0", "exam_type TEXT NN", "ban INTEGER NN =0", ts, ts2},
         {}},
        {"institutions",
         {pk, "sid INTEGER NN", "name TEXT NN", "short_name TEXT NN", "type INTEGER NN", ts, ts2},
         {}},
        {"faculties",
         {pk, "sid INTEGER NN", "name TEXT NN", "faculty_group_id INTEGER NN",
          "institution_id INTEGER NN", ts, ts2},
         {}},
        {"putme_questions",
         questionColumns({"faculty_group_id INTEGER NN", "institution_id INTEGER NN"}), subjectKey},
        {"putme_options", optionColumns, {"question_id>putme_questions.id"}},
        {"putme_answers", answerColumns, answerKeys("putme")},
        {"putme_scores",
         {pk, "sid INTEGER NN", "user_id INTEGER NN", "score_id TEXT NN", "subject_id INTEGER NN",
          "institution_id INTEGER NN =0", "institution_short_name TEXT", "score INTEGER NN =0", ts,
          ts2},
         scoreKeys},
        {"configs", {pk, "sid INTEGER NN", "config TEXT NN", ts, ts2}, {}},
        {"waec_questions", questionColumns(), subjectKey},
        {"waec_theory_questions", questionColumns({}, {"answer TEXT", "answer_image TEXT"}),
         subjectKey},
        {"waec_options", optionColumns, {"question_id>waec_questions.id"}},
        {"waec_answers", answerColumns, answerKeys("waec")},
        {"waec_scores",
         {pk, "sid INTEGER NN", "user_id INTEGER NN", "score_id TEXT NN", "subject_id INTEGER NN",
          "year INTEGER =0", "score INTEGER NN =0", ts, ts2},
         scoreKeys},
        // Added later: the journal of the session being sat.
        {"session_journals",
         {pk, "session_id TEXT NN", "track TEXT NN", "mode TEXT NN", "setup TEXT NN",
          "questions TEXT NN", "clock_used_ms INTEGER NN =0", "started_at TEXT NN", ts, ts2},
         {}},
        {"session_journal_entries",
         {pk, "session_id TEXT NN", "subject_id INTEGER NN", "question_id INTEGER NN",
          "option_id INTEGER NN =0", "seconds INTEGER", ts, ts2},
         {}},
    };
}

// The statements of a file as the first releases made it, before anything was added to them.
QStringList firstReleaseStatements() {
    // The journal tables and the extra_time column are absent from these statements, which is what
    // leaves the upgrade test something to add.
    QStringList statements = DatabaseSchema::queries() + DatabaseSchema::postUTMEQueries() +
                             DatabaseSchema::versionEightQueries();
    for (const DatabaseSchema::ExtraIndex& index : DatabaseSchema::extraIndexes())
        statements << index.statement;
    // Marks the file as already created. An up-to-date file has version 1 as well, so the number
    // does not show whether the later additions are present.
    return statements << QStringLiteral("PRAGMA user_version = 1");
}

QStringList actualColumns(const QString& table) {
    QStringList columns;
    for (const Row& c : DBHelper::rawQuery(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
        QString text = c["name"].toString() + " " + c["type"].toString();
        if (c["notnull"].toInt() == 1)
            text += " NN";
        // Without a default clause SQLite reports a null value and nothing is added. DEFAULT NULL
        // is reported as the text NULL and becomes "=NULL".
        if (!c["dflt_value"].isNull())
            text += " =" + c["dflt_value"].toString();
        // pk holds the column's position in the primary key, counted from 1, and is 0 for a column
        // outside it.
        if (c["pk"].toInt() == 1)
            text += " PK";
        columns << text;
    }
    return columns;
}

QStringList actualForeignKeys(const QString& table) {
    QStringList keys;
    for (const Row& k :
         DBHelper::rawQuery(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(table)))
        keys << k["from"].toString() + ">" + k["table"].toString() + "." + k["to"].toString();
    // Sorted because SQLite need not list the keys in the order they were declared.
    // tableShapes_data sorts the expected keys for the same reason.
    keys.sort();
    return keys;
}

QStringList uniqueColumns(const QString& table) {
    QStringList columns;
    for (const Row& index :
         DBHelper::rawQuery(QStringLiteral("PRAGMA index_list(%1)").arg(table))) {
        // Origin "u" marks an index that SQLite made for a UNIQUE constraint. Those from CREATE
        // INDEX ("c") and from a primary key ("pk") are passed over.
        if (index["origin"].toString() != "u")
            continue;
        // The columns of all the constraints end up in one flat list, so one constraint over three
        // columns and three constraints over one column each look alike here.
        for (const Row& c : DBHelper::rawQuery(
                 QStringLiteral("PRAGMA index_info(%1)").arg(index["name"].toString())))
            columns << c["name"].toString();
    }
    columns.sort();
    return columns;
}

// The bytes of an SQLite file made by `statements`.
QByteArray sqliteFile(const QStringList& statements) {
    // The folder is deleted when the function returns, so the bytes have to be read before that.
    QTemporaryDir dir;
    const QString path = dir.filePath("other.db");
    {
        // The inner block closes the connection before the file is read back, so the bytes are
        // those of a finished database.
        SqliteConnection db(path, true);
        for (const QString& statement : statements)
            db.execute(statement);
    }
    QFile file(path);
    // A failed read gives an empty array. The row using it would then fail, because an empty file
    // is set up as a new database instead of being refused.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test builds its TestProfile before its first call to DBHelper, whose functions are static
// and share one database. That database is opened on first use, so a plain rawQuery is enough to
// create the file and its schema.
class DatabaseSchemaTest : public QObject {
    Q_OBJECT

private slots:
    void createsExactlyTheTablesInOrder() {
        TestProfile profile;
        QStringList expected;
        for (const TableShape& table : expectedTables())
            expected << table.name;
        QStringList actual;
        // Rows of sqlite_master keep the order of creation in their rowid. sqlite_sequence is left
        // out because SQLite makes it by itself for AUTOINCREMENT.
        for (const Row& row : DBHelper::rawQuery("SELECT name FROM sqlite_master WHERE type = "
                                                 "'table' AND name != 'sqlite_sequence' "
                                                 "ORDER BY rowid"))
            actual << row["name"].toString();
        QCOMPARE(actual, expected);
    }

    void tableShapes_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("foreignKeys");
        for (const TableShape& table : expectedTables()) {
            QStringList keys = table.foreignKeys;
            keys.sort();
            QTest::newRow(qPrintable(table.name)) << table.name << table.columns << keys;
        }
    }
    void tableShapes() {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, foreignKeys);
        TestProfile profile;
        QCOMPARE(actualColumns(table), columns);
        QCOMPARE(actualForeignKeys(table), foreignKeys);
        // The expected unique columns follow from the shape: sid wherever the table has one, plus
        // the special cases below. For users the sorted result is email, sid.
        QStringList unique;
        if (columns.contains("sid INTEGER NN"))
            unique << "sid";
        if (table == "users")
            unique << "email";
        if (table == "session_journals")
            unique << "session_id";
        // An entry is identified by session, subject and question together, so all three columns
        // are expected.
        if (table == "session_journal_entries")
            unique << "question_id"
                   << "session_id"
                   << "subject_id";
        unique.sort();
        QCOMPARE(uniqueColumns(table), unique);
    }

    void indexesAndVersion() {
        TestProfile profile;
        // In order of creation: the 14 indexes on sid come first, then the 7 extra ones. A new
        // index has to be entered at its place in that order.
        const QStringList expected = {
            "idx_subject_sid on subjects(sid)",
            "idx_utmeq_sid on utme_questions(sid)",
            "idx_utme_op_sid on utme_options(sid)",
            "idx_utme_an_sid on utme_answers(sid)",
            "idx_utme_sc_sid on utme_scores(sid)",
            "idx_putmeq_sid on putme_questions(sid)",
            "idx_putme_op_sid on putme_options(sid)",
            "idx_putme_an_sid on putme_answers(sid)",
            "idx_putme_sc_sid on putme_scores(sid)",
            "idx_waec_q_sid on waec_questions(sid)",
            "idx_waec_t_q_sid on waec_theory_questions(sid)",
            "idx_waec_op_sid on waec_options(sid)",
            "idx_waec_an_sid on waec_answers(sid)",
            "idx_waec_sc_sid on waec_scores(sid)",
            // The documented extra indexes: questions are read by subject and year, options by
            // question.
            "idx_utme_op_question_id on utme_options(question_id)",
            "idx_utme_q_subject_year on utme_questions(subject_id, year)",
            "idx_putme_op_question_id on putme_options(question_id)",
            "idx_putme_q_subject_year on putme_questions(subject_id, year)",
            "idx_waec_op_question_id on waec_options(question_id)",
            "idx_waec_q_subject_year on waec_questions(subject_id, year)",
            "idx_waec_t_q_subject_year on waec_theory_questions(subject_id, year)",
        };
        QStringList actual;
        // SQLite stores no SQL text for the indexes behind UNIQUE constraints, so the condition on
        // sql keeps only those made by a CREATE INDEX statement.
        for (const Row& row : DBHelper::rawQuery("SELECT name, tbl_name, sql FROM sqlite_master "
                                                 "WHERE type = 'index' AND sql IS NOT "
                                                 "NULL ORDER BY rowid")) {
            // Uniqueness has to come from the tables' own constraints; these indexes serve lookups
            // only.
            QVERIFY2(!row["sql"].toString().contains("UNIQUE"), qPrintable(row["name"].toString()));
            // The columns are read from the index itself, not from the text of its statement, so
            // spacing or quoting in the statement does not matter. The order of the columns does,
            // as in (subject_id, year).
            const Rows info = DBHelper::rawQuery(
                QStringLiteral("PRAGMA index_info(%1)").arg(row["name"].toString()));
            QStringList columns;
            for (const Row& column : info)
                columns << column["name"].toString();
            actual << QStringLiteral("%1 on %2(%3)")
                          .arg(row["name"].toString(), row["tbl_name"].toString(),
                               columns.join(", "));
        }
        QCOMPARE(actual, expected);
        QCOMPARE(DBHelper::rawQuery("PRAGMA user_version").first()["user_version"].toInt(), 1);
    }

    void secondOpenRunsNoStatementOfCreation() {
        TestProfile profile;
        DBHelper::insert("subjects", {{"sid", 7}, {"name", "Biology"}});
        // Without closing, the query below would reuse the open connection and there would be no
        // second opening to trace.
        DBHelper::close();

        QStringList statements;
        SqliteConnection::setTraceHook([&](const QString& sql) { statements << sql; });
        const Rows rows = DBHelper::rawQuery("SELECT name FROM subjects");
        // The hook is static and refers to the local list. It is cleared before any check, because
        // a failing QVERIFY2 returns at once and would leave the hook pointing at a list that is
        // gone.
        SqliteConnection::setTraceHook({});

        QCOMPARE(rows.size(), 1);
        for (const QString& sql : statements) {
            QVERIFY2(!sql.contains("CREATE", Qt::CaseInsensitive), qPrintable(sql));
            QVERIFY2(!sql.contains("ALTER", Qt::CaseInsensitive), qPrintable(sql));
            QVERIFY2(!sql.contains("user_version ="), qPrintable(sql));
        }
    }

    // A file made before the extra indexes existed gets them on its next open, and only them.
    void existingFileGetsTheMissingExtraIndexes() {
        TestProfile profile;
        // Creates the complete file first, so that the drops below have indexes to remove.
        DBHelper::database();
        for (const char* track : {"utme", "putme", "waec"})
            DBHelper::database().execute(
                QStringLiteral("DROP INDEX idx_%1_op_question_id").arg(track));
        DBHelper::close();

        QStringList statements;
        SqliteConnection::setTraceHook([&](const QString& sql) { statements << sql; });
        DBHelper::database();
        SqliteConnection::setTraceHook({});

        // Three indexes were dropped, so exactly three statements may create anything. A fourth
        // would mean that something already present was made again.
        QCOMPARE(statements.filter("CREATE").size(), 3);
        for (const QString& sql : statements.filter("CREATE"))
            QVERIFY2(sql.contains("_options(question_id)"), qPrintable(sql));
        // The plan shows that the restored index is really chosen for looking up the options of a
        // question, not merely that it exists.
        const Rows plan = DBHelper::rawQuery(
            "EXPLAIN QUERY PLAN SELECT * FROM utme_options WHERE question_id = ?", {1});
        QVERIFY2(plan.first()["detail"].toString().contains("idx_utme_op_question_id"),
                 qPrintable(plan.first()["detail"].toString()));
        // Filtering on both subject and year should use the index over the two columns. This one
        // was not dropped, so it also shows that an untouched index still serves.
        const Rows questionPlan = DBHelper::rawQuery(
            "EXPLAIN QUERY PLAN SELECT * FROM waec_theory_questions WHERE subject_id = ? AND "
            "year = ?",
            {1, 2020});
        QVERIFY2(questionPlan.first()["detail"].toString().contains("idx_waec_t_q_subject_year"),
                 qPrintable(questionPlan.first()["detail"].toString()));
    }

    // A file of an earlier release, with a session's results in it, gets the journal tables and
    // the extra-time column on its next open and keeps its rows; later opens add nothing.
    void fileOfAnEarlierReleaseIsUpgraded() {
        TestProfile profile;
        {
            // The old file is built through a connection of its own, at the path DBHelper will
            // use. The block closes that connection before DBHelper opens the file.
            SqliteConnection db(profile.databasePath(), true);
            for (const QString& statement : firstReleaseStatements())
                db.execute(statement);
            // extra_time is not named because the column does not exist yet. The row has to
            // receive its value during the upgrade.
            db.write("INSERT INTO settings (theme, user_id, type) VALUES (1, 4, 'waec')");
            db.write("INSERT INTO utme_scores (sid, user_id, score_id, subject_id, score, year) "
                     "VALUES (9, 4, 'abc', 2, 65, 2019)");
        }

        QStringList statements;
        SqliteConnection::setTraceHook([&](const QString& sql) { statements << sql; });
        DBHelper::database();
        SqliteConnection::setTraceHook({});
        // Two CREATE TABLE for the journal and one ALTER TABLE for the column. The extra indexes
        // were in the old file already, so none of them is counted here.
        QCOMPARE(statements.filter(QRegularExpression("^(CREATE|ALTER)")).size(), 3);

        // An upgraded file must end up with the same columns, in the same order, as a new one.
        for (const TableShape& table : expectedTables())
            QCOMPARE(actualColumns(table.name), table.columns);
        const Row settings = DBHelper::rawQuery("SELECT * FROM settings").value(0);
        QCOMPARE(settings["theme"].toInt(), 1);
        QCOMPARE(settings["type"].toString(), QString("waec"));
        // The old row takes the default of the added column. SQLite demands a non-null default
        // when a NOT NULL column is added, so that default cannot simply be dropped.
        QCOMPARE(settings["extra_time"].toDouble(), 1.0);
        QCOMPARE(DBHelper::rawQuery("SELECT score FROM utme_scores WHERE sid = 9")
                     .value(0)["score"]
                     .toInt(),
                 65);
        // The upgrade leaves the version at 1.
        QCOMPARE(DBHelper::rawQuery("PRAGMA user_version").first()["user_version"].toInt(), 1);

        // Opens the file once more to show that the upgrade recognises its own work. Repeating the
        // ALTER would fail in SQLite on a duplicate column.
        DBHelper::close();
        statements.clear();
        SqliteConnection::setTraceHook([&](const QString& sql) { statements << sql; });
        DBHelper::database();
        SqliteConnection::setTraceHook({});
        QCOMPARE(statements.filter(QRegularExpression("^(CREATE|ALTER)")).size(), 0);
    }

    void firstOpenCreatesInOneTransaction() {
        TestProfile profile;
        QStringList statements;
        SqliteConnection::setTraceHook([&](const QString& sql) { statements << sql; });
        DBHelper::database();
        SqliteConnection::setTraceHook({});
        // filter is case-sensitive and counts statements, not words, so a column called created_at
        // adds nothing. The 44 expected are the 23 tables of expectedTables and the 21 indexes of
        // indexesAndVersion.
        const qsizetype creates = statements.filter("CREATE").size();
        // Tables, original indexes, extra indexes, added tables; then the added column.
        QCOMPARE(creates, 21 + 14 + 7 + 2);
        QCOMPARE(statements.filter("ALTER TABLE").size(), 1);
        // indexOf matches the pattern against the whole string, hence the trailing ".*". The table
        // statement may run over several lines, so its dot has to match line breaks too.
        QVERIFY(statements.indexOf(QRegularExpression("^BEGIN.*")) <
                statements.indexOf(QRegularExpression(
                    "^CREATE TABLE tokens.*", QRegularExpression::DotMatchesEverythingOption)));
        // Nothing may run after the commit. An opening that is interrupted therefore leaves either
        // no schema or all of it, the added column included.
        QVERIFY(statements.last().startsWith("COMMIT"));
    }

    void sidIsUniqueInEveryTableThatHasOne_data() {
        QTest::addColumn<QString>("table");
        for (const TableShape& table : expectedTables()) {
            // Leaves out tokens, settings, downloads and the two journal tables, which have no
            // sid.
            if (table.columns.contains("sid INTEGER NN"))
                QTest::newRow(qPrintable(table.name)) << table.name;
        }
    }
    void sidIsUniqueInEveryTableThatHasOne() {
        QFETCH(QString, table);
        TestProfile profile;
        // Fill every NOT NULL column without a default so only the sid can be refused.
        Row row;
        for (const Row& c :
             DBHelper::rawQuery(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
            // The id is not reported as NOT NULL, so it is not filled in and SQLite assigns it.
            // Types other than INTEGER get the text "x", which SQLite also accepts in a BLOB
            // column.
            if (c["notnull"].toInt() == 1 && c["dflt_value"].isNull())
                row.insert(c["name"].toString(),
                           c["type"].toString() == "INTEGER" ? QVariant(1) : QVariant("x"));
        }
        // Replaces the 1 that the loop filled in, since sid is itself a NOT NULL column.
        row["sid"] = 42;
        DBHelper::insert(table, row);
        // users.email is unique as well. Unless it changes, the second insert could be refused for
        // the email instead of the sid.
        if (row.contains("email"))
            row["email"] = "other@example.com";
        try {
            DBHelper::insert(table, row);
            QFAIL("a second row with the same sid was stored");
        } catch (const DatabaseError& error) {
            // SQLite names the table and column in this message, which proves that the sid caused
            // the refusal and not some other constraint.
            QVERIFY2(QString::fromUtf8(error.what())
                         .contains("UNIQUE constraint failed: " + table + ".sid"),
                     error.what());
        }
    }

    void foreignKeysAreNotEnforced() {
        TestProfile profile;
        // No subject exists in the new database, so the reference to 999 points nowhere. SQLite
        // checks foreign keys only on connections that switch them on, and the insert must go
        // through.
        const qint64 id = DBHelper::insert("utme_questions", {{"sid", 1},
                                                              {"subject_id", 999},
                                                              {"year", 2010},
                                                              {"topic", "t"},
                                                              {"article", ""},
                                                              {"text", "q"}});
        QCOMPARE(id, 1);
        // Removing from subjects without a condition deletes this one row. The question has to
        // stay even though its table declares a key to subjects.
        DBHelper::insert("subjects", {{"sid", 5}, {"name", "Physics"}});
        QCOMPARE(DBHelper::remove("subjects"), 1); // nothing refused or cascaded
        QCOMPARE(DBHelper::rawQuery("SELECT * FROM utme_questions").size(), 1);
    }

    // A file that is not a usable database ends with a DatabaseError naming the file and the cause,
    // and the file keeps every byte it had.
    void unusableFilesAreReportedAndLeftAlone_data() {
        // The cause is only a part of the expected message, so the wording around it may change
        // freely.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("cause");
        // 18 bytes repeated 300 times give 5400, well past the 100 bytes of an SQLite header, so
        // the file is refused for its content and not for being short.
        QTest::newRow("not a database")
            << QByteArray("name,score\nAda,80\n").repeated(300) << "file is not a database";
        QByteArray corrupt("SQLite format 3");
        // SQLite's signature is 16 bytes long, 15 characters and a zero byte. The zero is appended
        // separately because building from a literal stops at the terminator.
        corrupt.append('\0');
        // Fills up to 4096 bytes, here 4080 of them, so the signature is right and everything
        // after it is nonsense.
        corrupt.append(QByteArray(4096 - corrupt.size(), '\x7f'));
        QTest::newRow("corrupt header") << corrupt << "";
        // A healthy SQLite file without the expected tables. It must be refused rather than have
        // the schema added next to someone else's data.
        QTest::newRow("another program's SQLite file")
            << sqliteFile({"CREATE TABLE notes (body TEXT)", "INSERT INTO notes VALUES ('mine')"})
            << "not a Studyquill database";
        // Has a tokens table, so it can pass for the program's own file. The version, 2 against
        // the current 1, is what rules it out.
        QTest::newRow("written by a newer version")
            << sqliteFile({"CREATE TABLE tokens (id INTEGER)", "PRAGMA user_version = 2"})
            << "newer version";
    }
    void unusableFilesAreReportedAndLeftAlone() {
        QFETCH(QByteArray, content);
        QFETCH(QString, cause);
        TestProfile profile;
        {
            // The block closes the file, which flushes the content to disk before it is hashed and
            // opened.
            QFile file(profile.databasePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const QByteArray before = fileHash(profile.databasePath());
        try {
            DBHelper::database();
            // Reached only if no exception came. QFAIL returns from the test, so the hash
            // comparison below runs only after a refusal.
            QFAIL("an unusable file was opened");
        } catch (const DatabaseError& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.contains(profile.databasePath()), qPrintable(message));
            QVERIFY2(message.contains(cause), qPrintable(message));
        }
        // Even a failed opening may not write a header, a version or a table into the file.
        QCOMPARE(fileHash(profile.databasePath()), before);
    }

    // The file holds the account: nobody but its owner reads it. An empty file left by an
    // interrupted first start is set up like a new one.
    void newFilesArePrivateAndEmptyOnesAreSetUp() {
        TestProfile profile;
        DBHelper::database();
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        // The mask keeps only the bits for group and others, and none of them may be set. The
        // owner's own bits are not looked at.
        QCOMPARE(QFile::permissions(profile.databasePath()) & others, QFileDevice::Permissions());
        DBHelper::close();

        // Cut to zero only after the connection is closed. The next query opens the file again and
        // has to find the version and an empty settings table, so the whole setup has run once
        // more.
        QVERIFY(QFile::resize(profile.databasePath(), 0));
        QCOMPARE(DBHelper::rawQuery("PRAGMA user_version").first()["user_version"].toInt(), 1);
        QCOMPARE(DBHelper::rawQuery("SELECT * FROM settings").size(), 0);
    }

    void folderThatCannotBeUsedIsNamed_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("cause");
        // A folder inside a regular file can never be made.
        QTest::newRow("cannot be created")
            << QStringLiteral("/etc/hostname/documents") << QStringLiteral("cannot be created");
        // /proc accepts no new files, not even from root.
        QTest::newRow("not writable") << QStringLiteral("/proc") << QString();
    }
    void missingFolderIsMade() {
        TestProfile profile;
        // The database path lies in a subfolder of the profile, and opening has to make the folder
        // before SQLite can create the file in it.
        const QString path = profile.dir() + "/Documents/stq_database_one";
        DBHelper::setDatabasePath(path);
        QCOMPARE(DBHelper::rawQuery("PRAGMA user_version").first()["user_version"].toInt(), 1);
        QVERIFY(QFile::exists(path));
    }

    void folderThatCannotBeUsedIsNamed() {
        QFETCH(QString, folder);
        QFETCH(QString, cause);
        TestProfile profile;
        // Stands outside the try block: setting the path is not expected to fail, even for an
        // impossible folder. The error belongs to the opening that follows.
        DBHelper::setDatabasePath(folder + "/stq_database_one");
        try {
            DBHelper::database();
            QFAIL("a database was opened where none can be written");
        } catch (const DatabaseError& error) {
            const QString message = QString::fromUtf8(error.what());
            // The message must give the full path of the database, not only the folder, so that a
            // user can tell which file was meant.
            QVERIFY2(message.contains(folder + "/stq_database_one"), qPrintable(message));
            QVERIFY2(message.contains(cause), qPrintable(message));
        }
        // A failed opening must not leave a file behind, not even an empty one.
        QVERIFY(!QFile::exists(folder + "/stq_database_one"));
    }
};

QTEST_GUILESS_MAIN(DatabaseSchemaTest)
#include "test_database_schema.moc"
