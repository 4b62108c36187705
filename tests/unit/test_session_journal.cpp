// The journal of the session being sat: what it writes and when, what a later run reads back,
// the resume offer built on it, and when it is cleared.
#include "helpers/clock.h"
#include "helpers/database/database_helper.h"
#include "helpers/secrets/env_config.h"
#include "main/my_app.h"
#include "models/putme/institution_putme.h"
#include "providers/putme/institution_putme_provider.h"
#include "providers/putme/question_putme_provider.h"
#include "providers/question_provider.h"
#include "providers/setting_provider.h"
#include "providers/waec/question_waec_provider.h"
#include "screens/session/session_journal.h"
#include "screens/session/session_resume.h"
#include "support/session_fixture.h"
#include "support/test_profile.h"

#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// Runs a session journal against a database made by a test profile: a session is begun with sample
// questions, choices, times and clock readings are written to it, and a later read must give them
// back. The resume offer is tested on top of that, since it turns a pending journal into a summary
// text, a refilled question holder and a one-time hand-over to the next screen. Row counts and a
// second connection check the tables directly, so the journal is not judged by its own answers
// alone. The tests share one fixed time, which shows up both as the stored start and in the
// summaries.
const QDateTime kStart(QDate(2026, 12, 15), QTime(10, 42, 5), Qt::UTC);

// Two subjects; the first question carries every kind of markup a stored text can have, so the
// journal's copy is shown to give each text back exactly.
QList<FetchedSet> sampleSets() {
    // Question ids count up from the last argument, so this set holds 100 to 103. An option's id
    // is its question's id times ten plus its position from one: option 1012 is the second option
    // of question 101. The tests below rely on that numbering.
    QList<Question> first = session_fixture::questionSet(3, 2019, 4, 100);
    // The replacement keeps id 100, subject 3, year 2019 and options 1001 and 1002, so it still
    // fits the set and the ids used in the tests.
    first[0] = Question::fromJson(
        QJsonObject{{"id", 100},
                    {"year", 2019},
                    {"subject", QJsonObject{{"id", 3}, {"name", "Physics"}}},
                    {"text", "A body of mass $m$ falls \\n through “h” — find \\frac{1}{2}mv^2 ✓"},
                    {"topic", "Mechanics"},
                    {"article", "Read the passage: %%Ọ̀yọ́%% @@bold@@"},
                    {"image", "fall.png"},
                    {"table", QJsonArray{QJsonArray{"h", "t"}, QJsonArray{"5", "1"}}},
                    {"options", QJsonArray{QJsonObject{{"id", 1001},
                                                       {"question_id", 100},
                                                       {"text", "mgh"},
                                                       {"is_correct", true},
                                                       {"description", "Energy is kept."}},
                                           QJsonObject{{"id", 1002},
                                                       {"question_id", 100},
                                                       {"text", "2mgh"},
                                                       {"is_correct", false},
                                                       {"description", ""}}}}});
    // Four questions in the first set and three in the second make the "of 7" in the resume
    // summaries.
    return {{"3", 2019, first}, {"5", 2020, session_fixture::questionSet(5, 2020, 3, 200)}};
}

int rows(const QString& table) {
    return session_fixture::rowCount(table);
}

// What another connection to the file sees: a write is committed the moment it returns.
Rows committed(const QString& path, const QString& sql) {
    // A new connection is opened for each call, so it shares no open transaction with the journal
    // and can't see a write that is still uncommitted.
    SqliteConnection other(path, false);
    return other.query(sql);
}

} // namespace

class SessionJournalTest : public QObject {
    Q_OBJECT

private slots:
    // The start time is given in UTC and the summaries print an hour, so the zone is fixed too;
    // otherwise 10:42 could come out as another hour on a machine set elsewhere.
    void initTestCase() {
        qputenv("TZ", "UTC");
        Clock::setSource([] { return kStart; });
    }
    void cleanupTestCase() { Clock::setSource({}); }

