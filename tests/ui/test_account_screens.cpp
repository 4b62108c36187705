// The sign-in, registration, password and settings screens on screen against the real service:
// every field rule, the registration conflicts, sign-in leaving one screen, the forced update of
// the track entry, and the account deletion that sends nothing without the password.
#include "helpers/database/database_helper.h"
#include "main/constants.h"
#include "providers/config_provider.h"
#include "providers/question_provider.h"
#include "providers/subject_provider.h"
#include "providers/user_provider.h"
#include "providers/waec/question_waec_provider.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"
#include "screens/session/session_clock.h"
#include "services/api/user_api.h"
#include "services/network/service_error.h"
#include "support/await.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

// Leaves a subject chosen and a set fetched, as a finished set-up does.
void chooseSomething(MyApp* app, QuestionSetHolder* questions) {
    // One subject and one question are enough for a later check to tell the two outcomes apart: a
    // size of 1 means the holders were left alone, an empty list means that entering a track
    // cleared them.
    const QList<Subject> subjects = {Subject(1, QStringLiteral("Mathematics"))};
    app->holder<SubjectProvider>()->setSubjectId(subjects, QStringLiteral("Mathematics"), 0);
    questions->setFetchQuestions({Question()}, 1, 2015);
}

// Gives an empty string both when the item is missing and when its text is empty. A comparison
// with "" therefore also holds on a screen without that item, so a test that needs the item to be
// there must ask find() as well.
QString textOf(const UiHarness& ui, const QString& objectName) {
    QQuickItem* item = ui.find(objectName);
    return item ? item->property("text").toString() : QString();
}

// Fields of a screen in the order they are filled, "name=value" separated by '|'.
void fill(const UiHarness& ui, const QString& fields) {
    // An empty list of fields types nothing, which is how the empty-form rows work. The name ends
    // at the first '=' and the value is all that follows it, spaces included: "email= ada.obi@ "
    // types " ada.obi@ ". A value may hold '=' but not '|'. A failed check leaves this function
    // only; the test is marked as failed while its caller goes on.
    for (const QString& pair : fields.split('|', Qt::SkipEmptyParts)) {
        const QString name = pair.section('=', 0, 0);
        QVERIFY2(ui.type(name, pair.section('=', 1)), qPrintable(name));
    }
}

// Counts the names handed out in this run. With the process id in front, as in learner_4711_1 and
// then learner_4711_2, no two tests of one run register the same user name or the e-mail built
// from it.
int serial = 0;
QString freshName() {
    return QStringLiteral("learner_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
}

} // namespace

// One service runs for the whole class, while each test builds its own UiHarness. What a test
// changes at the service is still there for the tests after it. Tests that register, lock, alter
// or delete an account therefore use freshName(), and the seed accounts (ada.obi, tunde.bello)
// keep their passwords.
class AccountScreensTest : public QObject {
    Q_OBJECT

    ReferenceService m_service;

