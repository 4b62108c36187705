// The track home screens and the set-up screens on screen, offscreen with the real QML module:
// every menu tile, the start checks with their exact notices, the slot buttons, what "Start
// Exam" loads into the track's holder, and the pickers worked with the keyboard alone. The
// banks are small ones stored in the test's own database; the post-UTME steps, whose faculties
// are never stored, run against the reference service.
#include "models/question.h"
#include "models/subject.h"
#include "models/track.h"
#include "providers/config_provider.h"
#include "providers/putme/question_putme_provider.h"
#include "providers/question_provider.h"
#include "providers/setting_provider.h"
#include "providers/user_provider.h"
#include "providers/waec/question_waec_provider.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"
#include "screens/session_setup/session_setup_state.h"
#include "support/reference_service.h"
#include "support/screen_harness.h"
#include "support/session_fixture.h"

#include <QQuickItem>
#include <QTest>

namespace {

// Six subjects of the UTME bank, each with 3 questions of 2023 and 2 of 2024 (2023 is every
// subject's first year), and the WAEC mathematics paper of 2023: 2 objective questions and
// 1 theory question.
void storeBanks() {
    // The ids here come back in the expected strings of startChecks_data, where "8:2023:3" means
    // Use of English, 2023, three questions. Changing an id, a year or a count means changing
    // those rows too.
    const QList<Subject> subjects = {
        Subject(8, "Use of English"),        Subject(2, "Mathematics"), Subject(3, "Physics"),
        Subject(9, "Literature in English"), Subject(12, "Chemistry"),  Subject(4, "Biology")};
    QVERIFY(Subject::insertAll(subjects));
    qint64 nextId = 1000;
    for (const Subject& subject : subjects) {
        for (auto [year, count] : {std::pair{2023, 3}, std::pair{2024, 2}}) {
            QVERIFY(Question::insertAllQuestionAndOptions(
                Track::utme(), session_fixture::questionSet(subject.id(), year, count, nextId)));
            // Moves on by the size of the set just stored, so that no two sets start from the same
            // id. Twelve sets with 30 questions in all use up 1000 to 1029, well below the 5000
            // and 6000 given to the WAEC sets.
            nextId += count;
        }
    }
    QVERIFY(Question::insertAllQuestionAndOptions(Track::waec(),
                                                  session_fixture::questionSet(2, 2023, 2, 5000)));
    QVERIFY(Question::insertAllTheoryQuestions(session_fixture::questionSet(2, 2023, 1, 6000)));
}

// Stores the account first and waits for the insert to finish, then marks the same id, 1, as
// logged in. The callers do this before load(), so the app finds the session while starting. The
// tests pass status 1 for a suspended account and 0 for an ordinary one.
void signInLocally(int status) {
    User user = User::fromJson(QJsonObject{{"id", 1},
                                           {"username", "ada"},
                                           {"name", "Ada Obi"},
                                           {"email", "ada.obi@example.com"},
                                           {"status", status}});
    user.setPassword(QStringLiteral("practise-daily-1"));
    await(User::insert(user));
    User::addLoginStatus("1");
}

// "subject:year:count" per fetched set, in fetch order.
QString fetched(const QuestionSetHolder* holder) {
    // Two sets give "2:2023:3,3:2023:3" and an empty holder gives an empty string, which is what
    // the rows with a refused start expect. The order is kept, so a comparison also checks the
    // order of fetching.
    QStringList sets;
    for (const FetchedSet& set : holder->fetchedQuestions())
        sets << QStringLiteral("%1:%2:%3")
                    .arg(set.subjectId)
                    .arg(set.year)
                    .arg(set.questions.size());
    return sets.join(',');
}

// Probes the four possible object names and adds 1 for each that is found. The result is how many
// pickers there are, not which ones.
int visiblePickers(const UiHarness& ui) {
    int count = 0;
    for (int slot = 1; slot <= 4; ++slot)
        count += ui.find(QStringLiteral("subjectPicker%1").arg(slot)) != nullptr;
    return count;
}

// Opens a drop-down with the mouse and clicks the row with that text.
bool pickWithMouse(const UiHarness& ui, const QString& dropdown, const QString& text) {
    // Returns true only after the chosen row has gone again. Rows are found by their text alone,
    // so with "pick:1=Physics pick:2=Physics" the second pick could otherwise hit option_Physics
    // in the first list while it is still closing.
    if (!ui.click(dropdown))
        return false;
    const QString row = "option_" + text;
    if (!QTest::qWaitFor([&] { return ui.find(row) != nullptr; }, 3000))
        return false;
    QTest::qWait(300); // the list's opening transition
    if (!ui.click(row))
        return false;
    // Closed once its rows are gone (after the closing transition).
    return QTest::qWaitFor([&] { return ui.find(row) == nullptr; }, 3000);
}

// Runs one step: "click:NAME", "pick:SLOT=SUBJECT", "year:SLOT=YEAR", "tile:ACTION", "add",
// "remove", "theory", "start".
bool runStep(UiHarness& ui, const QString& step) {
    // Splits at the first colon only, then pick and year split the rest at "=". "pick:2=Use of
    // English" opens subject2 and clicks option_Use of English, while "year:1=2024" opens year1
    // and clicks option_2024. An unknown verb returns false, so a mistyped step fails its row
    // instead of being passed over.
    const QString verb = step.section(':', 0, 0);
    const QString what = step.section(':', 1);
    if (verb == "click")
        return ui.click(what);
    if (verb == "tile")
        return ui.click("menu_" + what);
    if (verb == "pick")
        return pickWithMouse(ui, "subject" + what.section('=', 0, 0), what.section('=', 1));
    if (verb == "year")
        return pickWithMouse(ui, "year" + what.section('=', 0, 0), what.section('=', 1));
    if (verb == "add")
        return ui.click("addSlot");
    if (verb == "remove")
        return ui.click("removeSlot");
    if (verb == "theory")
        return ui.click("theorySwitch");
    if (verb == "start")
        return ui.click("startExam");
    return false;
}

} // namespace

