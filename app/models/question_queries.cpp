// The local queries of the question banks, shared by the three tracks.
#include "helpers/database/database_helper.h"
#include "helpers/database/row_inserter.h"
#include "helpers/logging.h"
#include "models/bank_columns.h"
#include "models/question.h"

namespace {

// One table holds the theory questions whatever the track, so the theory functions take no Track.
const QString kTheoryTable = QStringLiteral("waec_theory_questions");

// The log tag joins the operation to a fixed prefix: "insert" is logged as "Question - insert".
void logFailure(const std::exception& error, const char* operation) {
    Log::debug(QString::fromUtf8(error.what()),
               QStringLiteral("Question - %1").arg(QLatin1String(operation)));
}

// One question set of a table with its subject's name; rows keep SQLite's order.
QList<Question> readSet(const QString& table, const QString& where, const QVariantList& args) {
    // The left join keeps a question whose subject row is missing, with `sname` NULL. `subId` and
    // `sname` are aliases, so the subject's columns can't be mistaken for those that q.* brings
    // in. Table and condition are pasted into the SQL text, so they have to come from code; values
    // go through the `?` marks and `args`.
    const QString sql = QStringLiteral("SELECT q.*, s.sid AS subId, s.name AS sname\n"
                                       "FROM %1 AS q\n"
                                       "LEFT JOIN subjects AS s\n"
                                       "ON q.subject_id = s.sid\n"
                                       "WHERE %2")
                            .arg(table, where);
    QList<Question> questions;
    // Each row becomes a Question inside the callback, so the raw rows are not gathered in a list
    // first.
    DBHelper::forEachRow(sql, args, [&questions](const StatementRow& row) {
        questions << Question::localFromSetRow(row);
    });
    return questions;
}

// Turns an exception from readSet into an empty list, so a caller can't tell a failed read from a
// set without questions; the log alone shows the difference. Rows read before the failure are
// dropped too, as readSet's list is lost with the exception. The public question reads that go
// through here share one operation name in the log.
QList<Question> readSetOrNothing(const QString& table, const QString& where,
                                 const QVariantList& args) {
    try {
        return readSet(table, where, args);
    } catch (const std::exception& error) {
        logFailure(error, "getQuestionsBySubjectAndYear");
        return {};
    }
}

// Binds the subject first and the year second; every argument list used with it must end in that
// order.
const QString kSubjectAndYear = QStringLiteral("q.subject_id = ? AND q.year = ?");

} // namespace

QList<Question> Question::getQuestionsBySubjectAndYear(const Track& track, qint64 subjectId,
                                                       int year) {
    return readSetOrNothing(track.questionsTable, kSubjectAndYear, {subjectId, year});
}

QList<Question> Question::getTheoryQuestionsBySubjectAndYear(qint64 subjectId, int year) {
    return readSetOrNothing(kTheoryTable, kSubjectAndYear, {subjectId, year});
}

QList<Question> Question::getQuestionsBySubjectAndYearAndFacultyGroupId(qint64 groupId,
                                                                        qint64 subjectId,
                                                                        int year) {
    // The group condition is put in front of the shared one, so its value has to be the first
    // argument: group, subject, year.
    return readSetOrNothing(Track::putme().questionsTable,
                            QStringLiteral("faculty_group_id = ? AND ") + kSubjectAndYear,
                            {groupId, subjectId, year});
}

// Years come in the order SQLite yields them, since the query sorts nothing; a NULL year reads as
// 0. After a failed query the list is still empty, and that is what gets returned.
QList<int> Question::getYearBySubjectId(const Track& track, qint64 subjectId) {
    QList<int> years;
    try {
        for (const Row& row : DBHelper::rawQuery(
                 QStringLiteral("SELECT DISTINCT year FROM %1 AS q\nWHERE q.subject_id = ?")
                     .arg(track.questionsTable),
                 {subjectId}))
            years << row.value(QStringLiteral("year")).toInt();
    } catch (const std::exception& error) {
        logFailure(error, "getYearBySubjectId");
    }
    return years;
}

QList<Subject> Question::getSubjectFromQuestions(const Track& track) {
    try {
        QList<Subject> subjects;
        // The inner join leaves out questions whose subject is not stored, unlike the left join in
        // readSet, and DISTINCT reduces a subject with many questions to one row.
        for (const Row& row : DBHelper::rawQuery(QStringLiteral("SELECT DISTINCT s.sid, s.name\n"
                                                                "FROM %1 AS q\n"
                                                                "JOIN subjects AS s\n"
                                                                "ON s.sid = q.subject_id")
                                                     .arg(track.questionsTable)))
            subjects << Subject::localFromJson(row);
        return subjects;
    } catch (const std::exception& error) {
        logFailure(error, "getSubjectFromQuestions");
        return {};
    }
}

