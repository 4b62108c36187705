/*
 * Builds addresses and hands them to the platform's UrlLauncher. open and openNamingAddress return
 * at once and leave launch running detached; launch waits for the answer and handles a failure in
 * one place.
 */
#include "screens/global_components/links.h"

#include "helpers/clock.h"
#include "main/detached_task.h"
#include "main/error_reporter.h"
#include "main/my_app.h"
#include "main/platform_services.h"
#include "platform/url_launcher.h"
#include "screens/global_components/snack_bar.h"

Links* Links::create(QQmlEngine*, QJSEngine*) {
    // One instance serves the whole process. C++ ownership keeps a QML engine from deleting it.
    static auto* links = new Links(nullptr);
    QJSEngine::setObjectOwnership(links, QJSEngine::CppOwnership);
    return links;
}

QUrl Links::siteUrl() {
    const QString configured = qEnvironmentVariable("STUDYQUILL_SITE_URL");
    return QUrl(configured.isEmpty() ? QStringLiteral(STUDYQUILL_SITE_URL) : configured);
}

QString Links::siteName() {
    return siteUrl().host();
}

int Links::year() {
    return Clock::now().toUTC().date().year();
}

QUrl Links::site(const QString& path) {
    QUrl url = siteUrl();
    // The path must begin with '/': a URL with a host and a relative path is invalid, and launch
    // then takes its failure branch without calling the launcher.
    url.setPath(path);
    return url;
}

QUrl Links::supportChat(const QString& message) {
    QUrl url(QStringLiteral("https://wa.me/") + QStringLiteral(STUDYQUILL_SUPPORT_NUMBER));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("text"), message);
    url.setQuery(query);
    return url;
}

QCoro::Task<bool> Links::launch(QUrl url, QString failure) {
    auto* launcher = PlatformServices::get<platform::UrlLauncher>();
    bool opened = false;
    // A missing launcher, an invalid URL and a refusal by the launcher all leave `opened` false
    // and share the handling below.
    if (launcher && url.isValid())
        opened = co_await launcher->launch(url);
    if (!opened) {
        ErrorReporter::report(failure, QString(), QStringLiteral("Links - launch"));
        // The student pressed something: a page that did not open must not look like nothing.
        if (MyApp::exists())
            rootHolder<SnackBar>()->show(failure, false);
    }
    co_return opened;
}

void Links::open(const QUrl& url) {
    startDetached(launch(url), QStringLiteral("Links - open"));
}

void Links::openNamingAddress(const QUrl& url) {
    startDetached(launch(url, QStringLiteral("Could not launch ") + url.toString()),
                  QStringLiteral("Links - open"));
}
