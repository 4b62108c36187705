// Starts the real program (host + data/app.so) offscreen and checks the first start, a second
// start, and every start-up failure: one clear line on the error stream, a non-zero exit code and
// no file overwritten.
#include "helpers/database/database_helper.h"
#include "support/test_profile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each test builds a Profile, a temporary directory with a documents folder and a configuration
// file, prepares or damages it, and calls start(). That runs the host binary with options to take
// a screenshot and exit, waits for it, and returns exit code and output as a Run. The tests then
// examine the error lines, the screenshot and the database file the program left behind. Database
// contents are read in this process only after the program has ended. The failure cases share one
// test body driven by a table of set-ups and the texts expected in the error line.
struct Run {
    // Stays -1 when the program did not finish in time and becomes -2 when it crashed, so a value
    // above zero can only be an exit code the program returned.
    int exitCode = -1;
    // The error stream without blank lines and Qt's offscreen notes, which allows a test to demand
    // exactly one line; `errors` keeps the unfiltered text.
    QStringList errorLines;
    QString errors;
    QString output;
};

// The directory is deleted with the object, so the paths it hands out are good only while the
// Profile lives.
class Profile {
public:
    // Starts from a working configuration, so a start fails only for what a test changes
    // afterwards.
    Profile() {
        QDir(m_dir.path()).mkpath("docs");
        writeEnv("QUESTION_KEY=integration-key\n");
    }
    QString docs() const { return m_dir.filePath("docs"); }
    QString database() const { return QDir(docs()).filePath("stq_database_one"); }
    QString envFile() const { return m_dir.filePath(".env"); }
    QString screenshot() const { return m_dir.filePath("first.png"); }
    void writeEnv(const QByteArray& content) const { writeFile(envFile(), content); }
    // Replaces any earlier content. The file is closed when the local QFile goes out of scope, so
    // the bytes are written out before the caller hashes the file or starts the program.
    static void writeFile(const QString& path, const QByteArray& content) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // Runs the program once and blocks until it ends. Without a documents path the profile's own
    // folder is used; calling it again on the same Profile is a second start on the same data.
    Run start(const QString& documents = {}, const QString& systemTheme = "light",
              const QStringList& moreEnvironment = {}) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Each entry is split at its first equals sign, so "LD_DEBUG=files" sets LD_DEBUG to
        // "files" and "A=b=c" would set A to "b=c". These go in first, so the fixed settings below
        // win over an entry of the same name.
        for (const QString& entry : moreEnvironment)
            env.insert(entry.section('=', 0, 0), entry.section('=', 1));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("STUDYQUILL_ENV_FILE", envFile());
        env.insert("STUDYQUILL_DOCUMENTS_DIR", documents.isEmpty() ? docs() : documents);
        env.insert("STUDYQUILL_SYSTEM_THEME", systemTheme);
        // Debug messages and Qt platform messages would otherwise reach the error stream and upset
        // the count of error lines.
        env.insert("QT_LOGGING_RULES", "studyquill.debug=false;qt.qpa.*=false");
        process.setProcessEnvironment(env);
        process.start(STUDYQUILL_HOST_BINARY,
                      {"--screenshot", screenshot(), "--exit-after-screenshot"});
        Run run;
        // This is also false when the binary could not be started, so both cases return the
        // untouched Run with exit code -1.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        // After a crash QProcess's exit code means nothing, hence the separate marker.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        run.errors = QString::fromLocal8Bit(process.readAllStandardError());
        for (const QString& line : run.errors.split('\n')) {
            // Offscreen rendering notes from Qt itself are not the program's output.
            if (!line.trimmed().isEmpty() && !line.contains("This plugin does not support"))
                run.errorLines << line;
        }
        run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
        return run;
    }

private:
    QTemporaryDir m_dir;
};

// Points the database helper at the given file for this one query and resets the path before
// returning, so the setting does not carry over into later steps.
Rows readRows(const QString& path, const QString& sql) {
    DBHelper::setDatabasePath(path);
    Rows rows = DBHelper::rawQuery(sql);
    DBHelper::setDatabasePath({});
    return rows;
}