// Maps each topic found to its subject's name. No match and a failed query both give nullopt, so a
// map that is returned has at least one entry.
std::optional<QMap<QString, QString>> Question::getSubjectFromTopics(const Track& track,
                                                                     const QStringList& topics) {
    try {
        // One `?` per topic, so three topics give "IN (?, ?, ?)" and the texts are bound, not
        // pasted into the SQL. With no topics the list is "IN ()", which SQLite accepts and which
        // matches no row, so the answer is nullopt.
        QStringList marks;
        QVariantList args;
        for (const QString& topic : topics) {
            marks << QStringLiteral("?");
            args << topic;
        }
        const Rows rows =
            DBHelper::rawQuery(QStringLiteral("SELECT DISTINCT q.topic, q.subject_id, "
                                              "s.name\n"
                                              "FROM %1 q\n"
                                              "LEFT JOIN subjects s\n"
                                              "ON s.sid = q.subject_id\n"
                                              "WHERE q.topic IN (%2)")
                                   .arg(track.questionsTable, marks.join(", ")),
                               args);
        if (rows.isEmpty())
            return std::nullopt;
        // A topic used under two subjects comes back as two rows; the later insert replaces the
        // earlier, so the last row's subject name stays. A subject that is not stored gives an
        // empty name.
        QMap<QString, QString> subjectOfTopic;
        for (const Row& row : rows)
            subjectOfTopic.insert(row.value(QStringLiteral("topic")).toString(),
                                  row.value(QStringLiteral("name")).toString());
        return subjectOfTopic;
    } catch (const std::exception& error) {
        logFailure(error, "getSubjectFromTopics");
        return std::nullopt;
    }
}

// The track's shape decides how the question is laid out as a row. Exceptions don't reach the
// caller: a failure is logged and answered with -1.
qint64 Question::insert(const Track& track, const Question& question) {
    try {
        return DBHelper::updateOrCreate(track.questionsTable,
                                        question.localToJson(track.questionShape), question.id());
    } catch (const std::exception& error) {
        logFailure(error, "insert");
        return -1;
    }
}

namespace {

// Every row through one prepared insert; a row the table refuses (typically a sid already
// stored) is skipped, as DBHelper::batchInsert does, unless SQLite gave up the transaction.
template <class Record, class Describe>
void insertEach(SqliteConnection& db, const QString& table, const QList<Record>& records,
                Describe describe) {
    RowInserter inserter(db, table, RowInserter::OnConflict::Fail);
    for (const Record& record : records) {
        // The inserter is itself the LocalColumns that `describe` fills, so the record's values
        // have to be set before insert() is called.
        describe(record, inserter);
        inserter.insert();
    }
}

} // namespace

// Questions and their options are written within one transaction. True means that no exception
// came out of it, not that every row was stored, because a refused row is skipped.
bool Question::insertAllQuestionAndOptions(const Track& track, const QList<Question>& list) {
    try {
        SqliteConnection& db = DBHelper::database();
        db.transaction([&] {
            insertEach(db, track.questionsTable, list,
                       [&track](const Question& question, LocalColumns& columns) {
                           BankColumns::question(question, track.questionShape, columns);
                       });
            RowInserter options(db, track.optionsTable, RowInserter::OnConflict::Fail);
            // Options are nested in their questions, so this loop is written out in order to run
            // them all through a single inserter. It covers the whole list without asking which
            // questions were stored: options of a skipped question are still offered to the table.
            for (const Question& question : list) {
                for (const Option& option : question.options()) {
                    BankColumns::option(option, options);
                    options.insert();
                }
            }
        });
        return true;
    } catch (const std::exception& error) {
        logFailure(error, "insertAll");
        return false;
    }
}

// Theory questions use a fixed table and shape, and no options are written for them.
bool Question::insertAllTheoryQuestions(const QList<Question>& list) {
    try {
        SqliteConnection& db = DBHelper::database();
        db.transaction([&] {
            insertEach(db, kTheoryTable, list, [](const Question& question, LocalColumns& columns) {
                BankColumns::question(question, Track::Shape::Theory, columns);
            });
        });
        return true;
    } catch (const std::exception& error) {
        logFailure(error, "insertAll");
        return false;
    }
}
