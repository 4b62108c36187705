// The device description's Windows figures, and the framework error handler against the real
// service: a QML error or a failure escaping a detached task, or a link the browser cannot open,
// sends one report while somebody is signed in, and none while nobody is.
#include "main/constants.h"
#include "main/detached_task.h"
#include "main/device_info.h"
#include "main/error_reporter.h"
#include "providers/user_provider.h"
#include "screens/global_components/links.h"
#include "services/api/user_api.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/test_profile.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Provokes failures and checks which reports reach the service's log. The service runs for the
// whole class and its log keeps growing, so each slot notes the number of reports first, causes
// the failure, waits until no report is in flight and compares the difference. Slots that expect a
// report first sign a fresh account in under their own test profile. The device description is
// tested apart from this, with an INI file in place of the registry key.
const QString kPassword = QStringLiteral("reports-are-welcome");

// A QML object whose completion handler calls a function that does not exist.
void raiseQmlError(QQmlEngine& engine) {
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject {\n    Component.onCompleted: missingFunction()\n}\n",
                      QUrl("qrc:/broken/Broken.qml"));
    // Creating the object runs the completion handler. The unknown function is a runtime error,
    // not a compile error, so the object still exists and the failure reaches the engine's
    // warnings only.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
}

// The co_return is never reached but makes this function a coroutine. The exception is then kept
// in the task and surfaces where the task is handled; in a plain function it would be thrown at
// the call, before startDetached ran.
QCoro::Task<> failingTask() {
    throw std::runtime_error("broken on purpose");
    co_return;
}

} // namespace

class ErrorReportsTest : public QObject {
    Q_OBJECT
    ReferenceService m_service;
    // Raised before each registration, so every account of the run gets its own e-mail and
    // username on the shared service.
    int m_accounts = 0;

    // Reads the log anew on each call, one JSON object per line, so a result is a snapshot and
    // must be fetched again after waiting.
    QList<QJsonObject> reports() const { return m_service.jsonLines("logs.jsonl"); }

    // Signs a new account in through the state holder; its service id.
    qint64 signIn() {
        const QString email = QStringLiteral("reporter_%1@example.com").arg(++m_accounts);
        User form;
        form.setName("Error Reporter");
        form.setUsername(QStringLiteral("reporter_%1").arg(m_accounts));
        form.setEmail(email);
        form.setPassword(kPassword);
        if (!await(UserApi::registerUser(form)))
            qFatal("registration refused");
        // The state holder is destroyed when this function returns, so the later reports depend on
        // the sign-in it stored, not on the object. An empty text from loginTask means success.
        // The failures here use qFatal because QVERIFY cannot leave a function that returns a
        // value.
        UserProvider users(nullptr);
        if (!await(users.loginTask(email, kPassword)).isEmpty())
            qFatal("sign-in refused");
        return users.user()->id().value();
    }

    static void waitForReports() {
        // A count of 0 also holds before any report has started, so the failure must already have
        // reached the reporter when this is called.
        QTRY_COMPARE_WITH_TIMEOUT(ErrorReporter::instance()->reportsInFlight(), 0, 60000);
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
        await(setDeviceInfo());
    }