// Builds a database with arbitrary statements, without the program's own schema code. The
// connection is local, so it goes out of scope before the caller hashes the file.
void sqliteFile(const QString& path, const QStringList& statements) {
    SqliteConnection db(path, true);
    for (const QString& statement : statements)
        db.execute(statement);
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void firstAndSecondStart() {
        Profile profile;
        const Run first = profile.start({}, "dark");
        QVERIFY2(first.exitCode == 0, qPrintable(first.errorLines.join('\n')));
        QVERIFY(first.output.contains(profile.screenshot()));
        const QImage frame(profile.screenshot());
        // An image that is missing or unreadable loads as a null QImage of size 0 by 0, so the
        // size check also proves that a frame was written.
        QCOMPARE(frame.size(), QSize(1280, 720));

        const Rows settings = readRows(profile.database(), "SELECT * FROM settings");
        // The count is checked first because the lines below index row 0.
        QCOMPARE(settings.size(), 1);
        // The value 1 belongs to the dark system theme given to the first start. The second start
        // reports a light one, and the stored row must still equal this one.
        QCOMPARE(settings[0]["theme"].toInt(), 1);
        QCOMPARE(settings[0]["type"].toString(), "utme");
        const Rows configs = readRows(profile.database(), "SELECT * FROM configs");
        QCOMPARE(configs.size(), 1);
        QCOMPARE(configs[0]["config"].toString(), R"({"force_update":"1"})");

        // A second start, now with a light system, changes neither row.
        const Run second = profile.start({}, "light");
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(readRows(profile.database(), "SELECT * FROM settings"), settings);
        QCOMPARE(readRows(profile.database(), "SELECT * FROM configs"), configs);
    }

    // What only later screens need stays out of the start: the dynamic loader's own account of
    // the files it maps up to the first frame and exit.
    void laterScreensLibrariesStayUnloaded() {
        Profile profile;
        // With this variable the glibc loader writes its file messages to the error stream, so the
        // test searches the raw text and makes no demand on the number of lines.
        const Run run = profile.start({}, "light", {"LD_DEBUG=files"});
        QCOMPARE(run.exitCode, 0);
        // The account is there: the application itself is in it.
        QVERIFY2(run.errors.contains("/app.so"), qPrintable(run.errors.left(2000)));
        // A leading slash ties a name to the start of a file name, while "libgst" and "libpulse"
        // are prefixes that match whole families of libraries.
        for (const char* library : {"/audio.so", "libQt6Multimedia.so", "libgst", "libpulse"})
            QVERIFY2(!run.errors.contains(QLatin1String(library)), library);
    }

    void failuresEndStartUp_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing configuration") << "no-env"
                                               << ".env"
                                               << "is missing";
        QTest::newRow("empty configuration") << "empty-env"
                                             << ".env"
                                             << "is empty";
        QTest::newRow("no QUESTION_KEY") << "no-key"
                                         << ".env"
                                         << "QUESTION_KEY";
        QTest::newRow("empty QUESTION_KEY") << "empty-key"
                                            << ".env"
                                            << "QUESTION_KEY";
        QTest::newRow("configuration too large") << "huge-env"
                                                 << ".env"
                                                 << "too large";
        QTest::newRow("another program's SQLite file") << "foreign-db"
                                                       << "stq_database_one"
                                                       << "not a Studyquill database";
        QTest::newRow("database of a newer version") << "newer-db"
                                                     << "stq_database_one"
                                                     << "newer version";
        QTest::newRow("database that is not a database") << "not-db"
                                                         << "stq_database_one"
                                                         << "file is not a database";
        QTest::newRow("corrupt database") << "corrupt-db"
                                          << "stq_database_one"
                                          << "";
        QTest::newRow("folder that cannot be written") << "proc"
                                                       << "/proc/stq_database_one"
                                                       << "";
    }
    void failuresEndStartUp() {
        QFETCH(QString, setup);
        QFETCH(QString, named);
        QFETCH(QString, cause);
        Profile profile;
        QString documents;
        // An unknown set-up word would leave the profile valid and the start would succeed,
        // failing the test. The oversized file begins with a valid key followed by 200000 lines of
        // 17 bytes, 3,400,000 bytes in all, so size is its only defect. The corrupt database has
        // the genuine 16-byte SQLite header and 8176 filler bytes, 8192 together, so unlike the
        // plain text file it is recognisable as SQLite by its opening bytes.
        if (setup == "no-env")
            QFile::remove(profile.envFile());
        else if (setup == "empty-env")
            profile.writeEnv("");
        else if (setup == "no-key")
            profile.writeEnv("OTHER_KEY=1\n");
        else if (setup == "empty-key")
            profile.writeEnv("QUESTION_KEY=\n");
        else if (setup == "huge-env")
            profile.writeEnv("QUESTION_KEY=integration-key\n" +
                             QByteArray("# a comment line\n").repeated(200000));
        else if (setup == "foreign-db")
            sqliteFile(profile.database(), {"CREATE TABLE notes (body TEXT)"});
        else if (setup == "newer-db")
            sqliteFile(profile.database(),
                       {"CREATE TABLE tokens (id INTEGER)", "PRAGMA user_version = 2"});
        else if (setup == "not-db")
            Profile::writeFile(profile.database(), QByteArray("my revision notes\n").repeated(400));
        else if (setup == "corrupt-db")
            Profile::writeFile(profile.database(),
                               QByteArray("SQLite format 3\0", 16) + QByteArray(8176, '\x5a'));
        else if (setup == "proc")
            documents = "/proc";
        // Taken after the set-up and before the start, so it describes the damaged file exactly as
        // the program finds it.
        const QByteArray before = fileHash(profile.database());

        const Run run = profile.start(documents);

        // Zero would be a successful start, and the negative markers for a timeout or a crash are
        // refused as well: the program has to end by its own decision.
        QVERIFY2(run.exitCode > 0, qPrintable(QString::number(run.exitCode)));
        // Must hold before first() is called below, which needs a non-empty list.
        QVERIFY2(run.errorLines.size() == 1, qPrintable(run.errorLines.join("\n")));
        const QString line = run.errorLines.first();
        QVERIFY2(line.startsWith("studyquill: "), qPrintable(line));
        QVERIFY2(line.contains(named), qPrintable(line));
        QVERIFY2(line.contains(cause), qPrintable(line));
        // No picture means that the program stopped before it reached its first frame.
        QVERIFY(!QFile::exists(profile.screenshot()));
        if (!before.isEmpty())
            QCOMPARE(fileHash(profile.database()), before);
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "test_startup.moc"
