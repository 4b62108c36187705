// A session survives the program being killed: another process sits a computer-based test of
// two subjects loaded from the reference service (so nothing of them is in the local bank),
// answers through the journal and is killed with SIGKILL; this process, with the service gone,
// is then offered the session back with every choice, every time and the clock it had used.
#include "helpers/database/database_helper.h"
#include "main/my_app.h"
#include "models/user.h"
#include "providers/question_provider.h"
#include "providers/setting_provider.h"
#include "screens/session/session_journal.h"
#include "screens/session/session_resume.h"
#include "services/api/question_api.h"
#include "services/api/subject_api.h"
#include "services/network/service_client.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/session_fixture.h"
#include "support/test_profile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

namespace {

// The test fetches two question sets itself, starts a child on the same profile directory, and
// reads the child's standard output as "ready", "answered" and "clock" lines. After three clock
// lines it kills the child, stops the service and resumes the session in this process. The child's
// lines are the expected values for choices, times and clock, and the sets fetched beforehand are
// the expected values for all other question fields. The order carries the proof: stopping the
// service before the resume leaves it unable to supply the questions again.
const QString kQuestionKey = QStringLiteral("journal-kill-key");

// One reported answer. Option 0 stands for a question left without a choice, and a lookup that
// finds no report gives the same two zeros.
struct Answered {
    qint64 option = 0;
    int seconds = 0;
};

} // namespace

