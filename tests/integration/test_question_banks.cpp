// The question banks against the real service and the real database file: a set travels from
// the service into the local store (texts scrambled on disk) and back into records for a
// session; partly stored sets are never served; offline subject lists come from the local bank;
// the start-up subject sync; post-UTME institutions and faculties.
#include "helpers/database/database_helper.h"
#include "helpers/secrets/stored_text.h"
#include "helpers/utils_helper.h"
#include "models/putme/institution_putme.h"
#include "models/user.h"
#include "providers/putme/faculty_putme_provider.h"
#include "providers/putme/institution_putme_provider.h"
#include "providers/putme/question_putme_provider.h"
#include "providers/subject_provider.h"
#include "providers/waec/question_waec_provider.h"
#include "services/api/putme/putme_api.h"
#include "services/api/question_api.h"
#include "services/api/subject_api.h"
#include "services/network/service_client.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/test_profile.h"

#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <sqlite3.h>

namespace {

// Handed to each TestProfile and used again in verifyScrambledOnDisk to undo the scrambling; the
// two uses must agree or the texts will not match.
const QString kQuestionKey = QStringLiteral("bank-test-key");

// One paper of the seed: which track, faculty group (post-UTME), subject and year.
struct Paper {
    // One of "utme", "waec" or "putme". It is both the name given to Track::byName and the prefix
    // of the table names, as in "utme_questions".
    QString track;
    bool theory = false;
    // Read only for post-UTME papers; the other tracks leave it at 0.
    qint64 group = 0;
    qint64 subject = 0;
    int year = 0;
};

// Picks the service call that fits the paper and hands back its task for the caller to await.
// Nothing is stored here.
QCoro::Task<QList<Question>> served(Paper paper, QString token) {
    // Theory comes before the track because a theory paper also has the track "waec" and would
    // otherwise fetch the objective questions.
    if (paper.theory)
        return QuestionApi::getTheoryQuestionsBySubjectAndYear(paper.subject, paper.year, token);
    if (paper.track == "putme")
        return QuestionPUTMEApi::getQuestionsBySubjectAndYearAndFacultyGroupId(
            paper.group, paper.subject, paper.year, token);
    // The result of byName is dereferenced unchecked, so the track must be a known name.
    return QuestionApi::getQuestionsBySubjectAndYear(*Track::byName(paper.track), paper.subject,
                                                     paper.year, token);
}

// Stores a set as the application does: a download for UTME and WAEC, the review loader's
// question-by-question update for post-UTME.
void store(const Paper& paper, const QList<Question>& questions) {
    // A failed QVERIFY below returns from store() alone: the failure is recorded, but the calling
    // test runs on.
    const Track& track = *Track::byName(paper.track);
    if (paper.theory) {
        QVERIFY(Question::insertAllTheoryQuestions(questions));
    } else if (paper.track == "putme") {
        // Options are gathered across the whole set and inserted in one call, after the questions
        // they belong to have their rows.
        QList<Option> options;
        for (const Question& question : questions) {
            QVERIFY(Question::insert(track, question) > 0);
            options << question.options();
        }
        QVERIFY(Option::insertAll(track, options));
    } else {
        QVERIFY(Question::insertAllQuestionAndOptions(track, questions));
    }
}

QString questionTable(const Paper& paper) {
    // Theory questions have one table of their own, so the name cannot be built from the track: a
    // WAEC theory paper gives "waec_theory_questions", an objective one "waec_questions".
    return paper.theory ? QStringLiteral("waec_theory_questions") : paper.track + "_questions";
}

// A session's load through the track's holder: the count and the sets it kept.
std::pair<int, QList<FetchedSet>> loadSession(const Paper& paper) {
    // A new holder is made for each load, so no set from an earlier load is in it. It is destroyed
    // on return, which is why the sets are handed back as a copy.
    if (paper.track == "putme") {
        QuestionPUTMEProvider holder(nullptr);
        const int count = await(holder.getQuestionsBySubjectAndYearAndFacultyGroupIdTask(
            paper.group, paper.subject, paper.year));
        return {count, holder.fetchedQuestions()};
    }
    if (paper.track == "waec") {
        QuestionWAECProvider holder(nullptr);
        // WAEC is the one track here whose loader takes the theory flag.
        const int count =
            await(holder.getQuestionsBySubjectAndYearTask(paper.subject, paper.year, paper.theory));
        return {count, holder.fetchedQuestions()};
    }
    // Whatever is neither post-UTME nor WAEC is loaded as UTME.
    QuestionProvider holder(nullptr);
    const int count = await(holder.getQuestionsBySubjectAndYearTask(paper.subject, paper.year));
    return {count, holder.fetchedQuestions()};
}

// Reads one text column straight from the file, past the application's code.
QString rawText(const QString& path, const QString& sql, qint64 sid) {
    // A second, read-only connection straight through SQLite, so the value comes back as it is
    // stored, with no unscrambling on the way.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    // SQLite counts bound parameters from 1 but result columns from 0, hence the 1 here and the 0
    // in the read below.
    sqlite3_bind_int64(stmt, 1, sid);
    QString text;
    // The text belongs to the statement and must be copied into the QString before finalize. With
    // no row the result stays null, which then fails the hex pattern in verifyScrambledOnDisk.
    if (sqlite3_step(stmt) == SQLITE_ROW)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // open statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
}

// Checks a stored text in three ways: it looks like hex, it turns back into the plain text under
// the test key, and the plain text cannot be found in the database file.
void verifyScrambledOnDisk(const QString& path, const QString& stored, const QString& plain) {
    // Whole bytes and at least one of them: "3f0a" fits, while "3f0" and an empty string do not.
    static const QRegularExpression hex(QStringLiteral("^([0-9a-f]{2})+$"));
    QVERIFY2(hex.match(stored).hasMatch(), qPrintable(stored.left(80)));
    QCOMPARE(UtilsHelper::xorEncryptDecrypt(stored, kQuestionKey, false), plain);
    // A long text appears nowhere in the file (a short one, "8", would by chance).
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (plain.size() >= 12)
        QVERIFY2(!file.readAll().contains(plain.toUtf8()), qPrintable(plain));
}

// Turns subjects into lines that can be compared whatever order they came in. A subject Physics
// with the years 2022 and 2020 becomes "Physics:2020,2022".
QStringList subjectsWithYears(const QList<Subject>& subjects) {
    QStringList lines;
    for (const Subject& subject : subjects) {
        // A copy, because the years are sorted in place and the subject is const.
        QList<int> years = subject.years();
        std::sort(years.begin(), years.end());
        QStringList yearTexts;
        for (int year : years)
            yearTexts << QString::number(year);
        lines << subject.name() + ":" + yearTexts.join(",");
    }
    lines.sort();
    return lines;
}

// The seed's papers change as content is written, so the tests sit whatever the service serves:
// for each subject its years, newest first. The subject with the most years comes first.
QList<Subject> byYearCount(QList<Subject> subjects) {
    // Equal year counts are settled by the lower id, so that the choice of papers is the same on
    // each run. Ids 4 and 2 with three years each and id 7 with five come out as 7, 2, 4.
    std::stable_sort(subjects.begin(), subjects.end(), [](const Subject& a, const Subject& b) {
        return a.years().size() != b.years().size() ? a.years().size() > b.years().size()
                                                    : a.id() < b.id();
    });
    return subjects;
}

// Builds an objective paper, with theory false, for the subject's latest year. The subject must
// have at least one year, since the result of max_element is dereferenced.
Paper newestPaper(const QString& track, qint64 group, const Subject& subject) {
    // Held in a local list so that begin() and end() belong to the same container.
    const QList<int> years = subject.years();
    return Paper{track, false, group, subject.id(), *std::max_element(years.begin(), years.end())};
}

} // namespace

