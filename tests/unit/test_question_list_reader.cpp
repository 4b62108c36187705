// The direct reader of question lists against the general decoding (a JSON document, then
// Question::fromJson per element): the same records whenever it reads a text, and the general
// path, with its errors, for everything else.
#include "models/question.h"
#include "services/api/record_list.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// One decoding attempt held as a value, with either the records or the message of the exception
// that stopped it. This lets the tests compare a failure of one path with a failure of the other
// as plainly as they compare records.
struct Outcome {
    QList<Question> records;
    QString error; // empty when decoded
};

// Runs the decoder and turns an exception into the error text, so a row whose body cannot be
// decoded still reaches the comparisons. Just types derived from std::exception are caught;
// another type would escape into the test run.
template <class Decode> Outcome outcomeOf(Decode decode) {
    try {
        return {decode(), {}};
    } catch (const std::exception& error) {
        return {{}, QString::fromUtf8(error.what())};
    }
}

// Wraps a body as a reply with status 200, the status that general() passes on as the expected
// one, so the body alone decides the outcome. A test that needs another status changes it
// afterwards.
ServiceReply answer(const QByteArray& body) {
    ServiceReply reply;
    reply.status = 200;
    reply.body = body;
    return reply;
}

// The reference side of each comparison. It passes the same "failed" text that the tests give to
// listAnswer, because the error messages of the two are compared word for word.
Outcome general(const QByteArray& body) {
    return outcomeOf(
        [&] { return recordList<Question>(ServiceClient::expect(answer(body), 200, "failed")); });
}

// Equal records, with a null text and an empty one told apart (the table and the options'
// texts are stored as NULL when null).
bool same(const QList<Question>& a, const QList<Question>& b) {
    // Lists of different length already differ here, so the loop below can use the positions of
    // one list to index the other.
    if (a != b)
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // The JSON forms must match too, so a difference that shows up just in what toJson writes
        // still counts.
        if (a[i].toJson() != b[i].toJson())
            return false;
        // QString's == treats a null string and an empty one as equal, so nullness is collected
        // separately as flags in a fixed order: ten for the question, then four per option. A
        // question with two options gives 18 flags.
        const auto nulls = [](const Question& q) {
            QList<bool> out{q.text().isNull(),        q.qTable().isNull(),
                            q.topic().isNull(),       q.article().isNull(),
                            q.image().isNull(),       q.answer().isNull(),
                            q.answerImage().isNull(), q.createdAt().isNull(),
                            q.updatedAt().isNull(),   q.subject().name().isNull()};
            for (const Option& o : q.options())
                out << o.text().isNull() << o.description().isNull() << o.createdAt().isNull()
                    << o.updatedAt().isNull();
            return out;
        };
        if (nulls(a[i]) != nulls(b[i]))
            return false;
    }
    return true;
}

// Plain literals throughout: moc loses its way in raw strings holding JSON.
const char* const kServiceShape =
    "[\n"
    " {\"id\": 41, \"year\": 2023, \"subject_id\": 2,\n"
    "  \"subject\": {\"id\": 2, \"name\": \"Mathematics\", \"created_at\": \"2024-01-01 "
    "10:00:00\",\n"
    "              \"updated_at\": \"2024-01-01 10:00:00\"},\n"
    "  \"topic\": \"Integration\", \"article\": \"\", \"text\": \"Evaluate \\u222b x dx\", "
    "\"table\": null,\n"
    "  \"image\": \"\", \"options\": [\n"
    "    {\"id\": 7, \"question_id\": 41, \"text\": \"1/2\", \"is_correct\": true, "
    "\"description\": \"Half.\",\n"
    "     \"created_at\": \"2024-01-01 10:00:00\", \"updated_at\": \"2024-01-01 10:00:00\"},\n"
    "    {\"id\": 8, \"question_id\": 41, \"text\": null, \"is_correct\": false, \"description\": "
    "null,\n"
    "     \"created_at\": \"2024-01-01 10:00:00\", \"updated_at\": \"2024-01-01 10:00:00\"}],\n"
    "  \"created_at\": \"2024-01-01 10:00:00\", \"updated_at\": \"2024-01-02 10:00:00\"},\n"
    " {\"id\": 42, \"year\": 1999, \"subject_id\": 2, \"subject\": null, \"text\": \"Second\", "
    "\"options\": []}\n"
    "]";

} // namespace

