// The conventions every service call follows: addresses, header sets, the token sent as stored,
// and the one mapping of an answer to success or failure.
#include "helpers/utils_helper.h"
#include "services/api/record_list.h"
#include "services/network/gzip_body.h"
#include "services/network/service_client.h"
#include "services/network/service_error.h"
#include "support/await.h"
#include "support/canned_https_server.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QThread>
#include <qcoro/qcorotask.h>
#include <zlib.h>

using namespace std::chrono_literals;

namespace {

// `data` as a gzip stream, as the service sends a bank.
QByteArray gzip(const QByteArray& data) {
    // Zeroed fields make zlib use its own allocation functions.
    z_stream stream{};
    // 15 is the largest window, and adding 16 asks for a gzip header and trailer in place of the
    // zlib ones.
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream. Its upper bound guarantees that the single
    // deflate call with Z_FINISH below can complete.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    // The cast is needed because the field is not declared const; deflate does not write to its
    // input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer from the upper bound to the bytes really written. The count is read before
    // deflateEnd releases the stream.
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// A record that notes the thread it was decoded on.
struct ThreadProbe {
    int number = 0;
    QThread* decodedOn = nullptr;
    static ThreadProbe fromJson(const QJsonObject& json) {
        return {json.value("n").toInt(), QThread::currentThread()};
    }
};

// A JSON text of exactly `size` bytes.
QByteArray jsonText(qsizetype size) {
    // The two quotes are part of the size, so it must be at least 2: a size of 5 gives three
    // letters in quotes.
    return '"' + QByteArray(size - 2, 'a') + '"';
}

// Turns the exception of expect into its message, so that a test can compare it. An empty text
// means the reply was accepted.
QString failureOf(const ServiceReply& reply) {
    try {
        ServiceClient::expect(reply, 200, "Failed to x");
    } catch (const ServiceError& error) {
        return error.message();
    }
    return {};
}

} // namespace

// One local HTTPS server serves all tests. A test sets the next answer, makes its call through
// ServiceClient, and then looks at the reply or at the last request the server recorded. The
// client finds the server through STUDYQUILL_SERVICE_HOST, and that variable and the client's
// timeout outlive a test, so whoever changes them has to put them back.
class ServiceClientTest : public QObject {
    Q_OBJECT
    CannedHttpsServer m_server;

private slots:
    // If the server does not start, Qt Test skips the remaining tests.
    void initTestCase() { QVERIFY(m_server.start()); }

    void addresses() {
        qputenv("STUDYQUILL_SERVICE_HOST", "api.example.ng");
        QCOMPARE(UtilsHelper::kHTTP("/api/subjects").toString(),
                 "https://api.example.ng/api/subjects");
        // The address is compared fully encoded because the default form may show some escapes
        // decoded. The slash, question mark, hash and at sign in the value must be escaped, or
        // they would split the path or begin a query or fragment.
        QCOMPARE(UtilsHelper::kHTTP("/api/users/email/" + ServiceClient::segment("a/b?c#d@e.ng"))
                     .toString(QUrl::FullyEncoded),
                 "https://api.example.ng/api/users/email/a%2Fb%3Fc%23d%40e.ng");
        // Points the client back to the local server for the tests that follow. The variable is
        // read anew for each address, so the change takes effect at once.
        qputenv("STUDYQUILL_SERVICE_HOST", m_server.host().toUtf8());
        QCOMPARE(UtilsHelper::kHTTP("/api/x").port(), m_server.port());
    }

