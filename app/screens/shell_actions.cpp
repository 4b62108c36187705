/*
 * Translates the shell's buttons and links into Navigator calls. Most of them first ask signedIn
 * and send a signed-out user to "/entry" instead of the page asked for; the forum, the study notes
 * and the support chat skip that question. The support chat opens a link rather than a route.
 */
#include "screens/shell_actions.h"

#include "routes/navigator.h"
#include "screens/links.h"

ShellActions::ShellActions(QObject* parent) : QObject(parent) {}

Navigator* ShellActions::navigator() const { return MyApp::instance()->holder<Navigator>(); }

bool ShellActions::signedIn() const { return false; }

QString ShellActions::firstName() const { return {}; }

QVariantMap ShellActions::account() const { return {}; }

void ShellActions::openDashboard() {
    if (signedIn())
        navigator()->go(QStringLiteral("/"));
    else
        navigator()->push(QStringLiteral("/entry"));
}

void ShellActions::openSignedIn(const QString& path) {
    navigator()->push(signedIn() ? path : QStringLiteral("/entry"));
}

void ShellActions::openForum() { navigator()->push(QStringLiteral("/articles")); }

void ShellActions::openStudyNotes() {
    // Pressing again while the notes are on top does not stack a second copy.
    if (navigator()->location() != QLatin1String("/study-note"))
        navigator()->push(QStringLiteral("/study-note"));
}

void ShellActions::accountButton() {
    if (!signedIn()) {
        navigator()->push(QStringLiteral("/entry"));
        return;
    }
    navigator()->go(QStringLiteral("/"));
}

void ShellActions::openSupportChat(const QString& message) {
    Links::open(Links::supportChat(message));
}

void ShellActions::enterTrack(const QString& track, bool fromSideBar) {
    if (!signedIn()) {
        navigator()->push(QStringLiteral("/entry"));
        return;
    }
    // The route of "putme" is spelled differently from its track name: "putme" gives "/post-utme",
    // while "waec" gives "/waec".
    const QString path = track == QLatin1String("putme") ? QStringLiteral("/post-utme")
                                                         : QLatin1Char('/') + track;
    // Only "utme" chosen from the side bar uses go; the other tracks, and "utme" from elsewhere,
    // are pushed.
    if (fromSideBar && track == QLatin1String("utme"))
        navigator()->go(path);
    else
        navigator()->push(path);
}