    // The Windows figures of the description come from the registry key's values: the major
    // version number and the display version (or the older ReleaseId), never Qt's product
    // version twice.
    void windowsVersionFromTheRegistry_data() {
        // DisplayVersion wins over ReleaseId when both exist: the first row gives 23H2, not 2009.
        // With no values, the 11 from the starting facts stays as the major version and the part
        // after the dash is empty, not a second 11.
        QTest::addColumn<QString>("values"); // the key's values, "name=value" lines
        QTest::addColumn<QString>("versions");
        QTest::newRow("Windows 11") << "CurrentMajorVersionNumber=10\nDisplayVersion=23H2\n"
                                       "ReleaseId=2009"
                                    << "System Version: 10 - 23H2";
        QTest::newRow("older Windows 10") << "CurrentMajorVersionNumber=10\nReleaseId=1909"
                                          << "System Version: 10 - 1909";
        QTest::newRow("nothing known") << ""
                                       << "System Version: 11 - ";
    }
    void windowsVersionFromTheRegistry() {
        QFETCH(QString, values);
        QFETCH(QString, versions);
        QTemporaryDir dir;
        const QString path = dir.filePath("CurrentVersion.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(values.toUtf8());
        // Closing writes the buffered text out before QSettings reads the file. Keys outside any
        // section are found by their bare names, as values directly under a registry key are.
        file.close();
        DeviceFacts facts{"DESK-7", "ada", "Windows 11 Home", "11", "11"};
        facts.readWindowsVersion(QSettings(path, QSettings::IniFormat));
        QCOMPARE(describeDevice(facts),
                 "Machine: DESK-7 - ada, Model: Windows 11 Home, " + versions);
    }

    void qmlErrorWhileSignedInSendsOneReport() {
        TestProfile profile;
        const qint64 userId = signIn();
        QQmlEngine engine;
        ErrorReporter::install(&engine);
        const qsizetype before = reports().size();

        raiseQmlError(engine);
        waitForReports();

        QCOMPARE(reports().size(), before + 1);
        QJsonObject report = reports().last();
        // take removes the field as it reads it. Together with the two removals below, which drop
        // values that differ per report, this leaves the fields for the exact key comparison.
        QCOMPARE(report.take("user_id").toInteger(), userId);
        report.remove("id");
        report.remove("created_at");
        // QJsonObject returns its keys sorted, so the expected list is alphabetical. An added or
        // missing field fails here.
        QCOMPARE(report.keys(),
                 QStringList({"context", "device_details", "device_os", "exception", "stack"}));
        QCOMPARE(report["device_os"].toString(), "Windows, " + Constants::appVersion());
        QCOMPARE(report["device_details"].toString(), deviceDescription());
        QVERIFY2(report["exception"].toString().contains("missingFunction"),
                 qPrintable(report["exception"].toString()));
        // The handler is on the third line of the QML text given to setData, under the URL given
        // there.
        QCOMPARE(report["stack"].toString(), "qrc:/broken/Broken.qml:3");
    }

    void nobodySignedInSendsNothing() {
        TestProfile profile;
        LogCapture log;
        QQmlEngine engine;
        ErrorReporter::install(&engine);
        const qsizetype before = reports().size();

        // Two failures by two routes, the QML engine and a detached task, with no sign-in in this
        // profile.
        raiseQmlError(engine);
        startDetached(failingTask(), QStringLiteral("Test - signed out"));
        waitForReports();

        QCOMPARE(reports().size(), before);
        // An unchanged log alone could mean that the failures were never noticed. Two
        // dropped-report messages show that both reached the reporter.
        QCOMPARE(log.count("the error report is dropped"), 2);
    }

    void failureEscapingADetachedTaskIsReported() {
        TestProfile profile;
        signIn();
        const qsizetype before = reports().size();

        startDetached(failingTask(), QStringLiteral("Test - detached"));
        waitForReports();

        QCOMPARE(reports().size(), before + 1);
        const QJsonObject report = reports().last();
        QCOMPARE(report["exception"].toString(), "broken on purpose");
        // The text handed to startDetached becomes the report's context.
        QCOMPARE(report["context"].toString(), "Test - detached");
        // The key must be present with a null value; a missing key would read as undefined, for
        // which isNull is false.
        QVERIFY(report["stack"].isNull());
    }

    // Links the browser cannot open are reported; the registration's privacy link names the
    // address it could not open.
    void linkTheBrowserCannotOpenIsReported_data() {
        QTest::addColumn<bool>("namingAddress");
        QTest::addColumn<QString>("exception");
        QTest::newRow("support chat") << false << "Could not launch url";
        QTest::newRow("privacy policy")
            << true << "Could not launch " + Links::site("/privacy").toString();
    }
    void linkTheBrowserCannotOpenIsReported() {
        QFETCH(bool, namingAddress);
        QFETCH(QString, exception);
        TestProfile profile;
        signIn();
        // Makes the profile's launcher refuse every link, while still recording the attempts.
        profile.platform().urlLauncher->opens = false;
        const qsizetype before = reports().size();

        if (namingAddress)
            Links::openNamingAddress(Links::site("/privacy"));
        else
            QVERIFY(!await(Links::launch(Links::supportChat(QString()))));
        // openNamingAddress is not awaited, so the launch may still be pending here. Waiting for
        // the recorded attempt first keeps waitForReports from finding a count of 0 too early.
        QTRY_COMPARE(profile.platform().urlLauncher->launched.size(), 1);
        waitForReports();

        QCOMPARE(reports().size(), before + 1);
        QCOMPARE(reports().last()["exception"].toString(), exception);
        QCOMPARE(reports().last()["context"].toString(), "Links - launch");
    }
};

QTEST_GUILESS_MAIN(ErrorReportsTest)
#include "test_error_reports.moc"