    // Every write lands at once, the last choice and total of a question win, and restore puts
    // the very questions back with the choices and times applied.
    void everyWriteIsKeptAndRestored() {
        // Declared before the journal and therefore destroyed after it, so the journal never
        // outlives the profile whose database it writes to.
        TestProfile profile;
        SessionJournal journal;
        const QList<FetchedSet> sets = sampleSets();
        // An arbitrary object: the journal must hand the setup back unchanged without knowing its
        // keys.
        const QJsonObject setup{{"note", "kept as given"}};
        const QString id = journal.begin(Track::utme(), "utme", setup, sets);
        QVERIFY(!id.isEmpty());
        // Full: a commit is on the disk before the call returns, so a power cut keeps it.
        QCOMPARE(DBHelper::rawQuery("PRAGMA synchronous").value(0)["synchronous"].toInt(), 2);

        // Pairs one write with the entry that must exist right after it. The calls capture the
        // journal and the id by reference, so both have to outlive the list.
        struct Write {
            std::function<bool()> call;
            // A part that is null in the table turns into empty text, so "3/100/1002/" means no
            // time stored yet. A missing choice is different: it is stored as 0, as in
            // "5/201/0/7".
            QString check; // an entry as "subject/question/option/seconds" seen by another reader
        };
        // The first four writes hit the same entry and alternate between its two values, to show
        // that neither wipes the other: choosing 1001 keeps the 12 seconds, and the later 31
        // replaces 12 rather than adding to it.
        const QList<Write> writes = {
            {[&] { return journal.recordChoice(id, 3, 100, 1002); }, "3/100/1002/"},
            {[&] { return journal.recordTime(id, 3, 100, 12); }, "3/100/1002/12"},
            {[&] { return journal.recordChoice(id, 3, 100, 1001); }, "3/100/1001/12"},
            {[&] { return journal.recordTime(id, 3, 100, 31); }, "3/100/1001/31"},
            {[&] { return journal.recordTime(id, 5, 201, 7); }, "5/201/0/7"},
            {[&] { return journal.recordChoice(id, 5, 202, 2023); }, "5/202/2023/"},
        };
        for (const Write& write : writes) {
            QVERIFY(write.call());
            QStringList seen;
            for (const Row& row : committed(profile.databasePath(),
                                            "SELECT subject_id, question_id, option_id, seconds "
                                            "FROM session_journal_entries"))
                seen << QStringLiteral("%1/%2/%3/%4")
                            .arg(row["subject_id"].toString(), row["question_id"].toString(),
                                 row["option_id"].toString(), row["seconds"].toString());
            // The match is on the whole text of an entry, so a leftover time would fail the check
            // that expects none.
            QVERIFY2(seen.contains(write.check), qPrintable(seen.join(" ")));
        }
        QVERIFY(journal.recordClock(id, 61234));
        QCOMPARE(committed(profile.databasePath(), "SELECT clock_used_ms FROM session_journals")
                     .value(0)["clock_used_ms"]
                     .toLongLong(),
                 61234);
        // Six writes leave three entries, one for each question touched: 100, 201 and 202.
        QCOMPARE(rows("session_journal_entries"), 3);

        const auto pending = journal.pending();
        QVERIFY(pending);
        QCOMPARE(pending->sessionId, id);
        // Compares addresses: the stored track has to resolve to the shared Track object, not to
        // an equal copy.
        QCOMPARE(pending->track, &Track::utme());
        QCOMPARE(pending->mode, QString("utme"));
        QCOMPARE(pending->setup, setup);
        QCOMPARE(pending->clockUsedMs, 61234);
        QCOMPARE(pending->startedAt, kStart);
        QCOMPARE(pending->entries.size(), 3);

        QuestionProvider holder(nullptr);
        QVERIFY(SessionJournal::restore(*pending, holder));
        // The expected result is built by hand from the original sets and the final values only:
        // option 1001 with 31 seconds, 7 seconds without an answer, and option 2023 without a
        // time.
        QList<FetchedSet> expected = sets;
        expected[0].questions[0].setSelectedOption(expected[0].questions[0].options().at(0));
        expected[0].questions[0].setTime(31);
        expected[1].questions[1].setTime(7); // timed, never answered
        expected[1].questions[2].setSelectedOption(expected[1].questions[2].options().at(2));
        QCOMPARE(holder.fetchedQuestions().size(), 2);
        for (int s = 0; s < 2; ++s) {
            QCOMPARE(holder.fetchedQuestions()[s].subjectId, expected[s].subjectId);
            QCOMPARE(holder.fetchedQuestions()[s].year, expected[s].year);
            QCOMPARE(holder.fetchedQuestions()[s].questions, expected[s].questions);
        }
        // A UTME session must be refused by a holder of another track, and the refusal must leave
        // that holder empty rather than half filled.
        QuestionWAECProvider otherTrack(nullptr);
        QVERIFY(!SessionJournal::restore(*pending, otherTrack));
        QVERIFY(otherTrack.fetchedQuestions().isEmpty());

        QVERIFY(journal.clear(id));
        QVERIFY(!journal.pending());
        QCOMPARE(rows("session_journals"), 0);
        QCOMPARE(rows("session_journal_entries"), 0);
        // A late write of a cleared session goes nowhere and says so.
        QVERIFY(!journal.recordChoice(id, 3, 101, 1011));
        QVERIFY(!journal.recordTime(id, 3, 101, 4));
        QVERIFY(!journal.recordClock(id, 70000));
        // Counted again because a refused write must not leave an entry behind that belongs to no
        // journal.
        QCOMPARE(rows("session_journal_entries"), 0);
    }

