/*
 * Turns presses in the app's shell into navigation, browser links and sign-out, using the shared
 * root holders for the account, the settings and the lists. Plain entries act at once; the reading
 * screens and the question tracks run as detached coroutines, because they may wait on the service
 * before a screen opens. Two flags, one for the reading screens and one for the update check, drop
 * presses made during such a wait. After a wait, the objects still needed are checked before they
 * are used again.
 */
#include "screens/dashboard/shell_actions.h"

#include "helpers/logging.h"
#include "helpers/utils_helper.h"
#include "main/detached_task.h"
#include "providers/config_provider.h"
#include "providers/forum_provider.h"
#include "providers/putme/question_putme_provider.h"
#include "providers/question_provider.h"
#include "providers/setting_provider.h"
#include "providers/study_note_provider.h"
#include "providers/subject_provider.h"
#include "providers/user_provider.h"
#include "providers/version_provider.h"
#include "providers/waec/question_waec_provider.h"
#include "routes/navigator.h"
#include "screens/global_components/links.h"

#include <QPointer>

namespace {

// The holder whose fetched sets feed the track's sessions.
QuestionSetHolder* questionsOf(const QString& track) {
    if (track == QLatin1String("putme"))
        return rootHolder<QuestionPUTMEProvider>();
    if (track == QLatin1String("waec"))
        return rootHolder<QuestionWAECProvider>();
    // Any other name, "utme" included, falls back to the general question holder.
    return rootHolder<QuestionProvider>();
}
} // namespace

ShellActions::ShellActions(QObject* parent) : QObject(parent) {
    // One signal serves all the account properties, so a change of name that keeps the user signed
    // in also makes QML read them again.
    connect(rootHolder<UserProvider>(), &UserProvider::changed, this,
            &ShellActions::signedInChanged);
}

Navigator* ShellActions::navigator() const {
    return rootHolder<Navigator>();
}

bool ShellActions::signedIn() const {
    return rootHolder<UserProvider>()->isSignedIn();
}

QString ShellActions::firstName() const {
    const auto& user = rootHolder<UserProvider>()->user();
    return user ? UtilsHelper::firstName(user->name()) : QString();
}

QVariantMap ShellActions::account() const {
    const auto& user = rootHolder<UserProvider>()->user();
    if (!user)
        return {};
    // An account without an id gives an empty text, so QML gets a string in either case.
    const auto id = user->id();
    return {{QStringLiteral("id"), id ? QString::number(*id) : QString()},
            {QStringLiteral("name"), user->name()},
            {QStringLiteral("username"), user->username()},
            {QStringLiteral("email"), user->email()}};
}

void ShellActions::openDashboard() {
    if (signedIn())
        navigator()->go(QStringLiteral("/"));
    else
        navigator()->push(QStringLiteral("/entry"));
}

void ShellActions::openSignedIn(const QString& path) {
    navigator()->push(signedIn() ? path : QStringLiteral("/entry"));
}

void ShellActions::openForum() {
    // The list loads while its screen opens; it is not asked for again once loaded.
    rootHolder<ArticleProvider>()->loadOnce();
    navigator()->push(QStringLiteral("/articles"));
}

void ShellActions::openStudyNotes() {
    startDetached(openReadingTask(QStringLiteral("/study-note")),
                  QStringLiteral("ShellActions - openStudyNotes"));
}

void ShellActions::openLiteratureSummary() {
    startDetached(openReadingTask(QStringLiteral("/literature-summary")),
                  QStringLiteral("ShellActions - openLiteratureSummary"));
}

QCoro::Task<> ShellActions::openReadingTask(QString path) {
    if (m_openingReading)
        co_return;
    // The flag is shared by both reading screens: while the study notes load, a press for the
    // literature summary is dropped too. It is set before the first wait, so a second press
    // already finds it.
    m_openingReading = true;
    QPointer<ShellActions> self(this);
    // The list is fetched again at every press; offline, the screen shows what it has.
    if (path == QLatin1String("/study-note"))
        co_await rootHolder<StudyNoteProvider>()->getSubjectsTask();
    else
        co_await rootHolder<LiteratureSummaryProvider>()->getLiteraturesTask();
    // The wait may outlast this object, and the flag below is a member, so it is left alone once
    // the pointer is null.
    if (!self)
        co_return;
    m_openingReading = false;
    // Pressing again while the screen is on top does not stack a second copy.
    if (navigator()->location() != path)
        navigator()->push(path);
}

void ShellActions::accountButton() {
    if (!signedIn()) {
        navigator()->push(QStringLiteral("/entry"));
        return;
    }
    rootHolder<UserProvider>()->logout();
    navigator()->go(QStringLiteral("/"));
}

void ShellActions::openNotice(const QUrl& link, const QString& route) {
    // The link wins when a notice has both; with neither, the press does nothing.
    if (!link.isEmpty())
        Links::open(link);
    else if (!route.isEmpty())
        navigator()->push(route);
}

void ShellActions::openSupportChat(const QString& message) {
    Links::open(Links::supportChat(message));
}

void ShellActions::enterTrack(const QString& track, bool fromSideBar) {
    startDetached(enterTrackTask(track, fromSideBar), QStringLiteral("ShellActions - enterTrack"));
}

// The track is taken by value because the coroutine can go on after enterTrack has returned and
// its caller's string is gone.
QCoro::Task<> ShellActions::enterTrackTask(QString track, bool fromSideBar) {
    if (!signedIn()) {
        navigator()->push(QStringLiteral("/entry"));
        co_return;
    }
    // A forced update sends the user to the download page instead of the track.
    if (rootHolder<ConfigProvider>()->forceUpdate()) {
        QPointer<ShellActions> self(this);
        QPointer<VersionProvider> versions = rootHolder<VersionProvider>();
        // When the versions were fetched earlier, the entry goes straight to the comparison
        // without a dialog.
        if (!versions->fetched()) {
            // The service may take up to the request's time-out: say so, and take one press.
            if (m_entering)
                co_return;
            m_entering = true;
            QPointer<Navigator> router = navigator();
            router->showLoading(checkingText());
            co_await versions->getAllTask();
            // The dialog may have been closed or covered by another during the wait. Popping only
            // while "loading" is still last keeps this from closing some other dialog or the
            // screen beneath.
            if (router && !router->dialogs().isEmpty() &&
                router->dialogs().last() == QLatin1String("loading"))
                router->pop();
            if (self)
                m_entering = false;
        }
        if (!self || !versions)
            co_return;
        // With no newer version known, the forced update does not hold the user back and the track
        // opens as usual.
        if (versions->hasNewerVersion()) {
            co_await Links::launch(versions->downloadUrl());
            co_return;
        }
    }
    rootHolder<SettingProvider>()->setType(track);
    // A track starts with nothing chosen from an earlier visit.
    rootHolder<SubjectProvider>()->clearSubjectSelection();
    questionsOf(track)->clearFetchedQuestionsSelection();
    // Only "putme" has a route that differs from its name: it gives "/post-utme", while "waec"
    // gives "/waec".
    const QString path =
        track == QLatin1String("putme") ? QStringLiteral("/post-utme") : QLatin1Char('/') + track;
    if (fromSideBar && track == QLatin1String("utme"))
        navigator()->go(path);
    else
        navigator()->push(path);
}