// Each row is checked twice: first whether Question::fromJsonList takes the text itself, then
// whether listAnswer, which callers use, gives the same outcome as the reference whichever way the
// text was read.
class QuestionListReaderTest : public QObject {
    Q_OBJECT

private slots:
    // A false in "direct" says no more than that the reader returns no value. It does not say that
    // the body is an error: the test takes whatever the general path answers, records or message,
    // as the expected result.
    void readsAsTheGeneralPathDoes_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("direct"); // whether the reader takes it rather than leave it

        // Read directly: the service's shape and what may vary within it.
        QTest::newRow("service shape") << QByteArray(kServiceShape) << true;
        // The result here is a present but empty list, which must stay distinct from the absent
        // value that means "left to the general path". White space around and inside the brackets
        // is accepted.
        QTest::newRow("empty list") << QByteArray(" [ ] \n") << true;
        QTest::newRow("escapes and UTF-8")
            << QByteArray("[{\"year\":1,\"text\":\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u00e9"
                          "\\ud83d\\ude00 \xC3\xA9\xF0\x9F\x98\x80 \\u0000\"}]")
            << true;
        QTest::newRow("texts empty, null, missing")
            << QByteArray(
                   "[{\"year\":1,\"text\":\"\",\"table\":\"\",\"topic\":null,\"options\":["
                   "{\"is_correct\":1,\"text\":\"\",\"description\":\"\"},{\"is_correct\":0}]}]")
            << true;
        QTest::newRow("table null and missing")
            << QByteArray("[{\"year\":1,\"table\":null},{\"year\":2}]") << true;
        // The 15-digit group id is still read directly, while the 16-digit id in "too many digits"
        // is not. That one is 2^53 + 1, the first whole number a double cannot hold.
        QTest::newRow("ids null, negative, zero; subject only by id")
            << QByteArray("[{\"id\":null,\"year\":-0,\"subject_id\":-7,\"institution_id\":0,"
                          "\"faculty_group_id\":123456789012345}]")
            << true;
        QTest::newRow("subject object wins over subject_id")
            << QByteArray(
                   "[{\"year\":1,\"subject_id\":9,\"subject\":{\"id\":2,\"score\":5,\"x\":[1]}}]")
            << true;
        // Unread values have to be skipped as a whole, nested lists and objects included, or
        // reading would not resume at the right key: "options" comes after both "extra" and "z".
        QTest::newRow("keys it does not read, any value")
            << QByteArray(
                   "[{\"year\":1,\"extra\":{\"a\":[1,true,null,\"s\",{\"b\":false}]},\"z\":[],"
                   "\"options\":[{\"is_correct\":true,\"note\":{\"k\":\"v\"}}]}]")
            << true;
        QTest::newRow("theory and post-UTME fields")
            << QByteArray("[{\"year\":1,\"answer\":\"Because.\",\"answer_image\":null,"
                          "\"faculty_group_id\":3,\"institution_id\":4}]")
            << true;

