// The generic record operations: plain statements, update-or-create, neglect-or-create and the
// two batch forms with their constraint behaviour.
#include "helpers/database/database_error.h"
#include "helpers/database/database_helper.h"
#include "support/test_profile.h"

#include <QTest>

namespace {

// Leaves out id and created_at, so a row built here depends on the database to number and stamp
// it. The sid is the caller's own key and need not match the id: sid 10 below gets id 1.
Row subject(qint64 sid, const QString& name) {
    return {{"sid", sid}, {"name", name}};
}

// Orders by sid, not by insertion, so expected lists must follow sid order: storing sid 2 before
// sid 1 still puts the name of sid 1 first.
QStringList subjectNames() {
    QStringList names;
    for (const Row& row : DBHelper::rawQuery("SELECT name FROM subjects ORDER BY sid"))
        names << row["name"].toString();
    return names;
}

} // namespace

// Qt Test runs the private slots as tests and fills the table of a test from the slot with the
// same name plus _data. The two names must change together, and QFETCH variables must match the
// column names.
class RecordStoreTest : public QObject {
    Q_OBJECT

private slots:
    void plainOperations() {
        TestProfile profile;
        // Insert answers with the new row's id, while update and remove answer with the number of
        // rows they touched. The ids 1 and 2 hold only if the profile starts with an empty
        // subjects table.
        QCOMPARE(DBHelper::insert("subjects", subject(10, "Biology")), 1);
        QCOMPARE(DBHelper::insert("subjects", subject(11, "Chemistry")), 2);
        QCOMPARE(DBHelper::update("subjects", {{"name", "Physics"}}, "sid = ?", {11}), 1);
        // A condition that matches no row is an ordinary result of 0, not an exception.
        QCOMPARE(DBHelper::update("subjects", {{"name", "none"}}, "sid = ?", {99}), 0);
        const Rows rows =
            DBHelper::rawQuery("SELECT * FROM subjects WHERE sid > ? ORDER BY id", {9});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1]["name"].toString(), "Physics");
        QCOMPARE(rows[0]["sid"].toLongLong(), 10);
        QVERIFY(!rows[0]["created_at"].toString().isEmpty()); // filled by SQLite
        QCOMPARE(DBHelper::remove("subjects", "sid = ?", {10}), 1);
        // Without a condition every remaining row goes. Sid 10 was removed just before, so only
        // sid 11 is left to count.
        QCOMPARE(DBHelper::remove("subjects"), 1);
    }

    void valuesKeepTheirTypes() {
        TestProfile profile;
        // An invalid QVariant is stored as NULL, which is how a caller leaves a nullable column
        // empty on purpose.
        DBHelper::insert("utme_answers", {{"sid", 1},
                                          {"user_id", 3},
                                          {"subject_id", 4},
                                          {"score_id", "a1b2-c3"},
                                          {"question_id", 5},
                                          {"option_id", 6},
                                          {"time", QVariant()}});
        const Row row = DBHelper::rawQuery("SELECT * FROM utme_answers").first();
        QCOMPARE(row["score_id"].typeId(), QMetaType::QString);
        QCOMPARE(row["score_id"].toString(), "a1b2-c3");
        QVERIFY(row["time"].isNull());
        // The value went in as an int but comes back as a 64-bit integer, so code that checks the
        // type of a read value must expect LongLong.
        QCOMPARE(row["user_id"].typeId(), QMetaType::LongLong);
    }

    // A row read in place answers what the map of the same row holds: a join's repeated column
    // name keeps the later column, a missing name and a NULL read as null, texts keep their bytes.
    void rowsReadInPlaceMatchTheirMaps() {
        TestProfile profile;
        DBHelper::insert("subjects", subject(7, "Physics"));
        DBHelper::insert("utme_questions", {{"sid", 70},
                                            {"subject_id", 7},
                                            {"year", 2020},
                                            {"topic", ""},
                                            {"article", ""},
                                            {"text", "c3a9"},
                                            {"q_table", QVariant()}});
        // Both tables have a sid column. With q.* first and s.* second, the question's 70 is
        // overwritten by the subject's 7 when the map is built, so swapping the two lists would
        // change the expected value.
        const QString join = "SELECT q.*, s.* FROM utme_questions AS q "
                             "JOIN subjects AS s ON s.sid = q.subject_id";
        const Row map = DBHelper::rawQuery(join).first();
        QCOMPARE(map["sid"].toLongLong(), 7); // the subject's, named last
        // The checks inside the callback prove nothing if it never runs, so the calls are counted.
        // A failing QCOMPARE in the lambda also leaves only the lambda, not the test function.
        int rows = 0;
        DBHelper::forEachRow(join, {}, [&](const StatementRow& row) {
            ++rows;
            for (const char* name : {"sid", "subject_id", "year", "text", "name", "created_at"}) {
                QCOMPARE(row.value(name), map[name]);
                QCOMPARE(row.value(name), map[name]); // the remembered column
            }
            QVERIFY(row.value("q_table").isNull());
            QVERIFY(row.value("no_such_column").isNull());
            // The text consists of four plain characters that also read as hex digits. It must
            // come back as those four bytes, not decoded into two.
            QCOMPARE(row.utf8("text"), QByteArrayView("c3a9"));
            QVERIFY(row.utf8("q_table").isNull());
            QVERIFY(row.utf8("year").isNull()); // not a text
        });
        QCOMPARE(rows, 1);
    }

    // A row callback may run queries of its own: the same statement text (which must not reset
    // the outer read) and more distinct statements than the cache holds (which must not free
    // the statement being read). The outer read still sees every row, intact.
    void rowCallbacksRunQueries_data() {
        QTest::addColumn<QString>("inner");
        QTest::newRow("the same statement") << "same";
        QTest::newRow("enough statements to fill the cache") << "many";
    }
    void rowCallbacksRunQueries() {
        QFETCH(QString, inner);
        TestProfile profile;
        for (int sid = 1; sid <= 3; ++sid)
            DBHelper::insert("subjects", subject(sid, QString("Subject %1").arg(sid)));
        const QString outer = "SELECT sid, name FROM subjects WHERE sid > ? ORDER BY sid";
        QStringList seen;
        DBHelper::forEachRow(outer, {0}, [&](const StatementRow& row) {
            if (inner == "same") {
                // The nested read binds 0 as the outer one does, so it must return all three rows
                // at each outer step, wherever the outer read stands.
                QCOMPARE(DBHelper::rawQuery(outer, {0}).size(), 3);
            } else {
                // The number is written into the SQL text instead of being bound, which makes 300
                // different statements. A bound value would reuse one cached statement and put no
                // pressure on the cache.
                for (int i = 0; i < 300; ++i)
                    DBHelper::rawQuery(QString("SELECT %1 AS n").arg(i));
            }
            // The row is read after the inner queries have run, and through both access paths, so
            // a reset or freed outer statement would show up in the collected names.
            seen << row.value("name").toString() + "=" + QString::fromUtf8(row.utf8("name"));
        });
        QCOMPARE(seen, QStringList(
                           {"Subject 1=Subject 1", "Subject 2=Subject 2", "Subject 3=Subject 3"}));
        // The statements still work afterwards, cached or not.
        QCOMPARE(DBHelper::rawQuery(outer, {1}).size(), 2);
    }

    void failuresReachTheCaller_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("unknown table") << "table";
        QTest::newRow("missing NOT NULL column") << "notnull";
        QTest::newRow("bad SQL") << "sql";
        QTest::newRow("name that is not an identifier") << "identifier";
        QTest::newRow("argument count") << "arguments";
    }
    void failuresReachTheCaller() {
        QFETCH(QString, what);
        TestProfile profile;
        // The macro checks an expression, so the branches sit in a lambda that is called on the
        // spot. Whichever branch runs has to throw DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, [&] {
            if (what == "table")
                DBHelper::insert("nothing_here", subject(1, "x"));
            else if (what == "notnull")
                DBHelper::insert("subjects", {{"sid", 1}});
            else if (what == "sql")
                DBHelper::rawQuery("SELEC * FROM subjects");
            else if (what == "identifier")
                DBHelper::insert("subjects", {{"name) VALUES ('x'); DROP TABLE users; --", 1}});
            else
                DBHelper::rawQuery("SELECT * FROM subjects WHERE sid = ?", {});
        }());
        // Runs after every case. For the identifier case it shows that the DROP TABLE carried in
        // the column name was not executed, since users is still listed once.
        QCOMPARE(DBHelper::rawQuery("SELECT name FROM sqlite_master WHERE name = 'users'").size(),
                 1);
    }

    void updateOrCreateInsertsThenUpdates() {
        TestProfile profile;
        DBHelper::insert("subjects", subject(1, "English"));
        // The meaning of the result depends on the path taken: an insert gives the new id, here 2
        // after English took 1, while an update gives the number of changed rows, here 1.
        const qint64 newId = DBHelper::updateOrCreate("subjects", subject(50, "Biology"), 50);
        QCOMPARE(newId, 2);
        const qint64 changed = DBHelper::updateOrCreate("subjects", subject(50, "Botany"), 50);
        QCOMPARE(changed, 1);
        QCOMPARE(subjectNames(), QStringList({"English", "Botany"}));
        // The id is still 2, so the update changed the row in place. Deleting and inserting again
        // would have given it a new id and broken references to the old one.
        QCOMPARE(DBHelper::rawQuery("SELECT id FROM subjects WHERE sid = 50").first()["id"].toInt(),
                 2);
    }

    void neglectOrCreateNeverUpdates() {
        TestProfile profile;
        QCOMPARE(DBHelper::neglectOrCreate(subject(8, "Literature"), 8), 1);
        // An existing sid gives 0 and leaves the stored name alone, even though the new name
        // differs.
        QCOMPARE(DBHelper::neglectOrCreate(subject(8, "Literature in English"), 8), 0);
        QCOMPARE(subjectNames(), QStringList({"Literature"}));
    }

    void batchInsertSkipsRefusedRows() {
        TestProfile profile;
        DBHelper::insert("subjects", subject(2, "stored"));
        // Sid 2 is already taken, so that row is dropped without an exception and the stored name
        // wins. The rows before and after it are still inserted.
        DBHelper::batchInsert("subjects",
                              {subject(1, "first"), subject(2, "repeat"), subject(3, "third")});
        QCOMPARE(subjectNames(), QStringList({"first", "stored", "third"}));
    }

    void batchInsertOfNothingAndOfMixedColumns() {
        TestProfile profile;
        DBHelper::batchInsert("subjects", {});
        // The first map lacks description and the second has it. Taking the columns from the first
        // map alone would lose "why"; the missing value must become NULL instead.
        DBHelper::batchInsert("utme_options",
                              {{{"sid", 1}, {"question_id", 1}, {"text", "a"}, {"is_correct", 1}},
                               {{"sid", 2},
                                {"question_id", 1},
                                {"text", "b"},
                                {"is_correct", 0},
                                {"description", "why"}}});
        const Rows rows = DBHelper::rawQuery("SELECT description FROM utme_options ORDER BY sid");
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0]["description"].isNull());
        QCOMPARE(rows[1]["description"].toString(), "why");
    }

    void batchUpdateOrCreateMixesUpdatesAndInserts() {
        TestProfile profile;
        DBHelper::insert("subjects", subject(1, "old one"));
        DBHelper::insert("subjects", subject(2, "two"));
        LogCapture log;
        DBHelper::batchUpdateOrCreate("subjects", {subject(1, "one"), subject(3, "three")});
        QCOMPARE(subjectNames(), QStringList({"one", "two", "three"}));
        // This batch form reports failure through the log and not by throwing, so a count of zero
        // is part of the proof that it succeeded.
        QCOMPARE(log.count("An error occurred: "), 0);
    }

    // Two maps with the same new sid both become inserts; the second fails and nothing is kept.
    void batchUpdateOrCreateIsAllOrNothing() {
        TestProfile profile;
        DBHelper::insert("subjects", subject(1, "one"));
        LogCapture log;
        // Unlike batchInsert, one refused row undoes the whole batch: the update of sid 1 to
        // "changed" and the first insert of sid 9 are both taken back.
        DBHelper::batchUpdateOrCreate(
            "subjects", {subject(1, "changed"), subject(9, "nine"), subject(9, "again")});
        QCOMPARE(subjectNames(), QStringList({"one"}));
        QCOMPARE(log.count("An error occurred: "), 1);
        QCOMPARE(log.count("Helper - batchUpdateOrCreate"), 1);
    }

    void batchUpdateOrCreateOnAMissingTableOnlyLogs() {
        TestProfile profile;
        LogCapture log;
        // A single insert into an unknown table throws, but here the same mistake ends in one log
        // entry and control returns normally to the caller.
        DBHelper::batchUpdateOrCreate("no_such_table", {subject(1, "x")});
        QCOMPARE(log.count("An error occurred: "), 1);
    }

    void resetTablesRestartsNumbering() {
        TestProfile profile;
        DBHelper::insert("subjects", subject(1, "a"));
        DBHelper::insert("subjects", subject(2, "b"));
        DBHelper::remove("subjects");
        // Emptying the table does not restart the numbering: ids 1 and 2 were used, so the next is
        // 3. That it equals the sid is a coincidence.
        QCOMPARE(DBHelper::insert("subjects", subject(3, "c")), 3);
        DBHelper::remove("subjects");
        // The table is already empty at this point, so the test shows the restart of the numbering
        // and says nothing about whether rows would be removed.
        DBHelper::resetTables();
        QCOMPARE(DBHelper::insert("subjects", subject(4, "d")), 1);
    }
};

// These tests need an event-loop application object but no window system, so they can run on a
// machine without a display.
QTEST_GUILESS_MAIN(RecordStoreTest)
#include "test_record_store.moc"
