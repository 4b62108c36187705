// A small program the session tests start and then stop hard. It reports on standard output,
// one line per event, so the test knows exactly what was done before it was killed.
//
//   session_journal_child session SUBJECT YEAR SUBJECT YEAR
//       Loads the two sets as a session does (the reference service's, nothing local), opens
//       a journal for a computer-based test and answers through it: question i of a set gets
//       option i % 4 unless i % 3 == 2, and 5 * (i + 1) seconds. Prints "answered S Q O T" per
//       question, "ready" after the last one, then "clock MS" after every save of the clock
//       (every 50 ms) until it is killed.
//   session_journal_child countdown MS
//       Counts MS down with SessionClock, printing "wall MS_SINCE_EPOCH" every 100 ms and
//       "expired" at the end, then exits.
#include "helpers/secrets/env_config.h"
#include "main/my_app.h"
#include "main/platform_services.h"
#include "platform/fake_plugins.h"
#include "providers/question_provider.h"
#include "screens/session/session_clock.h"
#include "screens/session/session_journal.h"
#include "screens/session/session_resume.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <cstdio>
#include <qcoro/qcorotask.h>

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int countdown(qint64 totalMs) {
    SessionClock clock;
    QTimer wall;
    QObject::connect(&wall, &QTimer::timeout, [] {
        say(QStringLiteral("wall %1").arg(QDateTime::currentMSecsSinceEpoch()));
    });
    QObject::connect(&clock, &SessionClock::expired, [] {
        say(QStringLiteral("expired"));
        QCoreApplication::quit();
    });
    wall.start(100);
    say(QStringLiteral("wall %1").arg(QDateTime::currentMSecsSinceEpoch()));
    clock.start(totalMs);
    return QCoreApplication::exec();
}

QCoro::Task<> sitSession(QStringList args, SessionClock* clock, QTimer* saver, QString* id) {
    QuestionProvider* holder = rootHolder<QuestionProvider>();
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (co_await holder->getQuestionsBySubjectAndYearTask(args[i].toLongLong(),
                                                              args[i + 1].toInt()) == 0) {
            say(QStringLiteral("failed to load %1 %2").arg(args[i], args[i + 1]));
            QCoreApplication::exit(2);
            co_return;
        }
    }
    SessionJournal journal;
    *id = journal.begin(Track::utme(), SessionResume::kTestMode,
                        SessionResume::captureSetup(Track::utme()), holder->fetchedQuestions());
    clock->startTest();
    for (const FetchedSet& set : holder->fetchedQuestions()) {
        for (int i = 0; i < set.questions.size(); ++i) {
            const Question& question = set.questions[i];
            const int seconds = 5 * (i + 1);
            qint64 option = 0;
            if (i % 3 != 2 && !question.options().isEmpty()) {
                option = question.options().at(i % question.options().size()).id();
                if (!journal.recordChoice(*id, set.subjectId.toInt(), int(question.id()),
                                          int(option)))
                    say(QStringLiteral("choice not saved"));
            }
            if (!journal.recordTime(*id, set.subjectId.toInt(), int(question.id()), seconds))
                say(QStringLiteral("time not saved"));
            say(QStringLiteral("answered %1 %2 %3 %4")
                    .arg(set.subjectId)
                    .arg(question.id())
                    .arg(option)
                    .arg(seconds));
        }
    }
    say(QStringLiteral("ready"));
    saver->start(50);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Named as the program is, so it finds the machine's key where the program keeps it.
    QCoreApplication::setApplicationName(QStringLiteral("studyquill"));
    QCoreApplication::setOrganizationName(QStringLiteral("Studyquill"));
    const QStringList args = application.arguments().mid(1);
    if (args.value(0) == QLatin1String("countdown"))
        return countdown(args.value(1).toLongLong());
    if (args.value(0) != QLatin1String("session") || args.size() < 3)
        return 64;

    EnvConfig::load(qEnvironmentVariable("STUDYQUILL_ENV_FILE"));
    fakes::FakePlatform platform;
    PlatformServices::setRegistry(&platform.registry);
    MyApp app(0);
    SessionClock clock;
    QTimer saver;
    QString id;
    QObject::connect(&saver, &QTimer::timeout, [&] {
        const qint64 used = clock.usedMs();
        if (SessionJournal().recordClock(id, used))
            say(QStringLiteral("clock %1").arg(used));
    });
    QCoro::Task<> sitting = sitSession(args.mid(1), &clock, &saver, &id);
    return QCoreApplication::exec();
}