    // The sets are passed as int and cast back in the test. One token has the Bearer prefix and
    // one has not, as the client must add or remove nothing. The anonymous sets get a token too,
    // which must not be sent.
    void headerSets_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("authenticated JSON")
            << int(HeaderSet::AuthenticatedJson) << "Bearer abc"
            << QStringList{"authorization", "content-type", "accept"} << QStringList{};
        QTest::newRow("authenticated, no body")
            << int(HeaderSet::AuthenticatedNoBody) << "abc"
            << QStringList{"authorization", "accept"} << QStringList{"content-type"};
        QTest::newRow("anonymous JSON")
            << int(HeaderSet::AnonymousJson) << "ignored" << QStringList{"content-type", "accept"}
            << QStringList{"authorization"};
        QTest::newRow("anonymous read")
            << int(HeaderSet::AnonymousRead) << "ignored" << QStringList{"accept"}
            << QStringList{"authorization", "content-type"};
    }
    void headerSets() {
        QFETCH(int, set);
        QFETCH(QString, token);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        m_server.answer(200, "{}");
        await(ServiceClient::get("/api/check", HeaderSet(set), token));
        const auto& request = m_server.requests().last();
        QCOMPARE(request.path, "/api/check");
        for (const QString& name : present)
            QVERIFY2(request.headers.contains(name.toLatin1()), qPrintable(name));
        for (const QString& name : absent)
            QVERIFY2(!request.headers.contains(name.toLatin1()), qPrintable(name));
        if (present.contains("authorization"))
            QCOMPARE(request.headers["authorization"], token.toUtf8()); // exactly as stored
        if (present.contains("content-type"))
            QCOMPARE(request.headers["content-type"], "application/json");
        QCOMPARE(request.headers["accept"], "application/json");
    }

    void bodiesAreJson() {
        m_server.answer(200, "true");
        await(ServiceClient::post("/api/login", HeaderSet::AnonymousJson, {},
                                  QJsonDocument(QJsonObject{{"email", "a@b.ng"}})));
        QCOMPARE(m_server.requests().last().method, "POST");
        // The body is compared byte for byte, so it must be compact JSON without spaces or a final
        // line break.
        QCOMPARE(m_server.requests().last().body, R"({"email":"a@b.ng"})");
    }

