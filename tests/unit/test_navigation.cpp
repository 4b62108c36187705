// The router's model: which table a start width picks, what push, go and pop do to the root and
// shell stacks, the argument checks, and paths without a screen yet.
#include "routes/m_route.h"
#include "routes/navigator.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>

namespace {

// "root|shell entries" of the current stack, e.g. "/ | home[/settings,/download] | /login".
QString shape(Navigator& navigator) {
    // Walks the root stack from bottom to top and writes it as one line, so that a test can
    // compare the whole stack at once.
    QStringList parts;
    for (const QVariant& value : navigator.pages()) {
        const QVariantMap page = value.toMap();
        // A shell id of zero, or none at all, marks a plain page. Any other value marks the shell,
        // whose own stack is listed in its entries.
        if (page["shellId"].toInt() == 0) {
            parts << page["path"].toString();
            continue;
        }
        QStringList entries;
        for (const QVariant& entry : page["entries"].toList())
            entries << entry.toMap()["path"].toString();
        parts << "home[" + entries.join(',') + "]";
    }
    return parts.join(" | ");
}

struct Step {
    QString op;
    QString path;
};

} // namespace

// Drives Navigator without any views and reads its state back through pages(), depth(), location()
// and its signals. The desktop has two levels: a root stack, and a shell page on it with a stack
// of its own; the mobile table has just the root stack. Since the first start fixes the table,
// each test builds its own Navigator and starts it at the width it needs.
class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    // The first read starts the navigator inside a binding's evaluation: a change signal there
    // would be a binding loop. A start asked for still announces the table.
    void firstReadStartsWithoutSignals() {
        Navigator navigator(nullptr);
        QSignalSpy changed(&navigator, &Navigator::changed);
        QSignalSpy table(&navigator, &Navigator::tableChosen);
        // This read is what starts the navigator, as start() has not been called. The counts below
        // must therefore still be zero.
        QVERIFY(navigator.isSideBarPage());
        QCOMPARE(navigator.location(), "/");
        QCOMPARE(changed.count(), 0);
        QCOMPARE(table.count(), 0);

        Navigator asked(nullptr);
        QSignalSpy askedTable(&asked, &Navigator::tableChosen);
        asked.start(1280);
        QCOMPARE(askedTable.count(), 1);
    }

    // The limit lies above 800.5 and no higher than 801. A width that is not a number compares
    // false with everything, and the desktop must come out of it.
    void tableChosenByStartWidth_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("1280") << 1280.0 << true;
        QTest::newRow("801") << 801.0 << true;
        QTest::newRow("800.5") << 800.5 << false;
        QTest::newRow("400") << 400.0 << false;
        QTest::newRow("not a number") << qreal(std::numeric_limits<double>::quiet_NaN()) << true;
    }
    void tableChosenByStartWidth() {
        QFETCH(qreal, width);
        QFETCH(bool, desktop);
        Navigator navigator(nullptr);
        navigator.start(width);
        QCOMPARE(navigator.isDesktop(), desktop);
        // The first choice holds for the rest of the run.
        navigator.start(desktop ? 300 : 1600);
        QCOMPARE(navigator.isDesktop(), desktop);
        QCOMPARE(navigator.location(), "/");
        QCOMPARE(navigator.depth(), 1);
    }

    void tablesHoldEveryRoute() {
        const QList<Route> desktop = MRoute::desktopRoutes();
        const QList<Route> mobile = MRoute::mobileRoutes();
        // Five routes cover the window and 36 open in the shell. The mobile table has one fewer
        // than the 41 in total because "/" stands in both desktop groups and just once on mobile.
        QCOMPARE(desktop.size(), 5 + 36);
        QCOMPARE(mobile.size(), 40);
        QStringList desktopPaths, mobilePaths;
        for (const Route& r : desktop)
            desktopPaths << r.path;
        for (const Route& r : mobile) {
            mobilePaths << r.path;
            QVERIFY2(!r.inShell, qPrintable(r.path));
        }
        // The top-level "/" comes first and so wins over the shell's own "/".
        QCOMPARE(desktop.first().screen, "Home");
        QVERIFY(!desktop.first().inShell);
        QCOMPARE(mobilePaths.count("/"), 1);
        // The second "/" is dropped, and the two tables must then offer the same paths, whatever
        // their order.
        desktopPaths.removeDuplicates();
        QCOMPARE(QSet<QString>(desktopPaths.begin(), desktopPaths.end()),
                 QSet<QString>(mobilePaths.begin(), mobilePaths.end()));
    }

    // Which screen each path opens, with its argument, in the order of the tables; the same
    // screen on both tables, and the QML file of every screen that exists.
    void tablesOpenTheirScreens() {
        using A = RouteArgument;
        // One expected row. The argument defaults to none, so the lists below name it just for
        // screens that take one.
        struct Expected {
            const char* path;
            const char* screen;
            A argument = A::None;
        };
        const QList<Expected> signIn = {{"/", "Home"},
                                        {"/reset-password", "ResetPassword"},
                                        {"/register", "Registration"},
                                        {"/login", "Login"},
                                        {"/forgot-password", "ForgotPassword"}};
        // The shell's rows in table order. Order matters as the comparison goes by position, so a
        // new route must be added at the same place here.
        const QList<Expected> shell = {
            {"/", "DashboardDesktop"},
            {"/entry", "Entry"},
            {"/update-password", "UpdatePassword"},
            {"/question", "QuestionScreen", A::QuestionCount},
            {"/putme-question", "PUTMEQuestionScreen", A::QuestionCount},
            {"/waec/question", "WAECQuestionScreen", A::QuestionCount},
            {"/download", "DownloadScreen"},
            {"/utme/leaderboard", "LeaderBoardScreen"},
            {"/waec/leaderboard", "WAECLeaderBoardScreen"},
            {"/utme/wwtbam", "WWTBAMScreen"},
            {"/waec/wwtbam", "WAECWWTBAMScreen"},
            {"/utme/wwtbam-subject-picker", "WWTBAMSubjectPicker"},
            {"/waec/wwtbam-subject-picker", "WAECWWTBAMSubjectPicker"},
            {"/utme/statistics", "UTMEStatisticsScreen"},
            {"/post-utme/statistics", "PUTMEStatisticsScreen"},
            {"/waec/statistics", "WAECStatisticsScreen"},
            {"/utme/history", "ScoreHistoryScreen"},
            {"/waec/history", "WAECScoreHistoryScreen"},
            {"/post-utme/history", "PUTMEScoreHistoryScreen"},
            {"/utme/score/details", "ScoreHistoryDetailScreen", A::Record},
            {"/waec/score/details", "WAECScoreHistoryDetailScreen", A::Record},
            {"/post-utme/score/details", "PUTMEScoreHistoryDetailScreen", A::Record},
            {"/settings", "SettingsScreen"},
            {"/utme/practice", "PracticeScreen"},
            {"/waec/practice", "WAECPracticeScreen"},
            {"/utme/cbt", "CBTScreen"},
            {"/utme", "UTMEScreen"},
            {"/post-utme", "PostUTMEScreen"},
            {"/waec", "WAECScreen"},
            {"/putme/institution-faculty-selection", "InstitutionFacultyPickerScreen"},
            {"/study-note", "StudyNoteScreen"},
            {"/literature-summary", "LiteratureSummaryScreen"},
            {"/articles", "ArticleScreen"},
            {"/article-details", "ArticleDetailScreen", A::Record},
            {"/article-form", "ArticleEditScreen", A::OptionalRecord},
            {"/comment-form", "CommentEditScreen", A::OptionalRecord}};
        const QList<Route> desktop = MRoute::desktopRoutes();
        // Must hold before the loop, which indexes both lists by the position in the route table.
        QCOMPARE(desktop.size(), signIn.size() + shell.size());
        QHash<QString, Route> byPath;
        for (qsizetype i = 0; i < desktop.size(); ++i) {
            const bool inShell = i >= signIn.size();
            // Maps the position to the right list: with five sign-in rows, position 5 is the first
            // shell row.
            const Expected& expected = inShell ? shell[i - signIn.size()] : signIn[i];
            const Route& route = desktop[i];
            QCOMPARE(route.path, expected.path);
            QCOMPARE(route.screen, expected.screen);
            QCOMPARE(int(route.argument), int(expected.argument));
            QCOMPARE(route.inShell, inShell);
            // Keeps the first route of a path, as the top-level one wins. For "/" that is Home,
            // which is what the mobile table is then compared with.
            if (!byPath.contains(route.path))
                byPath.insert(route.path, route);
        }
        // The mobile table need not follow the desktop's order, so its routes are looked up by
        // path.
        for (const Route& route : MRoute::mobileRoutes()) {
            const auto known = byPath.constFind(route.path);
            QVERIFY2(known != byPath.cend(), qPrintable(route.path));
            QCOMPARE(route.screen, known->screen);
            QCOMPARE(int(route.argument), int(known->argument));
            // The record type is compared between the tables and not with the lists above, which
            // do not hold it.
            QCOMPARE(route.recordType, known->recordType);
        }
        const QMap<QString, QString> files = {
            {"Home", "dashboard/Home.qml"},
            {"DashboardDesktop", "dashboard/DashboardDesktop.qml"},
            {"Entry", "dashboard/Entry.qml"},
            {"Login", "auth/Login.qml"},
            {"Registration", "auth/Registration.qml"},
            {"ForgotPassword", "auth/ForgotPassword.qml"},
            {"ResetPassword", "auth/ResetPassword.qml"},
            {"UpdatePassword", "auth/UpdatePassword.qml"},
            {"SettingsScreen", "settings/SettingsScreen.qml"},
            {"DownloadScreen", "download/DownloadScreen.qml"},
            {"WWTBAMScreen", "challenge/WWTBAMScreen.qml"},
            {"WAECWWTBAMScreen", "challenge/WAECWWTBAMScreen.qml"},
            {"WWTBAMSubjectPicker", "challenge/WWTBAMSubjectPicker.qml"},
            {"WAECWWTBAMSubjectPicker", "challenge/WAECWWTBAMSubjectPicker.qml"},
            {"LeaderBoardScreen", "challenge/LeaderBoardScreen.qml"},
            {"WAECLeaderBoardScreen", "challenge/WAECLeaderBoardScreen.qml"}};
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            QCOMPARE(MRoute::screenFile(it.key()), it.value());
        // Every route's screen is a file of the module.
        for (const QList<Route>& table : {desktop, MRoute::mobileRoutes()}) {
            for (const Route& route : table) {
                QVERIFY2(!route.file.isEmpty(), qPrintable(route.path));
                // The leading colon makes this a lookup in the compiled-in resources, so a QML
                // file left out of the module fails here and not when a user opens the screen.
                QVERIFY2(QFile::exists(":/qt/qml/Studyquill/qml/" + route.file),
                         qPrintable(route.file));
            }
        }
    }

    // Steps are separated by semicolons, each an operation and, for push and go, a path. The
    // expected text is in the form that shape() writes.
    void stackOperations_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("depth");
        QTest::newRow("desktop shell route beside the column") << 1280.0 << "push /settings"
                                                               << "/ | home[/settings]" << 2;
        // Depth counts screens, not containers: "/" plus two entries in the shell is 3, though the
        // root stack holds two pages.
        QTest::newRow("desktop shell routes share one shell")
            << 1280.0 << "push /settings;push /download"
            << "/ | home[/settings,/download]" << 3;
        // Login is not a shell route, so it goes on the root stack above the shell, and the shell
        // keeps its entry underneath.
        QTest::newRow("desktop sign-in covers the window") << 1280.0 << "push /settings;push /login"
                                                           << "/ | home[/settings] | /login" << 3;
        QTest::newRow("desktop pop inside the shell first")
            << 1280.0 << "push /entry;push /download;pop"
            << "/ | home[/entry]" << 2;
        // Popping the shell's last entry takes the shell away with it, so no empty shell stays on
        // the stack.
        QTest::newRow("desktop pop leaves the shell") << 1280.0 << "push /entry;pop"
                                                      << "/" << 1;
        // go replaces the whole stack, including the "/" at the bottom, which leaves the shell as
        // the root page.
        QTest::newRow("desktop go to a shell route") << 1280.0 << "push /login;go /utme"
                                                     << "home[/utme]" << 1;
        QTest::newRow("desktop go home after sign-in") << 1280.0 << "push /entry;push /login;go /"
                                                       << "/" << 1;
        // Popping the only screen does nothing, however often it is asked for.
        QTest::newRow("the last screen stays") << 1280.0 << "pop;pop"
                                               << "/" << 1;
        // The same paths that would share a shell on the desktop are separate root pages here.
        QTest::newRow("mobile pages are flat") << 400.0 << "push /entry;push /login;push /settings"
                                               << "/ | /entry | /login | /settings" << 4;
        QTest::newRow("mobile go home") << 400.0 << "push /entry;push /register;go /"
                                        << "/" << 1;
        QTest::newRow("mobile pop") << 400.0 << "push /entry;push /register;pop"
                                    << "/ | /entry" << 2;
    }
    void stackOperations() {
        QFETCH(qreal, width);
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        QFETCH(int, depth);
        Navigator navigator(nullptr);
        navigator.start(width);
        for (const QString& step : steps.split(';')) {
            const QString op = step.section(' ', 0, 0);
            // For "pop" there is no second part and the path is empty, which that operation does
            // not read.
            const QString path = step.section(' ', 1);
            // Whatever is not push or go counts as pop, so a misspelt operation in the table would
            // silently remove a screen.
            if (op == "push")
                navigator.push(path);
            else if (op == "go")
                navigator.go(path);
            else
                navigator.pop();
        }
        QCOMPARE(shape(navigator), expected);
        QCOMPARE(navigator.depth(), depth);
    }

    // The views act on signals, so each operation must announce itself exactly once and to the
    // right stack.
    void signalsTellTheViewsWhatToDo() {
        Navigator navigator(nullptr);
        navigator.start(1280);
        QSignalSpy rootPushed(&navigator, &Navigator::rootPushed);
        QSignalSpy shellPushed(&navigator, &Navigator::shellPushed);
        QSignalSpy shellPopped(&navigator, &Navigator::shellPopped);
        QSignalSpy replaced(&navigator, &Navigator::rootReplaced);
        // With no shell on top yet, this pushes a new shell page on the root stack. The settings
        // screen travels inside that page and gives no shellPushed of its own.
        navigator.push("/settings");
        // The shell is already on top, so just its inner stack is told.
        navigator.push("/download");
        navigator.pop();
        navigator.go("/");
        QCOMPARE(rootPushed.size(), 1);
        const QVariantMap shell = rootPushed[0][0].toMap();
        QCOMPARE(shell["url"].toString(), "qrc:/qt/qml/Studyquill/qml/routes/ShellPage.qml");
        QCOMPARE(shellPushed.size(), 1);
        // The signal carries the shell's id first, so a view can tell which shell is meant, and
        // the new entry second.
        QCOMPARE(shellPushed[0][0].toInt(), shell["shellId"].toInt());
        QCOMPARE(shellPushed[0][1].toMap()["path"].toString(), "/download");
        QCOMPARE(shellPopped.size(), 1);
        QCOMPARE(replaced.size(), 1);
        // The replacement hands over the full new stack as a list, here one page.
        QCOMPARE(replaced[0][0].toList().size(), 1);
    }

    void dialogsCloseBeforeScreens() {
        Navigator navigator(nullptr);
        navigator.start(400);
        navigator.push("/settings");
        navigator.openDialog("deleteAccount");
        // The loading notice is itself a dialog in the same list, under the name "loading", above
        // the one opened before it.
        navigator.showLoading("Account deletion in progress...");
        QCOMPARE(navigator.dialogs(), QStringList({"deleteAccount", "loading"}));
        QCOMPARE(navigator.loadingText(), "Account deletion in progress...");
        // Takes away the topmost dialog alone. The loading text is cleared with it, and the screen
        // below stays where it is.
        navigator.pop();
        QCOMPARE(navigator.dialogs(), QStringList({"deleteAccount"}));
        QCOMPARE(navigator.loadingText(), "");
        QCOMPARE(navigator.location(), "/settings");
        navigator.showLoading("again");
        // Unlike pop, go closes all open dialogs at once and changes the screen as well.
        navigator.go("/");
        QVERIFY(navigator.dialogs().isEmpty());
        QCOMPARE(navigator.depth(), 1);
    }

    void argumentsAreChecked_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<bool>("accepted");
        const QVariantMap count{{"questions_count", 40}};
        QTest::newRow("question with a count") << "/question" << QVariant(count) << true;
        // JavaScript numbers may arrive as doubles, so 50.0 has to pass as a count, while 2.5
        // further down may not.
        QTest::newRow("whole double from QML")
            << "/waec/question" << QVariant(QVariantMap{{"questions_count", 50.0}}) << true;
        QTest::newRow("question without argument") << "/question" << QVariant() << false;
        QTest::newRow("question with a fraction")
            << "/putme-question" << QVariant(QVariantMap{{"questions_count", 2.5}}) << false;
        // QVariant would turn the text "40" into a number on request, so the check has to look at
        // the stored type and not just at whether it converts.
        QTest::newRow("question with a text count")
            << "/question" << QVariant(QVariantMap{{"questions_count", "40"}}) << false;
        // The map must hold the one expected key and nothing else.
        QTest::newRow("question with another key")
            << "/question" << QVariant(QVariantMap{{"questions_count", 40}, {"x", 1}}) << false;
        QTest::newRow("score details need a Score")
            << "/utme/score/details" << QVariant(count) << false;
        // An optional record may be absent, but what is given must still be of the right type, as
        // the next row shows with a map.
        QTest::newRow("article form without argument") << "/article-form" << QVariant() << true;
        QTest::newRow("article form with a map") << "/article-form" << QVariant(count) << false;
        // A route that takes no argument accepts the call and does not complain about the extra
        // value.
        QTest::newRow("no argument expected, one ignored")
            << "/settings" << QVariant(count) << true;
    }
    void argumentsAreChecked() {
        QFETCH(QString, path);
        QFETCH(QVariant, extra);
        QFETCH(bool, accepted);
        // Takes the first route with this path. An empty error means accepted. Returning inside
        // the loop leaves the failure at the end for a path that the table does not hold.
        for (const Route& route : MRoute::desktopRoutes()) {
            if (route.path != path)
                continue;
            QCOMPARE(Navigator::argumentError(route, extra).isEmpty(), accepted);
            return;
        }
        QFAIL("no such route");
    }

    void pathsWithoutScreensShowTheUnknownPage_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown") << "/nowhere" << QVariant() << "No screen is at /nowhere.";
        QTest::newRow("wrong argument")
            << "/question" << QVariant() << "/question needs a map with questions_count";
    }
    void pathsWithoutScreensShowTheUnknownPage() {
        QFETCH(QString, path);
        QFETCH(QVariant, extra);
        QFETCH(QString, reason);
        Navigator navigator(nullptr);
        navigator.start(400);
        QSignalSpy pushed(&navigator, &Navigator::rootPushed);
        // A bad push is not refused: it opens a page that says what went wrong.
        navigator.push(path, extra);
        const QVariantMap page = pushed.first().first().toMap();
        QCOMPARE(page["url"].toString(), "qrc:/qt/qml/Studyquill/qml/routes/UnknownRoute.qml");
        // The page and the location keep the path that was asked for, so the stack has a real
        // entry for it instead of staying on "/".
        QCOMPARE(page["path"].toString(), path);
        QCOMPARE(page["error"].toString(), reason);
        QCOMPARE(navigator.location(), path);
    }
};

QTEST_GUILESS_MAIN(NavigationTest)
#include "test_navigation.moc"