    // The session screen's writes go to the journal's own thread in the order they were made; a
    // read of the journal sees all of them, and a write for a session that is gone adds nothing.
    void postedWritesArriveInOrder() {
        TestProfile profile;
        SessionJournal journal;
        const QString id = journal.begin(Track::utme(), "utme", {}, sampleSets());
        QVERIFY(!id.isEmpty());
        // Each round overwrites the same question and clock, so only the last one may survive: i =
        // 49 gives option 1049, 49 seconds and 49000 ms. Writes applied out of order could leave a
        // smaller number. Option 1049 does not exist in the question, which the journal accepts
        // here.
        for (int i = 0; i < 50; ++i) {
            journal.postChoice(id, 3, 100, 1000 + i);
            journal.postTime(id, 3, 100, i);
            journal.postClock(id, 1000 * i);
        }
        journal.postTime(id, 5, 201, 7);
        journal.postChoice(QStringLiteral("no-such-session"), 3, 100, 1);
        // Read at once, with no wait for the other thread: pending() itself has to take in
        // everything posted before it.
        const auto pending = journal.pending();
        QVERIFY(pending);
        QCOMPARE(pending->clockUsedMs, qint64(49000));
        QCOMPARE(pending->entries.size(), 2);
        QCOMPARE(pending->entries[0].optionId, 1049);
        QCOMPARE(pending->entries[0].seconds, 49);
        QCOMPARE(pending->entries[1].seconds, 7);
        QVERIFY(journal.clear(id));
        journal.postTime(id, 3, 100, 60);
        // This read comes before the row count on purpose. It takes in the write posted just
        // above, so the count can't pass merely because that write is still queued.
        QVERIFY(!journal.pending());
        QCOMPARE(rows("session_journal_entries"), 0);
    }