// The reference service is started once and shared by the whole class, while each test function
// builds its own UiHarness. The offline tests replace the connectivity status before loading, and
// only the post-UTME test signs in through the service.
class SessionSetupScreensTest : public QObject {
    Q_OBJECT

    ReferenceService m_service;

    // A desktop frame, signed in locally with the given status, offline, with the small banks.
    bool openOffline(UiHarness& ui, int status) {
        // Connectivity, banks and account all have to be in place before load(), because the app
        // reads its surroundings while it starts.
        ui.profile().platform().connectivity->status = platform::ConnectivityStatus::None;
        storeBanks();
        signInLocally(status);
        if (!ui.load())
            return false;
        // A loaded frame does not yet mean a restored login, so this polls for up to 5 seconds.
        // Clicking a tile earlier could meet the app without its user, and the status checks would
        // then test nothing.
        return QTest::qWaitFor([&] { return ui.app()->holder<UserProvider>()->isSignedIn(); },
                               5000);
    }

private slots:
    // Qt Test runs this once before the first test function. If the service does not start, the
    // failure here keeps the other tests from running and shows the service's own error.
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.error())); }

    void startChecks_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("steps"); // from the dashboard, separated by spaces
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("pickers");     // shown on the set-up screen; 0: not checked
        QTest::addColumn<QString>("fetched"); // of the track's holder, see fetched()
        // Every UTME row starts from one of these two paths. Further steps are appended with a
        // leading space, since the whole string is later split at spaces.
        const QString practice = "click:sideUtme tile:practice";
        const QString cbt = "click:sideUtme tile:cbt";
        // A refusal happens on the tile itself: the location stays at the track's home, /utme, and
        // no set-up screen opens. That is why the picker count is left unchecked at 0.
        QTest::newRow("suspended: Practice refused")
            << 1 << practice << "Policy violation: This account has been suspended"
            << "/utme" << 0 << "";
        QTest::newRow("suspended: CBT refused")
            << 1 << cbt << "Policy violation: This account has been suspended"
            << "/utme" << 0 << "";
        QTest::newRow("suspended: Scores still opens") << 1 << "click:sideUtme tile:scores"
                                                       << ""
                                                       << "/utme/history" << 0 << "";
        // The practice screen opens with a single slot, hence 1 picker without any "add". A
        // refused start leaves the user on the same screen.
        QTest::newRow("practice: nothing chosen") << 0 << practice + " start"
                                                  << "You need to select at least 1 subject"
                                                  << "/utme/practice" << 1 << "";
        QTest::newRow("practice: the same subject twice")
            << 0 << practice + " add pick:1=Physics pick:2=Physics start"
            << "Please select unique subjects"
            << "/utme/practice" << 2 << "";
        // From one slot, the first three adds lead to four and the last two change nothing. Each
        // click must still succeed for the row to pass, so the Add button has to stay clickable at
        // the limit.
        QTest::newRow("practice: Add stops at four, Remove at one")
            << 0 << practice + " add add add add add"
            << ""
            << "/utme/practice" << 4 << "";
        // The count goes from 1 to 2, back to 1, and the second Remove leaves it there.
        QTest::newRow("practice: Remove keeps one") << 0 << practice + " add remove remove"
                                                    << ""
                                                    << "/utme/practice" << 1 << "";
        // No year step is given, so the set must come from the year the screen chose itself: 2023
        // with its 3 questions. The next row picks 2024, which has 2, so the two outcomes cannot
        // be confused.
        QTest::newRow("practice: the first year is preselected")
            << 0 << practice + " pick:1=Mathematics start"
            << ""
            << "/question" << 0 << "2:2023:3";
        QTest::newRow("practice: a chosen year")
            << 0 << practice + " pick:1=Mathematics year:1=2024 start"
            << ""
            << "/question" << 0 << "2:2024:2";
        QTest::newRow("practice: a removed slot is still fetched")
            << 0 << practice + " pick:1=Mathematics add pick:2=Physics remove start"
            << ""
            << "/question" << 0 << "2:2023:3,3:2023:3";
        // The CBT screen shows its four slots from the start, so no "add" is needed. The fourth is
        // left empty here to bring up the notice.
        QTest::newRow("cbt: three subjects")
            << 0 << cbt + " pick:1=Mathematics pick:2=Physics pick:3=Use of English start"
            << "You need to select all 4 subjects"
            << "/utme/cbt" << 4 << "";
        // These choices break two rules at once: Mathematics appears twice and Use of English is
        // missing. The expected notice fixes the order of the checks, with uniqueness first.
        QTest::newRow("cbt: a repeat is named before English")
            << 0
            << cbt + " pick:1=Mathematics pick:2=Physics pick:3=Mathematics "
                     "pick:4=Literature in English start"
            << "Please select unique subjects"
            << "/utme/cbt" << 4 << "";
        QTest::newRow("cbt: English is required")
            << 0 << cbt + " pick:1=Mathematics pick:2=Physics pick:3=Chemistry pick:4=Biology start"
            << "Please select English from the subject list"
            << "/utme/cbt" << 4 << "";
        // English may sit in any slot, here the second. The sets are fetched in slot order, 3, 8,
        // 2, 9, and not in the order of ids or names. Each takes its preselected year, 2023.
        QTest::newRow("cbt: four subjects with English")
            << 0
            << cbt + " pick:1=Physics pick:2=Use of English pick:3=Mathematics "
                     "pick:4=Literature in English start"
            << ""
            << "/question" << 0 << "3:2023:3,8:2023:3,2:2023:3,9:2023:3";
        QTest::newRow("waec: objective")
            << 0 << "click:sideWaec tile:practice pick:1=Mathematics start"
            << ""
            << "/waec/question" << 0 << "2:2023:2";
        // The same paper as in the row above, told apart by its count: the bank holds 2 objective
        // questions for 2023 but only 1 theory question.
        QTest::newRow("waec: the switch fetches theory")
            << 0 << "click:sideWaec tile:practice theory pick:1=Mathematics start"
            << ""
            << "/waec/question" << 0 << "2:2023:1";
    }
    void startChecks() {
        QFETCH(int, status);
        QFETCH(QString, steps);
        QFETCH(QString, notice);
        QFETCH(QString, location);
        QFETCH(int, pickers);
        QFETCH(QString, fetched);
        UiHarness ui(1280, 720);
        QVERIFY2(openOffline(ui, status), qPrintable(ui.error()));
        // A subject name may hold spaces: a step runs on to the next word with a colon.
        QStringList parts;
        for (const QString& word : steps.split(' ', Qt::SkipEmptyParts)) {
            // "pick:1=Use of English start" splits into four words, of which "of" and "English"
            // are joined back to the first, giving two steps. The verbs without a colon must be
            // listed here. A new one that is left out would be glued to the step before it.
            if (!parts.isEmpty() && !word.contains(':') && word != "add" && word != "remove" &&
                word != "start" && word != "theory")
                parts.last() += ' ' + word;
            else
                parts << word;
        }
        auto* snackBar = ui.app()->holder<SnackBar>();
        for (const QString& step : parts) {
            // The start button appears only once the set-up screen has subjects to offer, so its
            // presence is the sign that a pick or a start can work.
            if (step.startsWith("pick:") || step == "start")
                QTRY_VERIFY_WITH_TIMEOUT(ui.find("startExam"), 5000);
            QVERIFY2(runStep(ui, step), qPrintable(step));
        }
        // A successful start fetches questions before it navigates, so the location is polled. In
        // the refused rows it already matches, which means the notice has to be up as soon as the
        // last click has returned.
        QTRY_COMPARE_WITH_TIMEOUT(ui.navigator()->location(), location, 5000);
        QCOMPARE(snackBar->isShown() ? snackBar->text() : QString(), notice);
        QCOMPARE(snackBar->success(), false);
        if (pickers > 0)
            QCOMPARE(visiblePickers(ui), pickers);
        // The two providers are different types, and a conditional expression needs a common one.
        // Casting the first branch to the base pointer lets the second convert to it.
        const QuestionSetHolder* holder =
            location.startsWith("/waec")
                ? static_cast<QuestionSetHolder*>(ui.app()->holder<QuestionWAECProvider>())
                : ui.app()->holder<QuestionProvider>();
        // The leading :: is needed because QFETCH has declared a local variable called fetched,
        // which hides the helper function.
        QCOMPARE(::fetched(holder), fetched);
        if (!fetched.isEmpty()) {
            // The session route got the last subject's count.
            const QVariantMap page = ui.navigator()->pages().constLast().toMap();
            // The last page may be a shell that keeps its own stack under "entries". The route
            // argument is then in the last entry of that stack, otherwise in the page itself.
            const QVariantList shell = page.value("entries").toList();
            const QVariantMap argument =
                (shell.isEmpty() ? page : shell.constLast().toMap()).value("argument").toMap();
            // Takes the last set and its third field: "3:2023:3,8:2023:3,2:2023:3,9:2023:3" gives
            // "9:2023:3" and then 3. A total over all sets would be 12 and fail.
            QCOMPARE(argument.value("questions_count").toInt(),
                     fetched.section(',', -1).section(':', 2).toInt());
        }
    }

    void menuTiles_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("screen"); // objectName; empty: the unknown-route page
        QTest::addColumn<QString>("sessionMode");
        // Plain C strings are used because addRow below formats the row name in printf style,
        // where %s needs a const char*. An empty fourth value selects the check for the
        // unknown-route page.
        const QList<std::tuple<const char*, const char*, const char*, const char*, const char*>>
            rows = {
                {"sideUtme", "cbt", "/utme/cbt", "cbtScreen", "utme"},
                {"sideUtme", "practice", "/utme/practice", "practiceScreen", "practice"},
                {"sideUtme", "scores", "/utme/history", "", "practice"},
                {"sideUtme", "analysis", "/utme/statistics", "", "practice"},
                // Without challenge subjects the game leads to their picker.
                {"sideUtme", "game", "/utme/wwtbam-subject-picker", "challengeSubjectPicker",
                 "practice"},
                {"sideUtme", "leaderboard", "/utme/leaderboard", "leaderboard", "practice"},
                {"sideWaec", "practice", "/waec/practice", "waecPracticeScreen", "practice"},
                {"sideWaec", "scores", "/waec/history", "", "practice"},
                {"sideWaec", "analysis", "/waec/statistics", "", "practice"},
                {"sideWaec", "game", "/waec/wwtbam-subject-picker", "challengeSubjectPicker",
                 "practice"},
                {"sideWaec", "leaderboard", "/waec/leaderboard", "leaderboard", "practice"},
                {"sidePostUtme", "practice", "/putme/institution-faculty-selection",
                 "institutionFacultyPickerScreen", "utme"},
                {"sidePostUtme", "scores", "/post-utme/history", "", "practice"},
                {"sidePostUtme", "analysis", "/post-utme/statistics", "", "practice"},
            };
        for (const auto& [entry, tile, location, screen, mode] : rows)
            QTest::addRow("%s %s", entry, tile) << entry << tile << location << screen << mode;
    }
    void menuTiles() {
        QFETCH(QString, entry);
        QFETCH(QString, tile);
        QFETCH(QString, location);
        QFETCH(QString, screen);
        QFETCH(QString, sessionMode);
        UiHarness ui(1280, 720);
        QVERIFY2(openOffline(ui, 0), qPrintable(ui.error()));
        // A mode left from an earlier session is replaced by the tile's.
        ui.app()->holder<SettingProvider>()->setSessionMode("utme");
        QVERIFY(ui.click(entry));
        QVERIFY(ui.find("trackMenu"));
        QVERIFY(ui.click("menu_" + tile));
        QCOMPARE(ui.navigator()->location(), location);
        if (screen.isEmpty())
            QVERIFY(ui.find("unknownRoute"));
        else
            QVERIFY(ui.find(screen));
        // The mode is compared for these two tiles only; for the others the column has no effect.
        // The UTME and WAEC practice rows must have changed the preset "utme" to "practice", while
        // the post-UTME row expects the preset value to be still there.
        if (tile == "cbt" || tile == "practice") // post-UTME practice leaves the mode alone
            QCOMPARE(ui.app()->holder<SettingProvider>()->sessionMode(), sessionMode);
    }

    void offlineWithoutBanks_data() {
        QTest::addColumn<QString>("tile");
        QTest::newRow("practice") << "practice";
        QTest::newRow("cbt") << "cbt";
    }
    // Sets up the same offline sign-in as openOffline, but stores no banks. The narrow 400 by 800
    // frame also takes the mobile path, where the track is opened with tileUtme instead of a
    // sidebar entry.
    void offlineWithoutBanks() {
        QFETCH(QString, tile);
        UiHarness ui(400, 800);
        ui.profile().platform().connectivity->status = platform::ConnectivityStatus::None;
        signInLocally(0);
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        QTRY_VERIFY(ui.app()->holder<UserProvider>()->isSignedIn());
        QVERIFY(ui.click("tileUtme"));
        QTest::qWait(600); // the mobile table's page transition
        QVERIFY(ui.click("menu_" + tile));
        QTest::qWait(600);
        QTRY_VERIFY(ui.find("noSubjectsNotice"));
        QCOMPARE(ui.find("noSubjectsNotice")->property("text").toString(),
                 "You are either offline or you don't have downloaded questions");
        // The notice stands in place of the form: there must be no start button, and the loading
        // indicator must have ended instead of running on without a connection.
        QVERIFY(!ui.find("startExam"));
        QVERIFY(!ui.find("subjectsLoading"));
    }

    // Online against the reference service: institution, faculty, subject and "Start Exam" with
    // the keyboard alone, each step appearing once the one before is chosen.
    void postUtmeWithTheKeyboardAlone() {
        UiHarness ui(1280, 720);
        // Signed in before the frame starts, so that the first configuration is the service's.
        ui.prepare();
        // The task yields an error text that is empty on success. It needs the app's holders,
        // which prepare() makes available before load() brings up the frame.
        const QString failure = await(
            ui.app()->holder<UserProvider>()->loginTask("ada.obi@example.com", "practise-daily-1"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(ui.load(), qPrintable(ui.error()));
        // The stored default (a forced update) until the service's configuration arrives, which
        // may come after the dashboard's other first requests.
        QTRY_VERIFY(ui.app()->holder<ConfigProvider>()->current().has_value());
        QTRY_VERIFY(!ui.app()->holder<ConfigProvider>()->forceUpdate());
        QVERIFY(ui.click("sidePostUtme"));
        QTRY_COMPARE(ui.navigator()->location(), QString("/post-utme"));
        QVERIFY(ui.click("menu_practice"));
        QVERIFY(ui.find("institutionFacultyPickerScreen"));
        QVERIFY(!ui.find("faculty"));
        QTRY_VERIFY_WITH_TIMEOUT(ui.find("institution"), 10000);
        QVERIFY(!ui.find("institutionsLoading"));

        auto focused = [&] {
            // Gives an empty name when nothing has focus, so a lost focus shows up as a failed
            // comparison and not as a crash.
            QQuickItem* item = ui.window()->activeFocusItem();
            return item ? item->objectName() : QString();
        };
        // Sends press and release, then lets the interface settle, so the next check sees the
        // result of the key.
        auto key = [&](Qt::Key k) {
            QTest::keyClick(ui.window(), k);
            ui.settle();
        };
        // Focus is placed by code once to give the keyboard a starting point, with the reason a
        // real Tab would carry.
        ui.find("institution")->forceActiveFocus(Qt::TabFocusReason);
        QCOMPARE(focused(), "institution");
        // One Down takes the first institution, index 0, and that choice alone makes the faculty
        // field appear.
        key(Qt::Key_Down); // the arrows choose without opening the list
        QTRY_VERIFY_WITH_TIMEOUT(ui.find("faculty"), 10000);
        QCOMPARE(ui.find("institution")->property("currentIndex").toInt(), 0);
        key(Qt::Key_Tab);
        QCOMPARE(focused(), "faculty");
        // The faculty is chosen the other way, through the opened list, so that both keyboard
        // paths of the drop-down are covered.
        key(Qt::Key_Space); // opens the list
        QTRY_VERIFY(ui.find("option_Faculty of Science"));
        key(Qt::Key_Down);
        key(Qt::Key_Return); // takes the highlighted row and closes the list
        QTRY_COMPARE(ui.find("faculty")->property("displayText").toString(), "Faculty of Science");
        QTRY_VERIFY_WITH_TIMEOUT(ui.find("subject1"), 10000);
        QVERIFY(!ui.find("year1"));
        ui.window()->activeFocusItem()->forceActiveFocus(); // the list closed; focus stays here
        key(Qt::Key_Tab);
        QCOMPARE(focused(), "subject1");
        key(Qt::Key_Down);
        // The year field exists only after a subject is chosen and comes with its first entry
        // selected. Tab can therefore go straight through it to the start button.
        QTRY_VERIFY(ui.find("year1"));
        QVERIFY(ui.find("year1")->property("currentIndex").toInt() == 0);
        key(Qt::Key_Tab);
        QCOMPARE(focused(), "year1");
        key(Qt::Key_Tab);
        QCOMPARE(focused(), "startExam");
        // Uses keyClick directly instead of key(), because settling here could let the fetch
        // finish before the loading state below is checked.
        QTest::keyClick(ui.window(), Qt::Key_Space);
        // While the questions load, the button says so and a second start is ignored.
        QQuickItem* start = ui.find("startExam");
        QCOMPARE(start->property("text").toString(), "Fetching questions...");
        QVERIFY(!start->isEnabled());
        auto* state = ui.find("institutionFacultyPickerScreen")->findChild<SessionSetupState*>();
        QVERIFY(state);
        // The disabled button would swallow another key press, so the second start goes straight
        // to the state object. This tests the state's own guard and not just the button's.
        state->start();
        QTRY_COMPARE_WITH_TIMEOUT(ui.navigator()->location(), QString("/putme-question"), 20000);
        ui.settle();
        // Counts the session pages in the shell's stack. If the second start had gone through as
        // well, the route would be there twice.
        int sessions = 0;
        for (const QVariant& entry :
             ui.navigator()->pages().constLast().toMap().value("entries").toList())
            sessions += entry.toMap().value("path") == "/putme-question";
        QCOMPARE(sessions, 1);
        // One subject was chosen, so exactly one set is expected. Its size depends on the
        // service's data, so it only has to be non-empty.
        const auto& sets = ui.app()->holder<QuestionPUTMEProvider>()->fetchedQuestions();
        QCOMPARE(sets.size(), 1);
        QVERIFY(!sets.constFirst().questions.isEmpty());
        QCOMPARE(ui.app()->holder<SnackBar>()->isShown(), false);
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output must be included here,
// after the class. A header of its own would make that include unnecessary.
QTEST_MAIN(SessionSetupScreensTest)
#include "test_session_setup_screens.moc"
