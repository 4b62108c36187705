// The bank records' two forms (service JSON and local row) and the bookkeeping of the question
// and subject holders that needs no service.
#include "helpers/database/database_helper.h"
#include "helpers/json/service_json.h"
#include "models/option.h"
#include "models/putme/faculty_putme.h"
#include "models/putme/institution_putme.h"
#include "models/question.h"
#include "models/track.h"
#include "providers/question_provider.h"
#include "providers/subject_provider.h"
#include "support/test_profile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

// A question as the service sends it, with loose types on purpose: institution_id is a string,
// is_correct is once true and once 0, and the second option has null texts. There is no article.
// The doubled backslashes are JSON escapes inside a raw string, so the decoded text holds a
// backslash followed by "n", not a line break.
QJsonObject serviceQuestion() {
    return QJsonDocument::fromJson(R"({
        "id": 41, "year": 2023, "subject": {"id": 2, "name": "Mathematics"},
        "text": "Evaluate\\n\\int_{0}^{1} x\\,dx", "table": [["x", 1], ["y", 2]],
        "topic": "Integration", "image": "graph.png", "answer": "1/2",
        "faculty_group_id": 3, "institution_id": "2",
        "options": [{"id": 7, "question_id": 41, "text": "1/2", "is_correct": true,
                     "description": "Half the square."},
                    {"id": 8, "question_id": 41, "text": null, "is_correct": 0,
                     "description": null}]})")
        .object();
}

// Adds the nested subject that Question::localFromJson is given in these tests, as a stored
// question row carries only subject_id. The row is taken by value, so the caller's copy stays as
// it was.
Row withSubject(Row row) {
    row["subject"] = Row{{"sid", 2}, {"name", "Mathematics"}};
    return row;
}

} // namespace

class BankRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void questionRowHasTheColumnsOfItsTable_data() {
        // The shape travels as an int and is cast back in the test, which spares the enum from
        // being registered as a test data type.
        QTest::addColumn<int>("shape");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("objective") << int(Track::Shape::Objective) << QStringList{};
        QTest::newRow("theory") << int(Track::Shape::Theory)
                                << QStringList{"answer", "answer_image"};
        QTest::newRow("post-UTME")
            << int(Track::Shape::Grouped) << QStringList{"faculty_group_id", "institution_id"};
    }
    void questionRowHasTheColumnsOfItsTable() {
        QFETCH(int, shape);
        QFETCH(QStringList, extra);
        TestProfile profile;
        const Question question = Question::fromJson(serviceQuestion());
        const Row row = question.localToJson(Track::Shape(shape));
        // The extra columns are appended and the whole list is sorted, because the row's keys are
        // compared as an ordered list. A column that is missing, or one too many, fails the
        // comparison.
        QStringList expected =
            QStringList{"sid",   "year",    "subject_id", "text",       "q_table",
                        "topic", "article", "image",      "created_at", "updated_at"} +
            extra;
        expected.sort();
        QCOMPARE(row.keys(), expected);
        // The text column doesn't hold the question's text as it stands. The local form is
        // encoded, and localFromJson has to undo that, which the comparison of back.text() below
        // confirms.
        QVERIFY(row["text"].toString() != question.text());

        Row stored = row;
        stored["subject"] = Row{{"sid", 2}, {"name", "Mathematics"}};
        const Question back = Question::localFromJson(stored);
        QCOMPARE(back.text(), "Evaluate\\n\\int_{0}^{1} x\\,dx");
        // The table goes through storage as compact JSON text, with its mix of strings and numbers
        // intact.
        QCOMPARE(back.qTable(), R"([["x",1],["y",2]])");
        QCOMPARE(back.article(), ""); // absent from the service, never null
        // Fields without a column in the given shape come back as defaults, even though the
        // service record had them. The answer "1/2" survives only in the theory shape, and the
        // institution "2" comes back as the number 2 only in the grouped one.
        QCOMPARE(back.answer(), shape == int(Track::Shape::Theory) ? "1/2" : "");
        QCOMPARE(back.institutionId(), shape == int(Track::Shape::Grouped) ? 2 : 0);
    }

    // A bank is stored through prepared inserts bound column by column; the stored rows are the
    // record's local rows exactly, and rows already stored are skipped while the rest go in.
    void storedBankRowsAreTheLocalRows_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<int>("shape");
        QTest::newRow("UTME") << "utme" << int(Track::Shape::Objective);
        QTest::newRow("post-UTME") << "putme" << int(Track::Shape::Grouped);
        QTest::newRow("WAEC theory") << "waec" << int(Track::Shape::Theory);
    }
    void storedBankRowsAreTheLocalRows() {
        QFETCH(QString, track);
        QFETCH(int, shape);
        TestProfile profile;
        const Track& bank = *Track::byName(track);
        const bool theory = shape == int(Track::Shape::Theory);
        // Theory questions have a table of their own, so the track's questionsTable serves only
        // the other two rows of data.
        const QString table = theory ? "waec_theory_questions" : bank.questionsTable;
        QJsonObject plain = serviceQuestion();
        QJsonObject odd = serviceQuestion();
        // The odd record gathers the hard cases: characters outside Latin-1, a lone high surrogate
        // (0xd800) that has no UTF-8 form, no table, no topic, and an option without a
        // description. Its own ids, 42 and 9, keep it from being taken for a copy of the plain
        // record.
        odd["id"] = 42;
        odd["text"] = QString::fromUtf8("\u2018Naira\u2019 ₦5 — ") + QChar(0xd800);
        odd.remove("table");
        odd.remove("topic");
        odd["options"] = QJsonArray{
            QJsonObject{{"id", 9}, {"question_id", 42}, {"text", "€"}, {"is_correct", false}}};
        const QList<Question> first = {Question::fromJson(plain), Question::fromJson(odd)};
        // Both ways of storing answer true on success, so the rest of the test can treat theory
        // and objective questions alike.
        const auto store = [&](const QList<Question>& list) {
            return theory ? Question::insertAllTheoryQuestions(list)
                          : Question::insertAllQuestionAndOptions(bank, list);
        };
        QVERIFY(store(first));
        QJsonObject later = serviceQuestion();
        later["id"] = 43;
        later["options"] = QJsonArray{};
        // The second batch mixes a new question (43) with one already stored (42). The store must
        // still succeed, and the count of three below shows that 43 went in and 42 was not added
        // twice.
        QVERIFY(store({Question::fromJson(later), Question::fromJson(odd)}));

        const Rows rows = DBHelper::rawQuery("SELECT * FROM " + table + " ORDER BY sid");
        QCOMPARE(rows.size(), 3);
        // The order 41, 42, 43 matches the ORDER BY sid of the query, so rows and records can be
        // compared by index.
        const QList<Question> expected = {first[0], first[1], Question::fromJson(later)};
        for (qsizetype i = 0; i < rows.size(); ++i) {
            Row stored = rows[i];
            // The table's own id is not part of the record's local row, so it has to come off
            // before the two can be equal.
            stored.remove("id");
            QCOMPARE(stored, expected[i].localToJson(Track::Shape(shape)));
        }
        QVERIFY(rows[2].value("q_table").isValid());
        QVERIFY(rows[1].value("q_table").isNull()); // no table: NULL, not ""
        if (theory)
            return;
        const Rows options =
            DBHelper::rawQuery("SELECT * FROM " + bank.optionsTable + " ORDER BY sid");
        // Options 7 and 8 come from the plain question and 9 from the odd one. Question 43 has
        // none, and storing 42 again must not add a second 9.
        QCOMPARE(options.size(), 3);
        const QList<Option> expectedOptions = {first[0].options()[0], first[0].options()[1],
                                               first[1].options()[0]};
        for (qsizetype i = 0; i < options.size(); ++i) {
            Row stored = options[i];
            stored.remove("id");
            QCOMPARE(stored, expectedOptions[i].localToJson());
        }
        // Reading the stored row must give back the exact text, lone surrogate included, so the
        // encoding of the text column must lose nothing.
        QCOMPARE(Question::localFromJson(withSubject(rows[1])).text(), first[1].text());
    }

    // A null text from the service stays null in the decoded option, becomes an empty string in
    // the local row, and is read back as empty.
    void optionNullTextsAreStoredEmptyAndReadEmpty() {
        TestProfile profile;
        const QList<Option> options = Question::fromJson(serviceQuestion()).options();
        QCOMPARE(options[1].isCorrect(), false);
        QVERIFY(options[1].text().isNull());
        const Row row = options[1].localToJson();
        QCOMPARE(row["text"].toString(), "");
        QCOMPARE(row["description"].toString(), "");
        // An invalid QVariant stands for a NULL column, to show that reading copes with one even
        // though localToJson writes an empty string.
        Row withNulls = options[0].localToJson();
        withNulls["description"] = QVariant();
        const Option back = Option::localFromJson(withNulls);
        QCOMPARE(back.text(), "1/2");
        QCOMPARE(back.description(), "");
        // QString treats null and empty as equal, so the comparison above would pass for either.
        // Only this check tells them apart.
        QVERIFY(!back.description().isNull());
    }

    // A store or read that fails answers false or nothing and is logged under the record's own
    // operation name, including the stores that go through batchUpdateOrCreate.
    void storeFailuresAreReportedByTheRecords() {
        TestProfile profile;
        const auto institution = InstitutionPUTME::fromJson(
            QJsonDocument::fromJson(R"({"id":1,"type":2,"name":"University of Lagos"})").object());
        const QList<Option> options = Question::fromJson(serviceQuestion()).options();
        // Dropping the tables makes the calls below fail in the database itself: institutions for
        // the first, putme_options for the second and utme_options for the third.
        for (const char* table : {"institutions", "putme_options", "utme_options"})
            DBHelper::database().execute(QString("DROP TABLE ") + table);
        LogCapture log;
        QVERIFY(!InstitutionPUTME::insertAll({institution}));
        QCOMPARE(log.count("Institution - insertAll"), 1);
        QVERIFY(!Option::insertAll(Track::putme(), options));
        QCOMPARE(log.count("Option - insertAll"), 1);
        QVERIFY(Option::getByQuestionIds(Track::utme(), {41}).isEmpty());
        // The logged name is singular although the method is getByQuestionIds. The zero count
        // below pins that the plural form doesn't appear.
        QCOMPARE(log.count("Option - getByQuestionId"), 1);
        QCOMPARE(log.count("getByQuestionIds"), 0);
    }

    void serviceValuesOfTheWrongTypeAreRefused_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("type"); // -1: refused
        QTest::newRow("type as text") << QByteArray(R"({"id":1,"type":"2"})") << 2;
        QTest::newRow("type as number") << QByteArray(R"({"id":1,"type":3})") << 3;
        QTest::newRow("type not a number") << QByteArray(R"({"id":1,"type":"state"})") << -1;
        QTest::newRow("type missing") << QByteArray(R"({"id":1})") << -1;
    }
    void serviceValuesOfTheWrongTypeAreRefused() {
        QFETCH(QByteArray, json);
        QFETCH(int, type);
        try {
            const auto institution =
                InstitutionPUTME::fromJson(QJsonDocument::fromJson(json).object());
            // A row that should be refused but decodes normally is caught here, as its type would
            // have to equal -1. A row that should decode but throws fails in the handler instead.
            QCOMPARE(institution.type(), type);
        } catch (const DecodeError&) {
            QCOMPARE(type, -1);
        }
    }

    // A faculty's institution_id and updated_at are checked and then dropped; a question needs its
    // year.
    void decodingRefusesMalformedRecords_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("well formed")
            << QByteArray(
                   R"({"id":4,"name":"Law","faculty_group_id":2,"institution_id":1,"updated_at":"2024-01-01 10:00:00"})")
            << true;
        QTest::newRow("institution as words")
            << QByteArray(R"({"id":4,"name":"Law","faculty_group_id":2,"institution_id":"first"})")
            << false;
        QTest::newRow("updated_at a number")
            << QByteArray(R"({"id":4,"name":"Law","faculty_group_id":2,"updated_at":5})") << false;
        QTest::newRow("year missing from a question")
            << QByteArray(R"({"id":4,"text":"q"})") << false;
    }
    void decodingRefusesMalformedRecords() {
        QFETCH(QByteArray, json);
        QFETCH(bool, accepted);
        const QJsonObject object = QJsonDocument::fromJson(json).object();
        bool refused = false;
        try {
            // The "name" key picks the record type: the faculty rows have it and the question row
            // doesn't. For a faculty, the key list shows institution_id and updated_at left out,
            // and created_at written even though the input has none.
            if (object.contains("name"))
                QCOMPARE(FacultyPUTME::fromJson(object).toJson().keys(),
                         (QStringList{"created_at", "faculty_group_id", "id", "name"}));
            else
                Question::fromJson(object);
        } catch (const DecodeError&) {
            refused = true;
        }
        QCOMPARE(refused, !accepted);
    }

    // Sets are kept one per subject, not one per subject and year. The third call finds subject 8
    // again, so it overwrites the year 2022 with 2023 and empties the questions, while the entry
    // stays at index 0. Replacing signals a change just as adding does, hence three signals.
    void fetchedSetOfASubjectIsReplacedInPlace() {
        QuestionProvider holder(nullptr);
        QSignalSpy changed(&holder, &QuestionSetHolder::fetchedQuestionsChanged);
        const QList<Question> one = {Question::fromJson(serviceQuestion())};
        holder.setFetchQuestions(one, 8, 2022);
        holder.setFetchQuestions(one, 2, 2023);
        holder.setFetchQuestions({}, 8, 2023);
        QCOMPARE(holder.fetchedQuestions().size(), 2);
        QCOMPARE(holder.fetchedQuestions()[0].subjectId, "8");
        QCOMPARE(holder.fetchedQuestions()[0].year, 2023);
        QVERIFY(holder.fetchedQuestions()[0].questions.isEmpty());
        QCOMPARE(holder.fetchedQuestions()[1].subjectId, "2");
        QCOMPARE(changed.size(), 3);
        holder.clearFetchedQuestionsSelection();
        QVERIFY(holder.fetchedQuestions().isEmpty());
    }

    void subjectSelectionKeepsSlotsInFirstFilledOrder() {
        SubjectProvider subjects(nullptr);
        QSignalSpy changed(&subjects, &SubjectProvider::subjectSelectionChanged);
        // Two subjects share the name "Mathematics" on purpose, to settle which one a lookup by
        // name returns.
        const QList<Subject> list = {Subject(2, "Mathematics"), Subject(8, "Use of English"),
                                     Subject(30, "Mathematics")};
        subjects.setYear(2023, 1); // no entry yet: nothing happens
        QVERIFY(subjects.subjectSelection().isEmpty());
        // Slot 2 is filled first, so it takes index 0 and keeps it. The index follows the order of
        // filling, not the slot number.
        subjects.setSubjectId(list, "Use of English", 2);
        subjects.setSubjectId(list, "Mathematics", 1);
        subjects.setYear(2022, 1);
        // Changing the subject of a filled slot keeps its place in the list but drops the year
        // 2022 that was just set.
        subjects.setSubjectId(list, "Use of English", 1);
        // The three signals come from the three setSubjectId calls so far. Neither the ignored
        // setYear nor the one that took effect adds to them.
        QCOMPARE(changed.size(), 3); // setYear tells nobody
        const auto& selection = subjects.subjectSelection();
        QCOMPARE(selection.size(), 2);
        QCOMPARE(selection[0].slot, "2");
        QCOMPARE(selection[1].slot, "1");
        QCOMPARE(selection[1].subject.id(), 8);
        QCOMPARE(selection[1].year, 0); // a new subject starts without a year
        subjects.setSubjectId(list, "Mathematics", 2);
        QCOMPARE(subjects.subjectSelection()[0].subject.id(), 30); // the last of that name
        subjects.clearSubjectSelection();
        QVERIFY(subjects.subjectSelection().isEmpty());
    }
};

QTEST_GUILESS_MAIN(BankRecordsTest)
#include "test_bank_records.moc"