    // The stored copy of the questions is scrambled like the bank: no question text in the file.
    void questionTextsAreNotInTheFileInTheClear() {
        TestProfile profile;
        QVERIFY(!SessionJournal().begin(Track::utme(), "practice", {}, sampleSets()).isEmpty());
        // Closed before the raw read, because SQLite in write-ahead mode can keep committed pages
        // in a side file while a connection is open.
        DBHelper::close();
        QFile file(profile.databasePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // One phrase comes from a question's text and the other from an option's description. Both
        // are plain ASCII, so a UTF-8 copy in the file would contain these very bytes.
        QVERIFY(!bytes.contains("falls"));
        QVERIFY(!bytes.contains("Energy is kept."));
    }

    void startingASessionAbandonsTheEarlierOne() {
        TestProfile profile;
        SessionJournal journal;
        const QString first = journal.begin(Track::utme(), "practice", {}, sampleSets());
        QVERIFY(journal.recordChoice(first, 3, 100, 1001));
        // The second session is on another track, which shows that there is one journal in all and
        // not one per track. The first session's choice goes with it.
        const QString second = journal.begin(Track::waec(), "objective", {}, sampleSets());
        QVERIFY(second != first);
        const auto pending = journal.pending();
        QVERIFY(pending);
        QCOMPARE(pending->sessionId, second);
        QVERIFY(pending->entries.isEmpty());
        QCOMPARE(rows("session_journals"), 1);
        QCOMPARE(rows("session_journal_entries"), 0);
    }

    // A journal this run cannot read is not offered (and is not mistaken for an empty session).
    void unreadableJournalIsNotOffered_data() {
        // Either the word "key", which swaps the question key, or an SQL statement run on the
        // stored row.
        QTest::addColumn<QString>("damage");
        QTest::newRow("other question key") << "key";
        QTest::newRow("unknown track") << "UPDATE session_journals SET track = 'gce'";
        QTest::newRow("questions cut short")
            << "UPDATE session_journals SET questions = substr(questions, 1, 40)";
    }
    void unreadableJournalIsNotOffered() {
        QFETCH(QString, damage);
        TestProfile profile;
        // The journal is written intact first and damaged afterwards, so the failure lies in
        // reading it.
        QVERIFY(!SessionJournal().begin(Track::utme(), "practice", {}, sampleSets()).isEmpty());
        if (damage == "key")
            EnvConfig::loadFromText("QUESTION_KEY=another-key");
        else
            DBHelper::rawQuery(damage);
        // Started after the damage is done, so it captures only what the reading logs.
        LogCapture log;
        QVERIFY(!SessionJournal().pending());
        QCOMPARE(log.count("SessionJournal - pending"), 1);
        QVERIFY(!SessionResume().available());
    }

    // The offer names the session; resume() refills the track's holder and settings and hands
    // the session (its id and clock) to the screen that opens next, once.
    void resumeOfferPerTrack_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("route");
        // The only row that shows time left. Of the two hours, 61001 ms are used, leaving 7138999
        // ms; a started second counts as whole, so 7139 seconds are shown as 01:58:59.
        QTest::newRow("utme test")
            << "utme"
            << "utme"
            << "Your UTME computer-based test of Tue 15 Dec 2026 at 10:42 was not submitted: 2 "
               "of 7 questions answered, 01:58:59 left."
            << "/question";
        QTest::newRow("utme practice")
            << "utme"
            << "practice"
            << "Your UTME practice session of Tue 15 Dec 2026 at 10:42 was not submitted: 2 of 7 "
               "questions answered."
            << "/question";
        QTest::newRow("waec theory") << "waec"
                                     << "theory"
                                     << "Your WAEC theory session of Tue 15 Dec 2026 at 10:42 was "
                                        "not submitted: 2 of 7 questions answered."
                                     << "/waec/question";
        QTest::newRow("putme") << "putme"
                               << "practice"
                               << "Your Post-UTME practice session of Tue 15 Dec 2026 at 10:42 "
                                  "was not submitted: 2 of 7 questions answered."
                               << "/putme-question";
    }
    void resumeOfferPerTrack() {
        QFETCH(QString, track);
        QFETCH(QString, mode);
        QFETCH(QString, summary);
        QFETCH(QString, route);
        TestProfile profile;
        MyApp app(0);
        const Track& sat = *Track::byName(track);
        const InstitutionPUTME unilag = InstitutionPUTME::fromJson(QJsonObject{
            {"id", 12}, {"name", "University of Lagos"}, {"short_name", "UNILAG"}, {"type", 1}});
        // The institution must be chosen before captureSetup() runs, since the post-UTME case
        // expects the setup to bring it back after the selection is dropped.
        app.holder<InstitutionPUTMEProvider>()->setInstitution({unilag}, unilag.name());
        SessionJournal journal;
        const QString id = journal.begin(sat, mode, SessionResume::captureSetup(sat), sampleSets());
        QVERIFY(journal.recordChoice(id, 3, 101, 1012));
        QVERIFY(journal.recordChoice(id, 5, 200, 2001));
        QVERIFY(journal.recordClock(id, 61 * 1000 + 1));
        // A fresh run: nothing chosen yet.
        app.holder<InstitutionPUTMEProvider>()->unSetSelectedInstitution();

        SessionResume offer;
        QVERIFY(offer.available());
        QCOMPARE(offer.summary(), summary);
        QCOMPARE(offer.resume(), route);
        QVERIFY(!offer.available());

        // The cast gives the inner choice a common base type; pointers to two different providers
        // would not convert to each other.
        QuestionSetHolder* holder =
            track == "waec" ? app.holder<QuestionWAECProvider>()
            : track == "putme"
                ? static_cast<QuestionSetHolder*>(app.holder<QuestionPUTMEProvider>())
                : app.holder<QuestionProvider>();
        QCOMPARE(holder->fetchedQuestions().size(), 2);
        QCOMPARE(holder->fetchedQuestions()[0].questions[1].selectedOption()->id(), 1012);
        QCOMPARE(holder->fetchedQuestions()[1].questions[0].selectedOption()->id(), 2001);
        if (track == "utme")
            QCOMPARE(app.holder<SettingProvider>()->sessionMode(), mode);
        if (track == "waec")
            QCOMPARE(app.holder<QuestionWAECProvider>()->questionMode(), mode == "theory");
        if (track == "putme")
            QCOMPARE(app.holder<InstitutionPUTMEProvider>()->selectedInstitution(), unilag);

        // The other tracks ask first: they must get nothing, and their asking must not use up the
        // session that the right track takes next.
        for (const char* other : {"utme", "waec", "putme"}) {
            if (other != track)
                QVERIFY(!SessionJournal::takeResumed(*Track::byName(other)));
        }
        const auto resumed = SessionJournal::takeResumed(sat);
        QVERIFY(resumed);
        QCOMPARE(resumed->sessionId, id);
        QCOMPARE(resumed->clockUsedMs, 61001);
        QVERIFY(!SessionJournal::takeResumed(sat));
        // The journal stays until the session is submitted or abandoned.
        QVERIFY(journal.pending());
    }

