// `cmake --install` of the build tree into a fresh folder: the program's layout, the desktop
// entry, the .env it creates once and keeps, and the installed program started from elsewhere.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one finished child process left behind. exitCode stays -1 when the process did not start or
// did not finish in time, and becomes -2 when it crashed, so a check against 0 or 1 fails in both
// cases.
struct Result {
    int exitCode = -1;
    QString output;
    QString error;
};

Result run(const QString& program, const QStringList& arguments, const QString& workingDir = {},
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // An empty workingDir leaves the child in the test's own current folder, as for the install
    // runs.
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(program, arguments);
    Result result;
    // waitForFinished returns false on a program that cannot be started as well as after 120
    // seconds, so both end in the default Result with exitCode -1 and no text.
    if (!process.waitForFinished(120000)) {
        process.kill();
        // The second wait lets the killed process end before the QProcess object is destroyed.
        process.waitForFinished();
        return result;
    }
    // QProcess::exitCode() means something only after a normal exit, hence the separate -2 for a
    // crash.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.error = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

Result install(const QString& prefix) {
    // The prefix goes to CMake as one argument with no shell between, so spaces and percent signs
    // in it arrive unchanged.
    return run(STUDYQUILL_CMAKE_COMMAND, {"--install", STUDYQUILL_BUILD_DIR, "--prefix", prefix});
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, which fails the content checks on the desktop
    // entry and the key.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The installed program, signed out and offscreen, in folders of its own; its .env is the
// installed one.
Result startInstalled(const QString& prefix, const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed from the inherited environment, so that a value set on the developer's machine does
    // not reach the program.
    env.remove("STUDYQUILL_ENV_FILE");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("STUDYQUILL_DOCUMENTS_DIR", home.path());
    // A loopback address, so the program's requests to its service stay on this machine.
    env.insert("STUDYQUILL_SERVICE_HOST", "127.0.0.1:9");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", "studyquill.debug=false;qt.qpa.*=false");
    // The working directory is home and not the prefix, so files looked up relative to the current
    // folder would not be found.
    return run(QDir(prefix).filePath("studyquill"),
               {"--screenshot", home.filePath("first.png"), "--exit-after-screenshot"}, home.path(),
               env);
}

// Matches a file that begins with the key line: 48 lowercase hex digits, the length of 24 bytes,
// then a newline. A comment line above the key would already fail it.
const QRegularExpression kEnvLine("^QUESTION_KEY=[0-9a-f]{48}\n$");

} // namespace

// Each slot installs into temporary folders of its own, so the tests share no state and can run
// singly or in any order.
class InstallTest : public QObject {
    Q_OBJECT

private slots:
    void installsARunnableProgram() {
        QTemporaryDir root;
        // A folder name that the desktop entry must quote and escape.
        const QString prefix = root.filePath("my apps/Study%quill");
        const Result installed = install(prefix);
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.error));

        const QDir dir(prefix);
        QVERIFY(QFileInfo(dir.filePath("studyquill")).isExecutable());
        QVERIFY(QFileInfo::exists(dir.filePath("data/app.so")));
        // The sound library the program loads for its first sound.
        QLibrary audio(dir.filePath("data/audio.so"));
        // resolve() loads the library and then looks up the symbol, so a library that fails to
        // load and a missing function are both caught here.
        QVERIFY2(audio.resolve("studyquill_audio_player"), qPrintable(audio.errorString()));
        // QFileInfo::size() is 0 for a missing file, so one comparison covers both a missing and
        // an empty asset.
        for (const char* asset :
             {"data/assets/google_fonts/Poppins/OFL.txt",
              "data/assets/google_fonts/Poppins/Poppins_400Regular.ttf",
              "data/assets/mathjax/MathJax-LICENSE.txt", "data/assets/logo_green.svg",
              "share/icons/hicolor/scalable/apps/studyquill.svg"})
            QVERIFY2(QFileInfo(dir.filePath(asset)).size() > 0, asset);

        const QString entry = readFile(dir.filePath("share/applications/studyquill.desktop"));
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        // The space makes the quotes necessary, and a percent sign starts a field code in an Exec
        // line, so Study%quill has to appear as Study%%quill. The newlines at both ends make the
        // match cover the whole line.
        QVERIFY2(entry.contains("\nExec=\"" + root.path() + "/my apps/Study%%quill/studyquill\"\n"),
                 qPrintable(entry));
        QVERIFY(entry.contains("\nIcon=studyquill\n"));
        QVERIFY(entry.contains("\nType=Application\n"));

        // Started from another folder, it finds its library, assets and .env.
        QTemporaryDir home;
        const Result started = startInstalled(prefix, home);
        QVERIFY2(started.exitCode == 0, qPrintable(started.error));
        // An image that is missing or cannot be read has size 0 x 0, so this also proves that the
        // screenshot was written.
        QCOMPARE(QImage(home.filePath("first.png")).size(), QSize(1280, 720));
    }

    void envCreatedOnceWithARandomKeyAndKept() {
        QTemporaryDir root;
        // Two prefixes from one build tree: equal keys would mean that the key was made at build
        // time and not at install.
        const QString first = root.filePath("first");
        const QString second = root.filePath("second");
        QCOMPARE(install(first).exitCode, 0);
        QCOMPARE(install(second).exitCode, 0);
        const QString envPath = QDir(first).filePath("data/assets/.env");
        const QByteArray key = readFile(envPath);
        QVERIFY2(kEnvLine.match(QString::fromLatin1(key)).hasMatch(), key.constData());
        // In QFile::Permissions the mask 0x0077 covers the group and other bits, so the key file
        // must grant nothing beyond its owner. Owner read and write, 0x6600, gives 0 here.
        QCOMPARE(QFile::permissions(envPath) & 0x0077, QFile::Permissions());
        QVERIFY(readFile(QDir(second).filePath("data/assets/.env")) != key);

        // Installing again keeps the key; so does an install over a .env written by hand.
        QCOMPARE(install(first).exitCode, 0);
        QCOMPARE(readFile(envPath), key);
        QFile custom(envPath);
        QVERIFY(custom.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // This text does not fit kEnvLine, so the later install has to keep the file whatever it
        // holds.
        custom.write("# shared with the school's other computers\nQUESTION_KEY=our-own-key\n");
        // Closing flushes the text to disk before the next install looks at the file.
        custom.close();
        QCOMPARE(install(first).exitCode, 0);
        QCOMPARE(
            readFile(envPath),
            QByteArray("# shared with the school's other computers\nQUESTION_KEY=our-own-key\n"));
    }

    void withoutEnvTheProgramSaysWhatIsMissingAndHow() {
        QTemporaryDir root;
        const QString prefix = root.filePath("app");
        QCOMPARE(install(prefix).exitCode, 0);
        const QString envPath = QDir(prefix).filePath("data/assets/.env");
        // remove() fails when there is no file, so this also shows that the install had created
        // the .env.
        QVERIFY(QFile::remove(envPath));

        QTemporaryDir home;
        const Result started = startInstalled(prefix, home);
        // Exactly 1 is a normal exit with an error; a crash would give -2 and a hang -1.
        QCOMPARE(started.exitCode, 1);
        QVERIFY2(started.error.contains(envPath + " is missing"), qPrintable(started.error));
        QVERIFY2(started.error.contains("QUESTION_KEY="), qPrintable(started.error));
        QVERIFY2(started.error.contains("cmake --install"), qPrintable(started.error));
        // The home folder is new, so a picture in it could come only from this run.
        QVERIFY(!QFile::exists(home.filePath("first.png")));
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "test_install.moc"
