/*
 * Builds the route lists the navigator searches, one for the desktop and one for mobile, from
 * shared private tables. Each builder puts the home route first, adds the other rows and passes
 * the result through withFiles, which looks up every screen's QML file by its name. The navigator
 * stops at the first row with a matching path, so order matters where a path occurs twice. The
 * tables are built once and kept, while the builders return lists of their own.
 */
#include "routes/m_route.h"

#include "main/constants.h"
#include "main/navigation_service.h"

#include <QHash>
#include <QQuickWindow>

namespace {

using A = RouteArgument;

// The routes beside the first column on the desktop; the mobile table holds them as full pages.
const QList<Route>& shellRoutes() {
    // Each row is a path, a screen name, the expected argument and, for records, the type name.
    // Navigator::argumentError compares that last text with the type name of the value passed, so
    // "/utme/score/details" accepts a value whose type is called Score and refuses others.
    static const QList<Route> routes = {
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
        {"/utme/score/details", "ScoreHistoryDetailScreen", A::Record, "Score"},
        {"/waec/score/details", "WAECScoreHistoryDetailScreen", A::Record, "Score"},
        {"/post-utme/score/details", "PUTMEScoreHistoryDetailScreen", A::Record, "Score"},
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
        {"/article-details", "ArticleDetailScreen", A::Record, "Article"},
        {"/article-form", "ArticleEditScreen", A::OptionalRecord, "Article"},
        {"/comment-form", "CommentEditScreen", A::OptionalRecord, "Comment"},
    };
    return routes;
}

// Only the mobile table appends these rows. The desktop table spells out the same paths itself, so
// a new sign-in route has to be added in both places to exist in both.
const QList<Route>& signInRoutes() {
    static const QList<Route> routes = {
        {"/login", "Login"},
        {"/register", "Registration"},
        {"/forgot-password", "ForgotPassword"},
        {"/reset-password", "ResetPassword"},
    };
    return routes;
}

Route home() {
    return {"/", "Home"};
}

// Works on its own copy of the list, so the static tables keep their empty file fields.
QList<Route> withFiles(QList<Route> routes) {
    for (Route& route : routes)
        route.file = MRoute::screenFile(route.screen);
    return routes;
}

} // namespace

QList<Route> MRoute::desktopRoutes() {
    // Home leads so that "/" opens it as a plain page, ahead of the shell row with the same path.
    // The sign-in rows keep inShell false and therefore open as root pages, not beside the first
    // column.
    QList<Route> routes{home(),
                        {"/reset-password", "ResetPassword"},
                        {"/register", "Registration"},
                        {"/login", "Login"},
                        {"/forgot-password", "ForgotPassword"}};
    // Each route is taken by value, since the shared list is const and mobileRoutes() needs the
    // same rows with inShell false.
    for (Route route : shellRoutes()) {
        route.inShell = true;
        routes << route;
    }
    return withFiles(routes);
}

QList<Route> MRoute::mobileRoutes() {
    QList<Route> routes{home()};
    // Everything of the shell except its own "/" (the home screen stands there), then sign-in.
    for (const Route& route : shellRoutes()) {
        // With inShell left false, a path such as "/settings" becomes a root page of its own here,
        // where the desktop puts it in a shell.
        if (route.path != QLatin1String("/"))
            routes << route;
    }
    routes << signInRoutes();
    return withFiles(routes);
}

qreal MRoute::startWidth() {
    // Either pointer can be null: no navigator is mounted, or its item is not in a window. Both
    // cases fall through to the device width.
    if (QQuickItem* shell = NavigationService::navigatorKey()->navigator()) {
        if (QQuickWindow* window = shell->window())
            return window->width();
    }
    return Constants::deviceWidth();
}

// A name that is not a key yields an empty text from QHash::value, which Navigator::resolve turns
// into the unknown-path page with a message. Keys must match the screen names in the route tables
// exactly, including case.
QString MRoute::screenFile(const QString& screen) {
    static const QHash<QString, QString> files = {
        {"Home", "dashboard/Home.qml"},
        {"DashboardDesktop", "dashboard/DashboardDesktop.qml"},
        {"Entry", "dashboard/Entry.qml"},
        {"Login", "auth/Login.qml"},
        {"Registration", "auth/Registration.qml"},
        {"ForgotPassword", "auth/ForgotPassword.qml"},
        {"ResetPassword", "auth/ResetPassword.qml"},
        {"UpdatePassword", "auth/UpdatePassword.qml"},
        {"SettingsScreen", "settings/SettingsScreen.qml"},
        {"UTMEScreen", "track/UTMEScreen.qml"},
        {"WAECScreen", "track/WAECScreen.qml"},
        {"PostUTMEScreen", "track/PostUTMEScreen.qml"},
        {"PracticeScreen", "session_setup/PracticeScreen.qml"},
        {"CBTScreen", "session_setup/CBTScreen.qml"},
        {"WAECPracticeScreen", "session_setup/WAECPracticeScreen.qml"},
        {"InstitutionFacultyPickerScreen", "session_setup/InstitutionFacultyPickerScreen.qml"},
        {"DownloadScreen", "download/DownloadScreen.qml"},
        {"QuestionScreen", "session/QuestionScreen.qml"},
        {"WAECQuestionScreen", "session/WAECQuestionScreen.qml"},
        {"PUTMEQuestionScreen", "session/PUTMEQuestionScreen.qml"},
        {"ScoreHistoryScreen", "score/ScoreHistoryScreen.qml"},
        {"WAECScoreHistoryScreen", "score/WAECScoreHistoryScreen.qml"},
        {"PUTMEScoreHistoryScreen", "score/PUTMEScoreHistoryScreen.qml"},
        {"ScoreHistoryDetailScreen", "score/ScoreHistoryDetailScreen.qml"},
        {"UTMEStatisticsScreen", "stats/UTMEStatisticsScreen.qml"},
        {"WAECStatisticsScreen", "stats/WAECStatisticsScreen.qml"},
        {"PUTMEStatisticsScreen", "stats/PUTMEStatisticsScreen.qml"},
        {"WAECScoreHistoryDetailScreen", "score/WAECScoreHistoryDetailScreen.qml"},
        {"PUTMEScoreHistoryDetailScreen", "score/PUTMEScoreHistoryDetailScreen.qml"},
        {"WWTBAMScreen", "challenge/WWTBAMScreen.qml"},
        {"WAECWWTBAMScreen", "challenge/WAECWWTBAMScreen.qml"},
        {"WWTBAMSubjectPicker", "challenge/WWTBAMSubjectPicker.qml"},
        {"WAECWWTBAMSubjectPicker", "challenge/WAECWWTBAMSubjectPicker.qml"},
        {"LeaderBoardScreen", "challenge/LeaderBoardScreen.qml"},
        {"WAECLeaderBoardScreen", "challenge/WAECLeaderBoardScreen.qml"},
        {"StudyNoteScreen", "study_note/StudyNoteScreen.qml"},
        {"ArticleScreen", "forum/ArticleScreen.qml"},
        {"ArticleDetailScreen", "forum/ArticleDetailScreen.qml"},
        {"ArticleEditScreen", "forum/ArticleEditScreen.qml"},
        {"CommentEditScreen", "forum/CommentEditScreen.qml"},
        {"LiteratureSummaryScreen", "study_note/LiteratureSummaryScreen.qml"},
    };
    return files.value(screen);
}