    // A post-UTME session whose institution is unknown could not be submitted: not resumed.
    void postUtmeWithoutInstitutionIsNotResumed() {
        TestProfile profile;
        MyApp app(0);
        // The empty setup names no institution. The offer still appears, but resume() returns an
        // empty route, stays available and leaves both the holder and the hand-over untouched.
        QVERIFY(!SessionJournal().begin(Track::putme(), "practice", {}, sampleSets()).isEmpty());
        SessionResume offer;
        QVERIFY(offer.available());
        QCOMPARE(offer.resume(), QString());
        QVERIFY(offer.available());
        QVERIFY(app.holder<QuestionPUTMEProvider>()->fetchedQuestions().isEmpty());
        QVERIFY(!SessionJournal::takeResumed(Track::putme()));
    }

    void discardClearsTheJournal() {
        TestProfile profile;
        MyApp app(0);
        SessionJournal journal;
        const QString id = journal.begin(Track::utme(), "utme", {}, sampleSets());
        QVERIFY(journal.recordChoice(id, 3, 100, 1001));
        SessionResume offer;
        // The spy is attached after the offer is built, so the single signal counted comes from
        // discard().
        QSignalSpy changed(&offer, &SessionResume::changed);
        offer.discard();
        QVERIFY(!offer.available());
        QCOMPARE(changed.size(), 1);
        QVERIFY(!journal.pending());
        QCOMPARE(rows("session_journal_entries"), 0);
        QVERIFY(app.holder<QuestionProvider>()->fetchedQuestions().isEmpty());
    }
};

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(SessionJournalTest)
#include "test_session_journal.moc"