class SessionJournalKillTest : public QObject {
    Q_OBJECT

private slots:
    // Named as the program is, like the child: both find the same key of this machine.
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("studyquill"));
        QCoreApplication::setOrganizationName(QStringLiteral("Studyquill"));
    }

    void killedSessionIsOfferedBackWithEverything() {
        TestProfile profile(kQuestionKey);
        ReferenceService service;
        QVERIFY2(service.start(), qPrintable(service.error()));
        const ServiceReply reply = await(
            ServiceClient::post("/api/login", HeaderSet::AnonymousJson, {},
                                QJsonDocument(QJsonObject{{"email", "ada.obi@example.com"},
                                                          {"password", "practise-daily-1"}})));
        const QString token =
            ServiceClient::expect(reply, 200, "login").toObject().value("token").toString();
        QVERIFY(await(User::addAuthToken(token)) > 0);
        const QList<Subject> subjects = await(SubjectApi::getByQuestionType("utme", token));
        // A flat list of subject id and year in turn, in the form the child takes as arguments;
        // two subjects therefore make four entries.
        QStringList papers;
        QHash<QString, QList<Question>> served;
        for (const Subject& subject : subjects) {
            const QList<int> years = subject.years();
            // Subjects without years must be passed over before the next step, because max_element
            // on an empty range returns the end iterator, which may not be dereferenced.
            if (years.isEmpty() || papers.size() == 4)
                continue;
            const int year = *std::max_element(years.begin(), years.end());
            served.insert(QString::number(subject.id()),
                          await(QuestionApi::getQuestionsBySubjectAndYear(
                              Track::utme(), subject.id(), year, token)));
            papers << QString::number(subject.id()) << QString::number(year);
        }
        QCOMPARE(papers.size(), 4);
        // This process lets go of the profile's database before the child starts to work in the
        // same directory.
        DBHelper::close();

        QFile env(QDir(profile.dir()).filePath("journal.env"));
        QVERIFY(env.open(QIODevice::WriteOnly));
        // The child reads its key from this file, so it has to be the key this process uses, or
        // the two could not read each other's sealed data.
        env.write(("QUESTION_KEY=" + kQuestionKey + "\n").toUtf8());
        env.close();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("STUDYQUILL_DOCUMENTS_DIR", profile.dir());
        environment.insert("STUDYQUILL_ENV_FILE", env.fileName());
        environment.insert("XDG_DATA_HOME", qEnvironmentVariable("XDG_DATA_HOME"));
        child.setProcessEnvironment(environment);
        // Error output goes straight to this process's error stream, which keeps standard output
        // free for the report lines parsed below.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(STUDYQUILL_JOURNAL_CHILD), QStringList{"session"} + papers);
        QVERIFY(child.waitForStarted());

        // What the child reported before it was killed.
        QHash<QPair<QString, qint64>, Answered> answered;
        // Counts report lines, not distinct questions, so a question reported twice would push it
        // above the total checked later.
        int questions = 0;
        qint64 lastClock = -1;
        int clockSaves = 0;
        // Holds bytes between reads, since one read can end in the middle of a line.
        QByteArray pending;
        while (clockSaves < 3) {
            // The minute is allowed for each wait, not for the whole run. A failure here returns
            // from the test, and the QProcess destructor then kills the child.
            QVERIFY2(child.waitForReadyRead(60000), "the child stopped reporting");
            pending += child.readAllStandardOutput();
            qsizetype end;
            // One read can also bring several lines. From "clock 900\nclo" the loop takes "clock
            // 900" and leaves "clo" for the next read to complete.
            while ((end = pending.indexOf('\n')) >= 0) {
                const QStringList words = QString::fromUtf8(pending.left(end)).split(' ');
                pending.remove(0, end + 1);
                if (words[0] == "answered") {
                    ++questions;
                    // The words after "answered" are subject id, question id, option id and
                    // seconds. The subject stays text because the fetched sets are keyed that way
                    // too.
                    answered.insert({words[1], words[2].toLongLong()},
                                    {words[3].toLongLong(), words[4].toInt()});
                } else if (words[0] == "clock") {
                    lastClock = words[1].toLongLong();
                    ++clockSaves;
                } else {
                    QVERIFY2(words[0] == "ready", qPrintable(words.join(' ')));
                }
            }
        }
        child.kill(); // SIGKILL: no handler, no clean-up, nothing flushed by the program
        QVERIFY(child.waitForFinished());
        // A crash exit shows that the signal ended the child; a child that had finished by itself
        // would report a normal exit.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        service.stop();

        int total = 0;
        for (const QList<Question>& set : std::as_const(served))
            total += int(set.size());
        // All the questions of both sets must have been reported before the third clock line,
        // otherwise the comparison below would lack expected values.
        QCOMPARE(questions, total);
        // The sets were the service's for this session only: the journal alone brings them back.
        QCOMPARE(session_fixture::rowCount("utme_questions"), 0);

        MyApp app(0);
        SessionResume offer;
        QVERIFY(offer.available());
        int chosen = 0;
        // Questions reported with option 0 are left out, as the summary counts choices made and
        // not questions visited.
        for (const Answered& answer : std::as_const(answered))
            chosen += answer.option != 0 ? 1 : 0;
        QVERIFY2(offer.summary().contains(QStringLiteral("UTME computer-based test")) &&
                     offer.summary().contains(
                         QStringLiteral(": %1 of %2 questions answered, ").arg(chosen).arg(total)),
                 qPrintable(offer.summary()));
        QCOMPARE(offer.resume(), QString("/question"));
        QCOMPARE(app.holder<SettingProvider>()->sessionMode(), QString("utme"));

        const QList<FetchedSet>& sets = app.holder<QuestionProvider>()->fetchedQuestions();
        QCOMPARE(sets.size(), 2);
        for (const FetchedSet& set : sets) {
            QCOMPARE(set.questions.size(), served.value(set.subjectId).size());
            for (int i = 0; i < set.questions.size(); ++i) {
                Question question = set.questions[i];
                const Answered answer = answered.value({set.subjectId, question.id()});
                // An empty optional differs from one holding 0, so each question must come back
                // with a recorded time, even if that time is zero seconds.
                QCOMPARE(question.time(), std::optional<int>(answer.seconds));
                QCOMPARE(question.selectedOption() ? question.selectedOption()->id() : 0,
                         answer.option);
                // Everything else exactly as the service served it.
                question.setTime(std::nullopt);
                question.setSelectedOption(std::nullopt);
                // Comparing at the same index also requires the questions to return in the order
                // they were served.
                QCOMPARE(question, served.value(set.subjectId).at(i));
            }
        }
        const auto resumed = SessionJournal::takeResumed(Track::utme());
        QVERIFY(resumed);
        // The clock is only bounded from below, because the child may have saved a later value
        // between the last line read here and the kill. Requiring a positive value stops a clock
        // that never moved from passing.
        QVERIFY2(resumed->clockUsedMs >= lastClock && lastClock > 0,
                 qPrintable(QStringLiteral("%1 < %2").arg(resumed->clockUsedMs).arg(lastClock)));
    }
};

QTEST_GUILESS_MAIN(SessionJournalKillTest)
#include "test_session_journal_kill.moc"
