// Study notes and summaries from answers the reference service does not give: chapters out of
// order, a failed fetch, records without their time stamps; and the covers by novel id.
#include "models/literature.h"
#include "providers/study_note_provider.h"
#include "support/await.h"
#include "support/canned_https_server.h"
#include "support/test_profile.h"

#include <QFile>
#include <QTest>

namespace {

// Builds one note as JSON. The chapter fills each %2, so note(11, 3) gives chapter 3, "Topic 3"
// and "Note $x^3$". With stamped false both time fields are left out altogether.
QByteArray note(int id, int chapter, bool stamped = true) {
    const QByteArray stamp = R"({"Time": "2026-02-01T09:00:00Z", "Valid": true})";
    return QStringLiteral(R"({"id": %1, "subject": {"id": 2, "name": "Mathematics"}, "chapter": %2,
        "topic": "Topic %2", "note": "Note $x^%2$" %3})")
        .arg(id)
        .arg(chapter)
        .arg(stamped ? QString(", \"created_at\": " + stamp + ", \"updated_at\": " + stamp)
                     : QString())
        .toUtf8();
}

} // namespace

// One server is shared by the tests, each of which sets its answer before the call that uses it.
// Providers are made inside each test, so no cache carries over.
class ReadingCannedTest : public QObject {
    Q_OBJECT
    CannedHttpsServer m_server;

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }

    void chaptersAreSortedAndCached() {
        TestProfile profile;
        StudyNoteProvider notes(nullptr);
        // Chapters arrive as 3, 1, 2 under rising ids, so sorting by id or keeping the order of
        // arrival would both fail.
        m_server.answer(200, "[" + note(11, 3) + "," + note(12, 1) + "," + note(13, 2) + "]");
        QList<int> chapters;
        for (const StudyNote& n : await(notes.getNotesBySubjectIdTask(2)))
            chapters << n.chapter();
        QCOMPARE(chapters, (QList<int>{1, 2, 3}));
        // Taken after the first load; the second load must leave the number unchanged, which shows
        // that it was answered from the cache.
        const qsizetype asked = m_server.requests().size();
        QCOMPARE(m_server.requests().last().path, QByteArray("/api/study-notes/2"));
        QCOMPARE(int(await(notes.getNotesBySubjectIdTask(2)).size()), 3);
        QCOMPARE(m_server.requests().size(), asked);
    }

    void failuresCacheNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message": "down"})");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>");
        // Valid JSON with status 200, yet the missing time stamps make the whole answer count as
        // failed.
        QTest::newRow("a note without time stamps") << 200 << "[" + note(1, 1, false) + "]";
        // An empty list is not cached either, so notes added later are found at the next request.
        QTest::newRow("no notes") << 200 << QByteArray("[]");
    }
    void failuresCacheNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestProfile profile;
        // Both requests go through this one provider; a new one for the second would hide a
        // wrongly cached failure.
        StudyNoteProvider notes(nullptr);
        m_server.answer(status, body);
        QVERIFY(await(notes.getNotesBySubjectIdTask(5)).isEmpty());
        // The next build of the card asks again and gets the notes.
        m_server.answer(200, "[" + note(1, 1) + "]");
        QCOMPARE(int(await(notes.getNotesBySubjectIdTask(5)).size()), 1);
    }

    void aBrokenSubjectListChangesNothing() {
        TestProfile profile;
        StudyNoteProvider notes(nullptr);
        m_server.answer(200, R"([{"id": 2, "name": "Mathematics"}])");
        await(notes.getSubjectsTask());
        // The first load has to succeed, so that there is a list for the failed one to leave
        // alone.
        QVERIFY(notes.loaded());
        m_server.answer(503, R"({"message": "busy"})");
        await(notes.getSubjectsTask());
        QCOMPARE(int(notes.subjects().size()), 1);
        // A 503 is still an answer from the server, so it does not count as being offline.
        QVERIFY(!notes.offline());
    }

    void coversByNovelId_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("cover");
        QTest::newRow("1") << qint64(1) << "images/life_changer.svg";
        QTest::newRow("2") << qint64(2) << "images/independence.svg";
        QTest::newRow("3") << qint64(3) << "images/sweet_sixteen.svg";
        QTest::newRow("4") << qint64(4) << "images/forcados.svg";
        QTest::newRow("5") << qint64(5) << "images/potter_wheel.svg";
        // Ids without a picture of their own, above the range or 0, fall back to the logo.
        QTest::newRow("6") << qint64(6) << "logo_green.svg";
        QTest::newRow("0") << qint64(0) << "logo_green.svg";
    }
    void coversByNovelId() {
        QFETCH(qint64, id);
        QFETCH(QString, cover);
        QCOMPARE(Literature::coverFor(id), cover);
        // Looks in the source tree, so a cover that is renamed or removed there fails here even
        // when the table still agrees.
        QVERIFY2(QFile::exists(QStringLiteral(STUDYQUILL_SOURCE_DIR "/app/assets/") + cover),
                 qPrintable(cover));
    }
};

// QTEST_MAIN creates a GUI application object when the test is linked with Qt Gui or Widgets,
// unlike the guiless variant.
QTEST_MAIN(ReadingCannedTest)
#include "test_reading_canned.moc"