        // Left to the general path: other shapes, and errors it words.
        QTest::newRow("table as a list")
            << QByteArray("[{\"year\":1,\"table\":[[\"x\",1],[\"y\",2]]}]") << false;
        QTest::newRow("id as text") << QByteArray("[{\"year\":1,\"id\":\"2\"}]") << false;
        QTest::newRow("year missing") << QByteArray("[{\"id\":1}]") << false;
        QTest::newRow("year null") << QByteArray("[{\"year\":null}]") << false;
        QTest::newRow("is_correct missing")
            << QByteArray("[{\"year\":1,\"options\":[{}]}]") << false;
        // The accepted forms of is_correct in these rows are true, false, 1 and 0. Another number
        // is left alone rather than taken as true.
        QTest::newRow("is_correct 2")
            << QByteArray("[{\"year\":1,\"options\":[{\"is_correct\":2}]}]") << false;
        QTest::newRow("fraction") << QByteArray("[{\"year\":1.5}]") << false;
        QTest::newRow("whole number as a fraction") << QByteArray("[{\"year\":2000.0}]") << false;
        QTest::newRow("exponent") << QByteArray("[{\"year\":2e3}]") << false;
        QTest::newRow("too many digits")
            << QByteArray("[{\"year\":1,\"id\":9007199254740993}]") << false;
        QTest::newRow("leading zero") << QByteArray("[{\"year\":01}]") << false;
        // The reader does not choose between "a" and "b"; which of them counts is for the general
        // path to settle.
        QTest::newRow("repeated key")
            << QByteArray("[{\"year\":1,\"text\":\"a\",\"text\":\"b\"}]") << false;
        QTest::newRow("lone surrogate")
            << QByteArray("[{\"year\":1,\"text\":\"\\ud800\"}]") << false;
        // The literal is split before "ab" because a and b are hex digits: written together, the
        // compiler would read them as part of the \xBF escape.
        QTest::newRow("byte-order mark") << QByteArray("[{\"year\":1,\"text\":\"\xEF\xBB\xBF"
                                                       "ab\"}]")
                                         << false;
        QTest::newRow("raw tab") << QByteArray("[{\"year\":1,\"text\":\"a\tb\"}]") << false;
        // C3 announces a two-byte character, but the parenthesis after it is no continuation byte.
        QTest::newRow("not UTF-8") << QByteArray("[{\"year\":1,\"text\":\"\xC3(\"}]") << false;
        // These three bytes would spell U+D800, the code point of the "lone surrogate" row, which
        // UTF-8 does not allow.
        QTest::newRow("encoded surrogate")
            << QByteArray("[{\"year\":1,\"text\":\"\xED\xA0\x80\"}]") << false;
        QTest::newRow("subject years")
            << QByteArray("[{\"year\":1,\"subject\":{\"years\":[2001]}}]") << false;
        QTest::newRow("subject as text")
            << QByteArray("[{\"year\":1,\"subject\":\"Maths\"}]") << false;
        QTest::newRow("element not an object") << QByteArray("[{\"year\":1},2]") << false;
        QTest::newRow("not a list") << QByteArray("{\"year\":1}") << false;
        QTest::newRow("garbage after") << QByteArray("[{\"year\":1}] x") << false;
        // A body that ends early must not yield the records read so far as if they were the whole
        // list.
        QTest::newRow("cut short") << QByteArray("[{\"year\":1,\"text\":\"ab") << false;
        QTest::newRow("cut after a comma") << QByteArray("[{\"year\":1},") << false;
        QTest::newRow("empty body") << QByteArray() << false;
        // The brackets are balanced, so it is the depth of 40 that makes the reader decline, not
        // the syntax.
        QTest::newRow("nested too deep")
            << QByteArray("[{\"year\":1,\"x\":" + QByteArray(40, '[') + QByteArray(40, ']') + "}]")
            << false;
    }
    void readsAsTheGeneralPathDoes() {
        QFETCH(QByteArray, json);
        QFETCH(bool, direct);
        const std::optional<QList<Question>> read = Question::fromJsonList(json);
        // QCOMPARE leaves the function on a mismatch, so *read below is reached with a value
        // present.
        QCOMPARE(read.has_value(), direct);
        const Outcome expected = general(json);
        if (direct) {
            // A text the reader takes must also decode on the general path; otherwise the shortcut
            // would accept bodies that should be reported as errors.
            QVERIFY2(expected.error.isEmpty(), qPrintable(expected.error));
            QVERIFY(same(*read, expected.records));
        }
        // What a caller gets is the general path's answer either way, errors included.
        const Outcome got = outcomeOf([&] { return listAnswer<Question>(answer(json), "failed"); });
        // When both sides fail, their record lists are both empty and the next check holds
        // trivially, so the message is what tells them apart.
        QCOMPARE(got.error, expected.error);
        QVERIFY(same(got.records, expected.records));
    }

    // The body is the service shape, which the reader takes, so records would come back if the
    // status were not examined before the body.
    void aRefusalIsNeverReadAsRecords() {
        ServiceReply refused = answer(kServiceShape);
        refused.status = 403;
        QVERIFY_THROWS_EXCEPTION(ServiceError, listAnswer<Question>(refused, "failed"));
    }
};

QTEST_GUILESS_MAIN(QuestionListReaderTest)
#include "test_question_list_reader.moc"