// QFETCH and addColumn need Paper as a meta type. The macro specialises a Qt template and so has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Paper)

class QuestionBanksTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;
    // Set once in initTestCase, then used both for direct service calls and to sign in each new
    // profile.
    QString m_token;
    // Subjects with papers, the subject with the most years first.
    QList<Subject> m_utme;
    QList<Subject> m_waec;
    QList<Subject> m_putme; // of m_putmeGroup
    // The group that filled m_putme, from 1 to 5 once initTestCase has passed.
    qint64 m_putmeGroup = 0;
    // Its subject stays 0 until a paper with theory questions is found, and initTestCase uses that
    // as the sign of failure.
    Paper m_theory;

    // A fresh profile signed in as the first seed account.
    void signIn() { QVERIFY(await(User::addAuthToken(m_token)) > 0); }

    // Called from a _data function, which Qt Test runs after initTestCase, so the subject lists
    // are already filled when first() is taken.
    void addPapers() const {
        QTest::addColumn<Paper>("paper");
        QTest::newRow("utme") << newestPaper("utme", 0, m_utme.first());
        QTest::newRow("waec") << newestPaper("waec", 0, m_waec.first());
        QTest::newRow("putme") << newestPaper("putme", m_putmeGroup, m_putme.first());
    }

private slots:
    // Starts the service, logs in and picks the papers for the other tests, in that order because
    // each step needs the one before. When a check in initTestCase fails, Qt Test runs none of the
    // test functions.
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
        const ServiceReply reply = await(
            ServiceClient::post("/api/login", HeaderSet::AnonymousJson, {},
                                QJsonDocument(QJsonObject{{"email", "ada.obi@example.com"},
                                                          {"password", "practise-daily-1"}})));
        m_token = ServiceClient::expect(reply, 200, "login").toObject().value("token").toString();
        QVERIFY(!m_token.isEmpty());

        m_utme = byYearCount(await(SubjectApi::getByQuestionType("utme", m_token)));
        m_waec = byYearCount(await(SubjectApi::getByQuestionType("waec", m_token)));
        // Stops at the first group that has subjects. The group is copied inside the body because
        // the counter moves on before the condition is tested: if group 2 is the first with
        // subjects, the loop ends with group at 3 and m_putmeGroup at 2.
        for (qint64 group = 1; group <= 5 && m_putme.isEmpty(); ++group) {
            m_putme = byYearCount(await(SubjectApi::getByFacultyGroupId(group, m_token)));
            m_putmeGroup = group;
        }
        // Two UTME subjects are needed because the offline list test takes the first and the last
        // as different subjects.
        QVERIFY(m_utme.size() >= 2 && !m_waec.isEmpty() && !m_putme.isEmpty());
        // Asks for the theory questions of each WAEC subject's newest year and keeps the first
        // paper that has some.
        for (const Subject& subject : m_waec) {
            const Paper paper{"waec", true, 0, subject.id(), newestPaper("waec", 0, subject).year};
            if (!await(served(paper, m_token)).isEmpty()) {
                m_theory = paper;
                break;
            }
        }
        QVERIFY2(m_theory.subject != 0, "no WAEC paper with theory questions");
    }

    // The theory paper joins only this test; the partly stored test works by deleting options from
    // an objective paper.
    void serviceToStoreToRecord_data() {
        addPapers();
        QTest::newRow("waec theory") << m_theory;
    }
    void serviceToStoreToRecord() {
        QFETCH(Paper, paper);
        // Made anew for each row, so that a set stored for one paper is not there for the next.
        TestProfile profile(kQuestionKey);
        signIn();
        const QList<Question> fromService = await(served(paper, m_token));
        // An empty reply would let the comparisons below pass without comparing anything.
        QVERIFY(fromService.size() >= 2);
        store(paper, fromService);

        // On disk the texts are hexadecimal only.
        const Question& first = fromService.first();
        verifyScrambledOnDisk(profile.databasePath(),
                              rawText(profile.databasePath(),
                                      "SELECT text FROM " + questionTable(paper) + " WHERE sid = ?",
                                      first.id()),
                              first.text());
        // The options part is left out for theory papers, which store() saves without any options.
        if (!paper.theory) {
            // Both text and description of this option are checked, and each must hold at least
            // one hex pair, so the right option has to come with a description.
            const Option right = *std::find_if(first.options().begin(), first.options().end(),
                                               [](const Option& o) { return o.isCorrect(); });
            // The column name is put in for %1 because SQL cannot bind one; the id is bound to the
            // question mark by rawText.
            const QString optionSql = "SELECT %1 FROM " + paper.track + "_options WHERE sid = ?";
            verifyScrambledOnDisk(
                profile.databasePath(),
                rawText(profile.databasePath(), optionSql.arg("text"), right.id()), right.text());
            verifyScrambledOnDisk(
                profile.databasePath(),
                rawText(profile.databasePath(), optionSql.arg("description"), right.id()),
                right.description());
        }

        // Offline the session is served from the store, in plain text, options by service id.
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        // The connection was switched off after storing, so a full count here can come only from
        // the local store.
        const auto [count, sets] = loadSession(paper);
        QCOMPARE(count, fromService.size());
        // One paper was asked for, so exactly one set is kept.
        QCOMPARE(sets.size(), 1);
        // The set holds the subject id as text, unlike Paper, hence the conversion.
        QCOMPARE(sets.first().subjectId, QString::number(paper.subject));
        QCOMPARE(sets.first().year, paper.year);
        const QList<Question>& local = sets.first().questions;
        for (qsizetype i = 0; i < local.size(); ++i) {
            // Compared by position, so the store must also keep the order in which the service
            // sent the questions.
            const Question& expected = fromService[i];
            QCOMPARE(local[i].id(), expected.id());
            QCOMPARE(local[i].text(), expected.text());
            QCOMPARE(local[i].qTable(), expected.qTable());
            QCOMPARE(local[i].image(), expected.image());
            QCOMPARE(local[i].answer(), expected.answer());
            QCOMPARE(local[i].subject().id(), paper.subject);
            QCOMPARE(local[i].options().size(), expected.options().size());
            // Options are paired by id and not by position, since the store may return them in
            // another order than the service.
            for (const Option& option : local[i].options()) {
                QCOMPARE(option.questionId(), expected.id());
                const auto match =
                    std::find_if(expected.options().begin(), expected.options().end(),
                                 [&option](const Option& o) { return o.id() == option.id(); });
                QVERIFY(match != expected.options().end());
                QCOMPARE(option.text(), match->text());
                QCOMPARE(option.isCorrect(), match->isCorrect());
                QCOMPARE(option.description(),
                         match->description().isNull() ? QString("") : match->description());
            }
        }
    }

    // One stored question without options spoils its whole set: online the service's set is
    // used instead, offline there is nothing to sit.
    void partlyStoredSetIsNeverServed_data() {
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<bool>("online");
        // Takes the last subject of each list, the one with the fewest years. Three tracks, each
        // online and offline, make six rows.
        for (const Paper& paper :
             {newestPaper("utme", 0, m_utme.last()), newestPaper("waec", 0, m_waec.last()),
              newestPaper("putme", m_putmeGroup, m_putme.last())}) {
            QTest::addRow("%s online", qPrintable(paper.track)) << paper << true;
            QTest::addRow("%s offline", qPrintable(paper.track)) << paper << false;
        }
    }
    void partlyStoredSetIsNeverServed() {
        QFETCH(Paper, paper);
        QFETCH(bool, online);
        TestProfile profile(kQuestionKey);
        signIn();
        // Needs at least two questions: the second loses its options and the first gets the marker
        // text.
        const QList<Question> fromService = await(served(paper, m_token));
        store(paper, fromService);
        const QString options = paper.track + "_options";
        // Only the options go and the question row stays, so the number of stored questions still
        // looks complete. A result above 0 proves that there were options to delete.
        QVERIFY(DBHelper::remove(options, "question_id = ?", {fromService[1].id()}) > 0);
        // Marks the local copy so the source of a served set shows.
        DBHelper::update(questionTable(paper), {{"text", StoredText::scramble("Stale local copy")}},
                         "sid = ?", {fromService[0].id()});
        // Switched off only now, because the set had to be fetched and stored first.
        if (!online)
            profile.platform().connectivity->status = platform::ConnectivityStatus::None;

        const auto [count, sets] = loadSession(paper);
        if (!online) {
            // Offline the loader reports 0 and keeps no set at all, not a set with the remaining
            // questions in it.
            QCOMPARE(count, 0);
            QVERIFY(sets.isEmpty());
            return;
        }
        QCOMPARE(count, fromService.size());
        // The local copy of this question says "Stale local copy", so the service's text shows
        // where the set came from.
        QCOMPARE(sets.first().questions.first().text(), fromService.first().text());
        // Includes the question whose options were deleted locally; it has its four again because
        // the whole set was replaced.
        for (const Question& question : sets.first().questions)
            QCOMPARE(question.options().size(), 4);
    }

    void offlineSubjectsComeFromTheLocalBank_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("expected");
        // UTME: every year of the subject with the most years, and the newest of another one.
        const Subject& most = m_utme.first();
        const Subject& other = m_utme.last();
        // Sorted as numbers on a copy, in the way subjectsWithYears does it, so that the expected
        // line is built alike.
        QList<int> mostYears = most.years();
        std::sort(mostYears.begin(), mostYears.end());
        QStringList yearTexts;
        for (int year : mostYears)
            yearTexts << QString::number(year);
        // One year of this subject is stored, so any further years the service knows for it must
        // not show up offline.
        const Paper otherPaper = newestPaper("utme", 0, other);
        QStringList utme{most.name() + ":" + yearTexts.join(","),
                         other.name() + ":" + QString::number(otherPaper.year)};
        // subjectsWithYears sorts its lines, so the expected ones have to be sorted too.
        utme.sort();
        const Paper waec = newestPaper("waec", 0, m_waec.first());
        const Paper putme = newestPaper("putme", m_putmeGroup, m_putme.first());
        QTest::newRow("utme") << "utme" << true << utme;
        QTest::newRow("waec") << "waec" << true
                              << QStringList{m_waec.first().name() + ":" +
                                             QString::number(waec.year)};
        QTest::newRow("putme, any group")
            << "putme" << true
            << QStringList{m_putme.first().name() + ":" + QString::number(putme.year)};
        // The subject rows are stored here as well, only without questions, so a subject nobody
        // can practise offline must not be listed.
        QTest::newRow("utme, empty bank") << "utme" << false << QStringList{};
    }
    void offlineSubjectsComeFromTheLocalBank() {
        QFETCH(QString, track);
        QFETCH(bool, stored);
        QFETCH(QStringList, expected);
        TestProfile profile(kQuestionKey);
        signIn();
        // Runs for each row, stored bank or not, before any paper is added.
        QVERIFY(Subject::insertAll(await(SubjectApi::getAll(m_token))));
        if (stored) {
            // Papers of three tracks are stored whichever track the row asks for, so the UTME row
            // also shows that WAEC and post-UTME subjects stay out of its list.
            QList<Paper> papers{newestPaper("utme", 0, m_utme.last()),
                                newestPaper("waec", 0, m_waec.first()),
                                newestPaper("putme", m_putmeGroup, m_putme.first())};
            // Adds each year of the subject with the most years, as the expected UTME line lists
            // them.
            for (int year : m_utme.first().years())
                papers << Paper{"utme", false, 0, m_utme.first().id(), year};
            for (const Paper& paper : papers)
                store(paper, await(served(paper, m_token)));
        }
        // From here on the lists can be built only from what was stored above.
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        // For post-UTME the call below asks for a group other than the stored one: m_putmeGroup %
        // 5 + 1 turns 1 into 2 and 5 into 1, so it stays within 1 to 5.
        SubjectProvider subjects(nullptr);
        // Stored post-UTME subjects are listed for any group.
        const auto list = track == "putme"
                              ? await(subjects.getByFacultyGroupIdTask(m_putmeGroup % 5 + 1))
                              : await(subjects.getByQuestionTypeTask(track));
        // An empty bank has to give an empty list, which is not the same as no value.
        QVERIFY(list.has_value());
        QCOMPARE(subjectsWithYears(*list), expected);
        // The provider must also keep the list that it returned.
        QCOMPARE(subjectsWithYears(subjects.subjects()), expected);
    }

    // Below 15 stored subjects the service's list fills the gaps; from 15 on nothing is asked.
    void startUpSubjectSync_data() {
        QTest::addColumn<int>("storedBefore");
        QTest::addColumn<int>("storedAfter");
        // 14 rows growing to 22 means that eight subjects were added from the service; one more
        // stored subject, and the table stays at 15.
        QTest::newRow("14 stored") << 14 << 22;
        QTest::newRow("15 stored") << 15 << 15;
    }
    void startUpSubjectSync() {
        QFETCH(int, storedBefore);
        QFETCH(int, storedAfter);
        TestProfile profile(kQuestionKey);
        signIn();
        // The ids run from 1 and the names are made up, so a subject overwritten by the service's
        // list would lose its "Kept" name.
        for (int sid = 1; sid <= storedBefore; ++sid)
            DBHelper::insert("subjects", {{"sid", sid}, {"name", QString("Kept %1").arg(sid)}});
        SubjectProvider subjects(nullptr);
        await(subjects.getAll());
        // Read from the table and not from the provider, because the stored rows are what the sync
        // has to get right.
        const QList<Subject> after = Subject::getAll();
        QCOMPARE(after.size(), storedAfter);
        QCOMPARE(after.first().name(), "Kept 1"); // stored subjects are never changed
        // Checked only where rows were added: the last one then has to be the service's.
        if (storedAfter > storedBefore)
            QCOMPARE(after.last().name(), "French");
    }

    void institutionTypeTextIsReadAsNumber() {
        TestProfile profile(kQuestionKey);
        signIn();
        InstitutionPUTMEProvider online(nullptr);
        // The online call also fills the institutions table, which the query below and the offline
        // part depend on.
        const QList<InstitutionPUTME> fetched = await(online.getAllTask());
        QCOMPARE(fetched.size(), 3);
        QCOMPARE(fetched[1].shortName(), "HCSU");
        QCOMPARE(fetched[1].type(), 2);
        // typeof is asked because toInt() alone proves nothing: it would read a stored text "2" as
        // 2 as well.
        const Row row = DBHelper::rawQuery("SELECT type, typeof(type) AS kind FROM institutions "
                                           "WHERE sid = 2")
                            .first();
        QCOMPARE(row["kind"].toString(), "integer");
        QCOMPARE(row["type"].toInt(), 2);

        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        // A second provider has no list in memory, so what it returns offline comes from the
        // database.
        InstitutionPUTMEProvider offline(nullptr);
        QCOMPARE(await(offline.getAllTask()).size(), fetched.size());
        QCOMPARE(offline.institutions()[1].type(), 2);
    }

    void facultiesComeOnlyFromTheService() {
        TestProfile profile(kQuestionKey);
        signIn();
        // The same provider is used online and offline, since the last check is about the list it
        // still holds.
        FacultyPUTMEProvider faculties(nullptr);
        const QList<FacultyPUTME> list = await(faculties.getByInstitutionIdTask(1));
        QCOMPARE(list.size(), 6);
        QCOMPARE(list.first().facultyGroupId(), 1);
        QCOMPARE(list.last().facultyGroupId(), 2);
        profile.platform().connectivity->status = platform::ConnectivityStatus::None;
        // No local copy steps in here, unlike the institutions, which can still be loaded offline.
        QVERIFY(await(faculties.getByInstitutionIdTask(1)).isEmpty());
        QCOMPARE(faculties.faculties(), list); // a failed load keeps what was shown
    }

    // Pictures come from the track's own folder, by a plain name only.
    void questionPicturesAreServedByNameOnly_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("UTME svg") << "/api/static/images/question/triangle_abc.svg" << 200;
        QTest::newRow("UTME png") << "/api/static/images/question/rainfall_chart.png" << 200;
        QTest::newRow("post-UTME") << "/api/putme/static/images/question/lens.svg" << 200;
        // The same file name as in the row above, which gives 200 there and 404 here: a picture is
        // not looked up across tracks.
        QTest::newRow("another track's") << "/api/waec/static/images/question/lens.svg" << 404;
        // In this row and in those with a space and a leading dot the name itself is refused, with
        // 400 and not with the 404 of a picture that is not there.
        QTest::newRow("two dots") << "/api/static/images/question/a..b.png" << 400;
        QTest::newRow("path in the name") << "/api/static/images/question/..%2Fusers.json" << 404;
        QTest::newRow("space") << "/api/static/images/question/a%20b.png" << 400;
        QTest::newRow("hidden") << "/api/static/images/question/.env" << 400;
    }
    void questionPicturesAreServedByNameOnly() {
        QFETCH(QString, path);
        QFETCH(int, status);
        // Sent without signing in, so no profile is set up for this test.
        const ServiceReply reply = await(ServiceClient::get(path, HeaderSet::AnonymousRead));
        QCOMPARE(reply.status, status);
        // The first bytes tell an SVG or PNG from an error text sent with status 200. The \x89
        // escape ends at the P, which is not a hex digit.
        if (status == 200)
            QVERIFY(reply.body.startsWith("<svg") || reply.body.startsWith("\x89PNG"));
    }
};

// No window is needed, so a QCoreApplication is enough. The .moc include below has to stay, as the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(QuestionBanksTest)
#include "test_question_banks.moc"