    // Signs in through the login screen and waits until the dashboard is back.
    void signIn(UiHarness& ui, const QString& email, const QString& password) {
        // The login screen goes on top of whatever is open, and the form is sent with Return
        // instead of a click, so the keyboard path is covered too. The account and the route are
        // waited for separately, because being signed in does not yet mean that the dashboard is
        // showing.
        ui.navigator()->push("/login");
        ui.settle();
        fill(ui, "email=" + email + "|password=" + password);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(ui.app()->holder<UserProvider>()->isSignedIn(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(ui.navigator()->location(), QString("/"), 20000);
        ui.settle();
    }

private slots:
    // Qt Test runs this before the first test and runs none of them if it fails, so a service that
    // did not start is reported once, with its reason.
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.error())); }

    void fieldRules_data() {
        // The errors column is complete: a field of the screen that is not listed there must show
        // no message at all. Every row has at least one failing field, because fieldRules also
        // checks that the form stays open and sends nothing.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("errors"); // "field=message" separated by '|'
        // The address is the one under test. The password is left empty on purpose, so that the
        // form still fails and no sign-in is sent.
        QTest::newRow("login e-mail with spaces around it passes")
            << "/login"
            << "email= ada.obi@example.com |password="
            << "password=Enter password";
        QTest::newRow("login e-mail without a domain") << "/login"
                                                       << "email=ada.obi@|password=x"
                                                       << "email=Enter valid email address";
        QTest::newRow("login e-mail with a quoted name and an address literal")
            << "/login"
            << "email=\"ada obi\"@[10.0.0.1]|password="
            << "password=Enter password";
        QTest::newRow("forgot password e-mail without a domain")
            << "/forgot-password"
            << "email= ada.obi@ "
            << "email=Enter valid email address";
        // Nothing is typed, so each of the five fields has to report its own message in one
        // submission; the check does not stop at the first failure.
        QTest::newRow("registration empty form")
            << "/register"
            << ""
            << "name=Only letters are accepted for full name|username=Only letters and _ are "
               "accepted for username|email=Enter valid email address|password=Enter "
               "password|confirmPassword=Enter password";
        // "abcdefg" has 7 characters, one below the limit of 8. Both password fields hold the same
        // text, so the confirmation reports its length and not a mismatch.
        QTest::newRow("registration hyphen, space, short confirmation")
            << "/register"
            << "name=Ada-Obi|username=ada obi|email=ada@example.com|password=abcdefg|"
               "confirmPassword=abcdefg"
            << "name=Only letters are accepted for full name|username=Only letters and _ are "
               "accepted for username|password=Password must not be less than 8 "
               "characters|confirmPassword=Password must not be less than 8 characters";
        // "abcdefgh" has exactly 8 characters and passes. The confirmation "abc" is both too short
        // and different, and the mismatch is the message that wins.
        QTest::newRow("registration confirmation differs")
            << "/register"
            << "name=Ada Obi|username=ada_obi|email=ada@example.com|password=abcdefgh|"
               "confirmPassword=abc"
            << "confirmPassword=Password does not match";
        // Both password fields hold "short", so only the first one complains: on this screen an
        // equal confirmation has no length message of its own, unlike on the registration form.
        QTest::newRow("reset code of 5 digits, short password")
            << "/reset-password"
            << "code=12345|password=short|confirmPassword=short"
            << "code=Enter valid reset code|password=Password is too short";
        // The code has the right length of six but contains a letter, so length alone is not
        // enough. The confirmation differs from the password in its last letter only.
        QTest::newRow("reset code with a letter, confirmation differs")
            << "/reset-password"
            << "code=12a456|password=longenough|confirmPassword=longenougx"
            << "code=Enter valid reset code|confirmPassword=Password does not match";
        // The empty confirmation equals the empty password and so gets no message.
        QTest::newRow("update password all empty")
            << "/update-password"
            << ""
            << "current=Current password cannot be empty|password=Password is too short";
        // The current password only has to be non-empty: "old", with 3 characters, passes although
        // a new password of 5 is too short. The confirmation lacks the last letter of the new
        // password.
        QTest::newRow("update password confirmation differs")
            << "/update-password"
            << "current=old|password=newpassword|confirmPassword=newpasswor"
            << "confirmPassword=Password does not match";
    }
    void fieldRules() {
        QFETCH(QString, path);
        QFETCH(QString, fields);
        QFETCH(QString, errors);
        UiHarness ui(1280, 800);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push(path);
        ui.settle();
        // The spy starts after the screen is open, so it counts only what the submission causes. A
        // progress dialog, even one opened and closed again at once, would leave a signal here.
        QSignalSpy dialogs(ui.navigator(), &Navigator::dialogsChanged);
        fill(ui, fields);
        QVERIFY(ui.click("submitButton"));
        // Maps each failing field to its message. A field that is not in the map gives an empty
        // string from value(), which is what turns "not listed" into "must show no message".
        QMap<QString, QString> expected;
        for (const QString& pair : errors.split('|', Qt::SkipEmptyParts))
            expected.insert(pair.section('=', 0, 0), pair.section('=', 1));
        // These are the field names of all the form screens together; those that the current
        // screen lacks are skipped.
        for (const char* field :
             {"email", "password", "name", "username", "confirmPassword", "code", "current"}) {
            if (!ui.find(field))
                continue;
            QCOMPARE(textOf(ui, QString(field) + "Error"), expected.value(field));
        }
        // A failed rule stops the submission before any request.
        QVERIFY(ui.find("submitButton")->property("enabled").toBool());
        QCOMPARE(dialogs.size(), 0);
        QCOMPARE(ui.navigator()->location(), path);
        // Typing into a field clears its own message and leaves the others.
        if (expected.isEmpty())
            return;
        // QMap keeps its keys sorted, so this is the alphabetically first failing field and not
        // the first on the screen. For the empty registration form it is confirmPassword; the
        // messages of email, name, password and username must then survive the edit.
        const QString edited = expected.firstKey();
        QVERIFY(ui.type(edited, "x"));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(textOf(ui, it.key() + "Error"), it.key() == edited ? QString() : it.value());
    }

    // At 1280 x 720 the registration form is taller than the window: whatever Tab reaches,
    // Submit included, is scrolled into view.
    void tabWalksTheFields() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/register");
        ui.settle();
        QQuickItem* scroller = ui.find("formScroller");
        QVERIFY(scroller);
        // Maps the item's bounds into the scroller's coordinates and compares top and bottom with
        // the visible height. An item that is cut off at either edge counts as out of view; the
        // horizontal position is not looked at.
        const auto inView = [&](QQuickItem* item) {
            const QRectF shown = item->mapRectToItem(scroller, item->boundingRect());
            return shown.top() >= 0 && shown.bottom() <= scroller->height();
        };
        // The form opens with the keyboard already in the first field. The walk below starts from
        // there, so a different first focus would shift every step.
        QVERIFY(ui.find("name")->hasActiveFocus());
        // A password field's show toggle comes right after it.
        for (const char* next :
             {"username", "email", "password", "passwordToggle", "confirmPassword"}) {
            QTest::keyClick(ui.window(), Qt::Key_Tab);
            QVERIFY2(ui.find(next)->hasActiveFocus(), next);
            ui.settle(1);
            QVERIFY2(inView(ui.find(next)), next);
        }
        QQuickItem* submit = ui.find("submitButton");
        // Submit has to start out of view, otherwise finding it in view at the end would not show
        // that the focus scrolled the form.
        QVERIFY(!inView(submit));
        // Other controls may take the focus between the last field and Submit, so up to 6 presses
        // are allowed. The loop stops on arrival, because one more Tab would move the focus on.
        for (int press = 0; press < 6 && !submit->hasActiveFocus(); ++press)
            QTest::keyClick(ui.window(), Qt::Key_Tab);
        QVERIFY(submit->hasActiveFocus());
        ui.settle(1);
        QVERIFY(inView(submit));
    }

    void signInLeavesOneScreen() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/entry");
        ui.navigator()->push("/login");
        ui.settle();
        // The dashboard, the entry screen and the login screen.
        QCOMPARE(ui.navigator()->depth(), 3);
        QCOMPARE(textOf(ui, "submitButton"), "Login");
        ui.navigator()->go("/");
        ui.settle();
        QVERIFY(ui.find("winnerCard"));
        QVERIFY(!ui.find("supportCard")); // signed out: no support card
        // Builds the pile of screens again, and signIn() pushes /login once more on top, so the
        // sign-in has several screens to clear away and not just its own.
        ui.navigator()->push("/entry");
        ui.navigator()->push("/login");
        ui.settle();
        signIn(ui, "ada.obi@example.com", "practise-daily-1");
        QVERIFY(ui.find("supportCard"));
        QCOMPARE(ui.navigator()->depth(), 1);
        // The navigator's count and the stack on screen are checked separately: a page left behind
        // in the visual stack would not show in the navigator's depth.
        QCOMPARE(ui.find("rootStack")->property("depth").toInt(), 1);
        QCOMPARE(textOf(ui, "greetingName"), "ADA");
        ui.navigator()->pop(); // back does nothing
        QCOMPARE(ui.navigator()->depth(), 1);
    }

    void noticesAndBanner() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        signIn(ui, "ada.obi@example.com", "practise-daily-1");
        // The page built after the sign-in fetched the notices and the versions.
        ui.navigator()->push("/settings");
        ui.navigator()->go("/");
        // Notices are numbered from 0, so the third one being there means that the list has
        // arrived. Only then does the check that notice3 is missing say anything about the draft.
        QTRY_VERIFY_WITH_TIMEOUT(ui.find("notice2"), 20000);
        QTRY_VERIFY(ui.find("newUpdateButton"));
        ui.settle();
        QCOMPARE(textOf(ui, "newUpdateButton"), "Click to Download Update: 1.2.1");
        // Newest first: the addressed notice greets by first name; the draft is left out.
        QCOMPARE(textOf(ui, "notice0"), "Hey Ada, your weekly challenge points are in");
        QCOMPARE(textOf(ui, "notice1"), "Planned maintenance");
        QCOMPARE(textOf(ui, "notice2"), "New practice papers");
        QVERIFY(!ui.find("notice3"));

        // The launcher of the test profile keeps the addresses it is given in a list, so a test
        // can read what would have been opened.
        auto* browser = ui.profile().platform().urlLauncher;
        QVERIFY(ui.click("notice1"));
        QTRY_COMPARE(browser->launched.size(), 1);
        QCOMPARE(browser->launched.first().toString(),
                 "https://studyquill.example.com/status?ref=notice");
        // This notice leads to a screen of the application, so the route changes; the one before
        // it led to a web address and went to the launcher.
        QVERIFY(ui.click("notice2"));
        QCOMPARE(ui.navigator()->location(), "/download");
    }

    void wrongPasswordShowsTheServiceAnswer() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/login");
        ui.settle();
        fill(ui, "email=tunde.bello@example.com|password=not-the-password");
        QVERIFY(ui.click("submitButton"));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(ui, "submitButton"), QString("Login"), 20000);
        QTRY_COMPARE(textOf(ui, "snackBarText"), QString("Invalid email or password"));
        QCOMPARE(ui.navigator()->location(), "/login");
    }

    // One press of Login is one attempt against the service's limit of failed sign-ins (10),
    // although the screen runs the sign-in twice.
    void onePressCountsOnce() {
        User form;
        form.setName("Test Learner");
        form.setUsername(freshName());
        form.setEmail(form.username() + "@example.com");
        form.setPassword("revision-every-day");
        // A fresh account takes the failed attempts, because a locked seed account would break the
        // sign-in of the other tests that share the service.
        QVERIFY(QCoro::waitFor(UserApi::registerUser(form)));
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/login");
        ui.settle();
        fill(ui, "email=" + form.email() + "|password=not-the-password");
        // Six presses with two runs each would make 12 failures, above the limit of 10. Counted
        // once per press they make 6, and the account stays open. Fewer than six presses could not
        // tell the two apart.
        for (int press = 0; press < 6; ++press) {
            QVERIFY(ui.click("submitButton"));
            // The button must be seen busy first. Its label reads "Login" before the press as
            // well, so waiting for that alone could succeed before the attempt had begun.
            QTRY_COMPARE(textOf(ui, "submitButton"), QString("Verifying..."));
            QTRY_COMPARE_WITH_TIMEOUT(textOf(ui, "submitButton"), QString("Login"), 20000);
        }
        QVERIFY(!ui.app()->holder<UserProvider>()->isSignedIn());
        // Twelve counted failures would have locked the account by now.
        try {
            // The right password is sent straight to the service, without the screen. A refusal
            // arrives as a ServiceError, which is caught so that the test fails with the service's
            // own words.
            QVERIFY(await(UserApi::login(form.email(), form.password())).has_value());
        } catch (const ServiceError& error) {
            QFAIL(error.what());
        }
    }

    void trackEntry_data() {
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("browserOpens");
        // A first start holds the default configuration ("1") until a token lets the service's
        // ("0") replace it: the sign-in fetches it, so UTME opens the track.
        QTest::newRow("no forced update, fetched at sign-in") << false << true;
        QTest::newRow("forced update, newer version") << true << true;
        QTest::newRow("forced update, the browser cannot open") << true << false;
    }
    void trackEntry() {
        QFETCH(bool, forced);
        QFETCH(bool, browserOpens);
        ReferenceService forcing;
        // The guard makes the shared service current again however the test ends, including the
        // early return of a failed check. It is declared after the second service and so runs
        // before that one is destroyed; the tests that follow never face a service that is gone.
        const auto backToSeed = qScopeGuard([this] { m_service.makeCurrent(); });
        if (forced) {
            // The changed configuration and the certificate are both in place before the service
            // starts.
            forcing.replaceSeedFile("configs.json", R"({"force_update": "1"})");
            forcing.shareCertificateOf(m_service);
            QVERIFY2(forcing.start(), qPrintable(forcing.error()));
        }
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        auto* config = ui.app()->holder<ConfigProvider>();
        QTRY_VERIFY(config->current().has_value());
        // Before the sign-in the default already forces the update. In the forced rows the fetched
        // value is the same as the default, so only fetchedFromService() can show that the service
        // has answered; in the other row the value itself changes as well.
        QVERIFY(config->forceUpdate());
        QVERIFY(!config->fetchedFromService());
        signIn(ui, "tunde.bello@example.com", "past-questions-2");
        QTRY_VERIFY_WITH_TIMEOUT(config->fetchedFromService(), 20000);
        QCOMPARE(config->forceUpdate(), forced);
        ui.settle();

        auto* browser = ui.profile().platform().urlLauncher;
        // Emptied so that the count of 1 expected below can only come from the press of UTME.
        browser->launched.clear();
        browser->opens = browserOpens;
        auto* subjects = ui.app()->holder<SubjectProvider>();
        auto* utmeQuestions = ui.app()->holder<QuestionProvider>();
        auto* waecQuestions = ui.app()->holder<QuestionWAECProvider>();
        chooseSomething(ui.app(), utmeQuestions);
        QVERIFY(ui.click("sideUtme"));
        if (forced) {
            QTRY_COMPARE_WITH_TIMEOUT(browser->launched.size(), 1, 20000);
            const QUrl page = browser->launched.first();
            QCOMPARE(page.scheme(), "https");
            QCOMPARE(page.host(), "studyquill.example.com");
            QCOMPARE(page.path(), "/download/windows");
            QCOMPARE(ui.navigator()->location(), "/");
            // A page that did not open says so.
            QTRY_COMPARE(textOf(ui, "snackBarText"),
                         browserOpens ? QString() : QString("Could not launch url"));
            // Both still hold what chooseSomething() put there. Entering the track would have
            // emptied them, as the other branch shows.
            QCOMPARE(subjects->subjectSelection().size(), 1); // the track was not entered
            QCOMPARE(utmeQuestions->fetchedQuestions().size(), 1);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(ui.navigator()->location(), QString("/utme"), 20000);
            QCOMPARE(ui.navigator()->depth(), 1); // the side bar's UTME replaces the stack
            QVERIFY(browser->launched.isEmpty());
            // The track entered is also stored in the settings table; the press of WAEC further
            // down must replace "utme" with "waec" there.
            QCOMPARE(DBHelper::rawQuery("SELECT type FROM settings").first()["type"].toString(),
                     "utme");
            QVERIFY(subjects->subjectSelection().isEmpty());
            QVERIFY(utmeQuestions->fetchedQuestions().isEmpty());
            // Entering UTME has emptied the chosen subjects, so they are set again, this time with
            // a question in the WAEC holder. Without this the emptiness checked after the second
            // press would prove nothing.
            chooseSomething(ui.app(), waecQuestions);
            QVERIFY(ui.click("sideWaec"));
            QTRY_COMPARE(ui.navigator()->location(), QString("/waec"));
            QCOMPARE(DBHelper::rawQuery("SELECT type FROM settings").first()["type"].toString(),
                     "waec");
            QVERIFY(subjects->subjectSelection().isEmpty());
            QVERIFY(waecQuestions->fetchedQuestions().isEmpty());
        }
    }

    void registrationConflicts() {
        UiHarness ui(1280, 800);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/register");
        ui.settle();
        QStringList asked;
        // Notes the text of the progress dialog at each change while one is open, so the list
        // tells which checks were made and in what order. Closing the dialog adds nothing, because
        // no loading is open by then.
        connect(ui.navigator(), &Navigator::dialogsChanged, this, [&] {
            if (ui.navigator()->isLoadingOpen())
                asked << ui.navigator()->loadingText();
        });
        const QString name = freshName();
        // The user name belongs to a seed account and the e-mail is free. The taken name ends the
        // submission, so the list of checks holds one entry and the e-mail is never asked about.
        fill(ui, "name=New Learner|username=ada_obi|email=" + name +
                     "@example.com|password=long-password|confirmPassword=long-password");
        QVERIFY(ui.click("submitButton"));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(ui, "usernameError"),
                                  QString("Please pick a different username"), 20000);
        QTRY_VERIFY(ui.find("submitButton")->property("enabled").toBool());
        ui.settle();
        QCOMPARE(asked, QStringList{"Checking if username exist"});

        // A new user name, but the e-mail of a seed account. The conflict goes with the edit.
        ui.find("username")->setProperty("text", name);
        QCOMPARE(textOf(ui, "usernameError"), "");
        // The seed address is written in small letters. The capitals here check that an e-mail
        // counts as taken whatever its case.
        ui.find("email")->setProperty("text", "Tunde.Bello@example.com");
        // Starts the list afresh, so that it shows only the second submission: the user name
        // passes this time and the e-mail check follows it.
        asked.clear();
        QVERIFY(ui.click("submitButton"));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(ui, "emailError"), QString("Email not available"), 20000);
        QCOMPARE(textOf(ui, "usernameError"), "");
        QTRY_VERIFY(ui.find("submitButton")->property("enabled").toBool());
        ui.settle();
        QCOMPARE(asked, QStringList({"Checking if username exist", "Checking if email exist"}));

        // Both free: the account is made, signed in, and the dashboard is the only screen.
        ui.find("email")->setProperty("text", name + "@example.com");
        QVERIFY(ui.click("submitButton"));
        QTRY_VERIFY_WITH_TIMEOUT(ui.app()->holder<UserProvider>()->isSignedIn(), 20000);
        QTRY_COMPARE(ui.navigator()->location(), QString("/"));
        QCOMPARE(ui.navigator()->depth(), 1);
        QVERIFY(!ui.navigator()->isLoadingOpen());
    }

    // Without an answer from the service the e-mail is not called taken: the student is told
    // that the check could not be made, and nothing is registered.
    void registrationWithoutAnAnswer() {
        UiHarness ui(1280, 800);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/register");
        ui.settle();
        const QString name = freshName();
        fill(ui, "name=New Learner|username=" + name + "|email=" + name +
                     "@example.com|password=long-password|confirmPassword=long-password");
        // The address is swapped after the form is filled and before Submit, so exactly this
        // submission goes unanswered. It is put back before the last check, which needs the real
        // service to confirm that the name was not registered.
        const QByteArray host = qgetenv("STUDYQUILL_SERVICE_HOST");
        qputenv("STUDYQUILL_SERVICE_HOST", "127.0.0.1:1"); // nothing listens there
        QVERIFY(ui.click("submitButton"));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(ui, "snackBarText"),
                                  QString("Could not check if the email is available. Check your "
                                          "connection and try again."),
                                  20000);
        QTRY_VERIFY(ui.find("submitButton")->property("enabled").toBool());
        qputenv("STUDYQUILL_SERVICE_HOST", host);
        QCOMPARE(textOf(ui, "emailError"), "");
        // The user name gets no answer either, and it must not be called taken for that reason.
        QCOMPARE(textOf(ui, "usernameError"), "");
        QVERIFY(!ui.navigator()->isLoadingOpen());
        QCOMPARE(ui.navigator()->location(), "/register");
        QVERIFY(!QCoro::waitFor(ui.app()->holder<UserProvider>()->isUsernameExistTask(name)));
    }

    // The password screens end where their answers send them, with their notices: a code
    // requested (or refused) leads to the reset screen, a reset (or a wrong code) home, and a
    // change (or a wrong current password) home too.
    void passwordScreens() {
        UiHarness ui(1280, 800);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        UserProvider* users = ui.app()->holder<UserProvider>();
        SnackBar* bar = ui.app()->holder<SnackBar>();
        const QString name = freshName();
        const QString email = name + "@example.com";
        User form;
        form.setName("Forgetful Learner");
        form.setUsername(name);
        form.setEmail(email);
        form.setPassword("first-password");
        QVERIFY(QCoro::waitFor(users->registerUserTask(form)));
        // Presses Submit and waits for the notice, then until the form can be used again. A
        // submission that leaves the screen takes its button along, so a missing button counts as
        // finished too.
        const auto submitted = [&](const QString& notice) {
            QVERIFY(ui.click("submitButton"));
            QTRY_COMPARE_WITH_TIMEOUT(textOf(ui, "snackBarText"), notice, 20000);
            QTRY_VERIFY(!ui.find("submitButton") ||
                        ui.find("submitButton")->property("enabled").toBool());
            ui.settle();
        };

        // What was typed on Login goes along to "Forgot Password?", without the spaces.
        ui.navigator()->push("/login");
        ui.settle();
        // No account has this address. The spaces around it must be gone on the next screen, and
        // the service must then refuse it.
        fill(ui, "email=  nobody." + email + " ");
        QVERIFY(ui.click("forgotPasswordLink"));
        ui.settle();
        QCOMPARE(ui.navigator()->location(), "/forgot-password");
        QCOMPARE(textOf(ui, "email"), "nobody." + email);
        submitted("Invalid email address");
        QVERIFY(!bar->success());
        QCOMPARE(ui.navigator()->location(), "/forgot-password");
        // Hides the notice after each step, so that the next wait looks for a new one.
        bar->hide();
        ui.find("email")->setProperty("text", " " + email + " ");
        QVERIFY(ui.click("submitButton"));
        QTRY_COMPARE_WITH_TIMEOUT(ui.navigator()->location(), QString("/reset-password"), 20000);
        ui.settle();
        // The service writes each mail it would send as a line of outbox.jsonl. The last line
        // belongs to the request just made, so its code is the valid one.
        const QJsonObject mail = m_service.jsonLines("outbox.jsonl").last();
        const qint64 code = mail["code"].toInteger();

        // A wrong code that still passes the field rule: 123456 becomes 123457. One more than
        // 999999 would have seven digits and be stopped on the screen, never reaching the service,
        // so 100000 stands in for it.
        fill(ui, QString("code=%1|password=second-password|confirmPassword=second-password")
                     .arg(code == 999999 ? 100000 : code + 1));
        submitted("Reset code incorrect");
        QCOMPARE(ui.navigator()->location(), "/reset-password");
        bar->hide();
        // Only the code is replaced; the two passwords typed before are still in the form.
        ui.find("code")->setProperty("text", QString::number(code));
        submitted("Password reset successful");
        QVERIFY(bar->success());
        // On to Login with the address filled and the keyboard in the password field; Back
        // from there is the dashboard.
        QCOMPARE(ui.navigator()->location(), "/login");
        // The dashboard with Login on top: neither the reset screen nor the one before it is left
        // to go back to.
        QCOMPARE(ui.navigator()->depth(), 2);
        QCOMPARE(textOf(ui, "email"), email);
        QTRY_VERIFY(ui.find("password")->hasActiveFocus());
        bar->hide();
        QVERIFY(ui.type("password", "second-password"));
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(users->isSignedIn(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(ui.navigator()->location(), QString("/"), 20000);
        ui.settle();
        ui.navigator()->push("/update-password");
        ui.settle();
        // The first password was replaced by the reset, so it is refused as the current one. This
        // also shows that the reset took effect at the service.
        fill(ui, "current=first-password|password=third-password|confirmPassword=third-password");
        submitted("An error occured");
        QVERIFY(!bar->success());
        QCOMPARE(ui.navigator()->location(), "/update-password");
        bar->hide();
        ui.find("current")->setProperty("text", "second-password");
        submitted("Password successfully changed");
        QVERIFY(bar->success());
        QCOMPARE(ui.navigator()->location(), "/");
        // The stored account follows the change; the service takes only the new password.
        QVERIFY(QCoro::waitFor(User::login(email, "third-password")));
        // Signs out before trying both passwords. loginTask() gives an empty string for success
        // and a message otherwise, so the old password must give some text and the new one none.
        users->logout();
        QVERIFY(!QCoro::waitFor(users->loginTask(email, "second-password")).isEmpty());
        QCOMPARE(QCoro::waitFor(users->loginTask(email, "third-password")), QString());
    }

    // "Reset Local Database" asks first, from the keyboard alone: Escape and Cancel (which has
    // the focus, so a stray Enter keeps everything) change nothing; Tab to "Reset" and Enter
    // empties the local data and signs out, while the account stays at the service.
    void resetAsksFirst() {
        UiHarness ui(1280, 800);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        UserProvider* users = ui.app()->holder<UserProvider>();
        signIn(ui, "ada.obi@example.com", "practise-daily-1");
        // Counts the accounts kept in the local database, apart from whether anyone is signed in:
        // 1 after the sign-in, 0 once the data is reset.
        const auto storedAccounts = [] {
            return DBHelper::rawQuery("SELECT COUNT(*) AS n FROM users").first()["n"].toInt();
        };
        QCOMPARE(storedAccounts(), 1);
        ui.navigator()->push("/settings");
        ui.settle();
        // Opens the dialog without the mouse. It waits until Cancel has the focus, because the
        // keys that follow go to whatever holds it, and a key sent too early would miss the
        // dialog.
        const auto openWithSpace = [&] {
            ui.find("resetButton")->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(ui.window(), Qt::Key_Space);
            QTRY_VERIFY(ui.find("resetDataMessage"));
            QTRY_VERIFY(ui.find("cancelResetButton")->hasActiveFocus());
        };

        openWithSpace();
        const QString message = textOf(ui, "resetDataMessage");
        QVERIFY2(message.contains("question banks you downloaded") &&
                     message.contains("scores stored on this computer") &&
                     message.contains("Your account"),
                 qPrintable(message));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(ui.navigator()->dialogs().isEmpty());
        openWithSpace();
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.navigator()->dialogs().isEmpty());
        ui.settle();
        QVERIFY(users->isSignedIn());
        QCOMPARE(storedAccounts(), 1);
        QCOMPARE(ui.navigator()->location(), "/settings");

        openWithSpace();
        QTest::keyClick(ui.window(), Qt::Key_Tab);
        QVERIFY(ui.find("confirmResetButton")->hasActiveFocus());
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!users->isSignedIn(), 20000);
        QTRY_COMPARE(ui.navigator()->location(), QString("/"));
        QVERIFY(ui.navigator()->dialogs().isEmpty());
        QCOMPARE(storedAccounts(), 0);
        // The local copy is gone by now, so a sign-in that succeeds with the old password shows
        // that the service still has the account.
        QCOMPARE(QCoro::waitFor(users->loginTask("ada.obi@example.com", "practise-daily-1")),
                 QString());
    }

    void deleteNeedsThePassword() {
        UiHarness ui(1280, 800);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        UserProvider* users = ui.app()->holder<UserProvider>();
        // The account is deleted at the end, so it must be one that no other test needs.
        const QString name = freshName();
        const QString email = name + "@example.com";
        ui.navigator()->push("/register");
        ui.settle();
        fill(ui, "name=Doomed Learner|username=" + name + "|email=" + email +
                     "|password=long-password|confirmPassword=long-password");
        QVERIFY(ui.click("submitButton"));
        QTRY_VERIFY_WITH_TIMEOUT(users->isSignedIn(), 20000);
        QTRY_COMPARE(ui.navigator()->location(), QString("/"));

        ui.navigator()->push("/settings");
        ui.settle();
        QCOMPARE(textOf(ui, "emailRow"), email);
        QCOMPARE(textOf(ui, "versionRow"), "Version " + Constants::appVersion());
        QVERIFY(ui.click("deleteButton"));
        QVERIFY(ui.find("deletePassword"));
        // An empty field and a wrong password get the same answer, and neither opens the progress
        // dialog.
        for (const QString& typed : {QString(), QString("wrong-password")}) {
            ui.find("deletePassword")->setProperty("text", typed);
            QVERIFY(ui.click("confirmDeleteButton"));
            QTRY_COMPARE(textOf(ui, "snackBarText"), QString("Please enter your login password"));
            QVERIFY(!ui.navigator()->isLoadingOpen());
            // Both rounds expect the same words. A notice still showing from the first would
            // satisfy the second without anything having happened.
            ui.app()->holder<SnackBar>()->hide();
        }
        // Nothing was sent: the account is still there and still signed in.
        QVERIFY(users->isSignedIn());
        QVERIFY(QCoro::waitFor(users->isEmailExistTask(email)));

        // A password typed and left with Escape is gone when the dialog opens again.
        ui.find("deletePassword")->setProperty("text", "long-password");
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(ui.navigator()->dialogs().isEmpty());
        QVERIFY(ui.click("deleteButton"));
        QTRY_VERIFY(ui.find("deletePassword"));
        QCOMPARE(ui.find("deletePassword")->property("text").toString(), QString());

        ui.find("deletePassword")->setProperty("text", "long-password");
        QVERIFY(ui.click("confirmDeleteButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!users->isSignedIn(), 20000);
        QTRY_COMPARE(ui.navigator()->location(), QString("/"));
        QVERIFY(ui.navigator()->dialogs().isEmpty());
        // The service is asked about the address again. It was still known after the refused
        // attempts, so its absence now comes from the deletion and not just from signing out.
        QVERIFY(!QCoro::waitFor(users->isEmailExistTask(email)));
        QCOMPARE(textOf(ui, "greetingName"), "Visitor");
    }

    // The extra-time row: a choice made with the keyboard is stored at once and lengthens the
    // computer-based test.
    void extraTimeIsChosenOnTheSettingsScreen() {
        UiHarness ui(1280, 720);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        ui.navigator()->push("/settings");
        ui.settle();
        QQuickItem* box = ui.find("extraTimeBox");
        QVERIFY(box);
        QCOMPARE(box->property("currentText").toString(), QString("Off"));
        box->forceActiveFocus();
        // "Off" is the first choice shown, and two presses of Down reach the 50% entry.
        for (int press = 0; press < 2; ++press)
            QTest::keyClick(ui.window(), Qt::Key_Down);
        QCOMPARE(box->property("currentText").toString(), QString("50% more time"));
        QCOMPARE(
            DBHelper::rawQuery("SELECT extra_time FROM settings").first()["extra_time"].toDouble(),
            1.5);
        // A new clock is given nothing, so the extra time can only come from what was stored. With
        // the factor 1.5 a test of 2 hours becomes 3, hence 03:00:00.
        SessionClock clock;
        clock.startTest();
        QCOMPARE(clock.remainingText(), QString("03:00:00"));
    }
};

// Makes the application and runs the tests of the class. The class is declared in a .cpp file, so
// the generated .moc has to be included after it for its slots to be found.
QTEST_MAIN(AccountScreensTest)
#include "test_account_screens.moc"