    // One mapping for every call: only the exact success code succeeds.
    void answersMapToSuccessOrFailure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("successCode");
        QTest::addColumn<QString>("failure"); // empty: success
        QTest::newRow("200 where 200 is expected") << 200 << QByteArray("[1,2]") << 200 << "";
        QTest::newRow("201 where 201 is expected") << 201 << QByteArray("{}") << 201 << "";
        // Another code of the 2xx range is still a failure: a call names the one code it expects.
        QTest::newRow("201 where 200 is expected")
            << 201 << QByteArray("{}") << 200 << "Failed to x";
        QTest::newRow("200 where 201 is expected")
            << 200 << QByteArray("{}") << 201 << "Failed to x";
        QTest::newRow("404") << 404 << QByteArray("{\"message\":\"no\"}") << 200 << "Failed to x";
        QTest::newRow("500") << 500 << QByteArray("boom") << 200 << "Failed to x";
        QTest::newRow("malformed JSON")
            << 200 << QByteArray("{\"a\":") << 200 << "Malformed answer";
        // A bare false is a valid answer, and its meaning is left to the caller. An empty body is
        // not JSON and fails even with the right status.
        QTest::newRow("bare false") << 200 << QByteArray("false") << 200 << "";
        QTest::newRow("empty body") << 200 << QByteArray("") << 200 << "Malformed answer";
    }
    void answersMapToSuccessOrFailure() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, successCode);
        QFETCH(QString, failure);
        m_server.answer(status, body);
        const ServiceReply reply = await(ServiceClient::get("/api/x", HeaderSet::AnonymousRead));
        // The client hands the status on unjudged; success or failure is decided in expect.
        QCOMPARE(reply.status, status);
        try {
            const QJsonValue json = ServiceClient::expect(reply, successCode, "Failed to x");
            QVERIFY2(failure.isEmpty(), "succeeded where it must fail");
            // QJsonDocument takes an array or object at the top level, so the body is wrapped in
            // brackets and its first element compared. This way a bare false can be checked like a
            // list.
            QCOMPARE(QJsonDocument::fromJson("[" + body + "]").array().first(), json);
        } catch (const ServiceError& error) {
            QVERIFY2(!failure.isEmpty(), error.what());
            QVERIFY2(error.message().startsWith(failure), error.what());
        }
    }

    // The deadline counts from the request: silence and an answer trickling in end alike.
    void slowAnswersEndAtTheDeadline_data() {
        QTest::addColumn<bool>("trickle");
        QTest::newRow("silence") << false;
        QTest::newRow("one byte every 100 ms") << true;
    }
    void slowAnswersEndAtTheDeadline() {
        QFETCH(bool, trickle);
        if (trickle)
            m_server.answer(200, QByteArray(60, ' ') + "{}", CannedHttpsServer::Delivery::Trickle);
        else
            m_server.stayQuiet();
        ServiceClient::setTimeout(800ms);
        QElapsedTimer clock;
        clock.start();
        const ServiceReply reply = await(ServiceClient::get("/api/slow", HeaderSet::AnonymousRead));
        const qint64 took = clock.elapsed();
        // The timeout is restored before the first check, since a failing check returns at once
        // and would leave 800 ms to the later tests.
        ServiceClient::setTimeout(30s);
        // Status 0 stands for a call without a usable answer. Bytes that had already arrived are
        // dropped.
        QCOMPARE(reply.status, 0);
        QVERIFY(reply.body.isEmpty());
        QCOMPARE(failureOf(reply), "Request timed out");
        // The whole answer would take over 6 s.
        QVERIFY2(took < 4000, qPrintable(QString::number(took)));
    }

    // Over its limit an answer is cut off, announced or not; a bank may be larger than a record.
    void oversizedAnswersAreRefused_data() {
        using Delivery = CannedHttpsServer::Delivery;
        QTest::addColumn<int>("delivery");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("taken");
        const auto record = qint64(AnswerLimit::Record);
        QTest::newRow("a record at its limit")
            << int(Delivery::Whole) << record << int(AnswerLimit::Record) << true;
        QTest::newRow("a record over its limit, announced")
            << int(Delivery::Whole) << record + 1 << int(AnswerLimit::Record) << false;
        QTest::newRow("a record over its limit, unannounced")
            << int(Delivery::Unannounced) << record + 1 << int(AnswerLimit::Record) << false;
        QTest::newRow("a bank over a record's limit, unannounced")
            << int(Delivery::Unannounced) << record + 1 << int(AnswerLimit::Bank) << true;
    }
    void oversizedAnswersAreRefused() {
        QFETCH(int, delivery);
        QFETCH(qint64, size);
        QFETCH(int, limit);
        QFETCH(bool, taken);
        m_server.answer(200, jsonText(size), CannedHttpsServer::Delivery(delivery));
        ServiceReply reply =
            await(ServiceClient::get("/api/big", HeaderSet::AnonymousRead, {}, AnswerLimit(limit)));
        QCOMPARE(reply.status, taken ? 200 : 0);
        // A refused answer keeps none of its bytes, so a cut-off text cannot be mistaken for a
        // whole one. Its message still differs from that of other failures.
        QCOMPARE(reply.body.size(), taken ? size : 0);
        QCOMPARE(failureOf(reply), taken ? QString() : ServiceClient::tooLargeText());
    }

    // A large list is decoded on a worker thread, its failures still reach the caller.
    void largeListsAreDecodedOffTheUiThread_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("a few records") << 10 << false;
        QTest::newRow("a bank's worth") << 40000 << true;
    }
    void largeListsAreDecodedOffTheUiThread() {
        QFETCH(int, count);
        QFETCH(bool, onWorker);
        QJsonArray list;
        for (int n = 0; n < count; ++n)
            list.append(QJsonObject{{"n", n}});
        const QByteArray body = QJsonDocument(list).toJson(QJsonDocument::Compact);
        // Checks the test's own data against the threshold. Ten records make 81 bytes and 40000
        // make 468891; if the threshold moved past either, the rows would no longer test what they
        // name.
        QCOMPARE(body.size() >= kDecodeOnWorkerFrom, onWorker);
        m_server.answer(200, body);
        const QList<ThreadProbe> records =
            await(fetchRecords<ThreadProbe>("/api/list", "Bearer x", "Failed to x"));
        QCOMPARE(records.size(), count);
        QCOMPARE(records.last().number, count - 1);
        QCOMPARE(records.first().decodedOn != QThread::currentThread(), onWorker);

        // A list that is not one fails the same way on either thread.
        m_server.answer(200, body.chopped(1) + ",7]");
        QVERIFY_THROWS_EXCEPTION(
            ServiceError, await(fetchRecords<ThreadProbe>("/api/list", "Bearer x", "Failed to x")));
    }

    // A whole bank is asked for compressed and kept so by the network manager; it is inflated
    // with its decoding on a worker, however small it is on the wire. A broken stream, or one
    // that inflates past its limit, fails like a malformed or oversized answer.
    void compressedBanksAreInflatedOffTheUiThread() {
        QJsonArray list;
        for (int n = 0; n < 2000; ++n)
            list.append(QJsonObject{{"n", n}});
        const QByteArray json = QJsonDocument(list).toJson(QJsonDocument::Compact);
        const QByteArray packed = gzip(json);
        QVERIFY(GzipBody::isGzip(packed) && !GzipBody::isGzip(json));
        // The packed body is below the size that alone would call for a worker. The thread seen
        // further down is therefore due to the compression.
        QVERIFY(packed.size() < kDecodeOnWorkerFrom);
        m_server.answer(200, packed);
        const QList<ThreadProbe> records = await(fetchRecords<ThreadProbe>(
            "/api/bank", "Bearer x", "Failed to x", false, AnswerLimit::Bank));
        QCOMPARE(m_server.requests().last().headers.value("accept-encoding"), QByteArray("gzip"));
        QCOMPARE(records.size(), 2000);
        QVERIFY(records.first().decodedOn != QThread::currentThread());

        // The first half still begins as a gzip stream and is recognised as one, but it has no
        // proper end.
        m_server.answer(200, packed.left(packed.size() / 2));
        QVERIFY_THROWS_EXCEPTION(ServiceError,
                                 await(fetchRecords<ThreadProbe>("/api/bank", "Bearer x", "Failed",
                                                                 false, AnswerLimit::Bank)));
        bool tooLarge = false;
        // The limit applies to the inflated size, and reaching it exactly is allowed. One byte
        // less in the call below fails and sets the flag.
        QCOMPARE(GzipBody::inflate(packed, json.size(), &tooLarge).value_or(QByteArray()), json);
        QVERIFY(!tooLarge);
        QVERIFY(!GzipBody::inflate(packed, json.size() - 1, &tooLarge));
        QVERIFY(tooLarge);
        // The flag is still true from the call before. Finding it false afterwards shows that each
        // call sets it anew, so a broken stream is not reported as too large.
        QVERIFY(!GzipBody::inflate(packed.left(packed.size() / 2), json.size(), &tooLarge));
        QVERIFY(!tooLarge);
    }

    void refusedConnectionIsAFailure() {
        // Nothing is expected to listen on port 1 of this machine, so the connection is refused at
        // once and no timeout is involved.
        qputenv("STUDYQUILL_SERVICE_HOST", "127.0.0.1:1");
        const ServiceReply reply = await(ServiceClient::get("/api/x", HeaderSet::AnonymousRead));
        // Restored before the checks, so that a failing one does not leave the wrong address
        // behind.
        qputenv("STUDYQUILL_SERVICE_HOST", m_server.host().toUtf8());
        QCOMPARE(reply.status, 0);
        QVERIFY_THROWS_EXCEPTION(ServiceError, ServiceClient::expect(reply, 200, "Failed to x"));
    }
};

QTEST_GUILESS_MAIN(ServiceClientTest)
#include "test_service_client.moc"
