/*
 * Fetches the service's notices and turns them into the rows a dashboard lists. getNoticesTask
 * awaits getInfos, which asks for a token first, then calls the function given at construction to
 * learn who is signed in. Each notice works out its own view for that user, and the hidden ones
 * are skipped.
 */
#include "providers/info_update_provider.h"

#include "helpers/logging.h"
#include "services/api/info_update_api.h"

#include <QPointer>

InfoUpdateProvider::InfoUpdateProvider(SignedInUser signedInUser, QObject* parent)
    : QObject(parent), m_signedInUser(std::move(signedInUser)) {}

QCoro::Task<std::optional<QList<InfoUpdate>>> InfoUpdateProvider::getInfos() {
    try {
        const QString token = co_await User::getAuthToken();
        if (token.isEmpty())
            co_return std::nullopt;
        // Awaited inside the try, so that an exception from the request is caught here and becomes
        // nullopt.
        co_return co_await InfoUpdateApi::getInfos(token);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("InfoUpdateProvider - getInfo"));
        co_return std::nullopt;
    }
}

QCoro::Task<QList<Notice>> InfoUpdateProvider::getNoticesTask() {
    QPointer<InfoUpdateProvider> self(this);
    const std::optional<QList<InfoUpdate>> infos = co_await getInfos();
    // The provider can be destroyed while the fetch is suspended, so `self` is tested before a
    // member is read. A failed fetch gives the same empty list as no notices.
    if (!self || !infos)
        co_return QList<Notice>();
    // An unset function counts as nobody signed in; calling an empty std::function would throw.
    const std::optional<User> signedIn = m_signedInUser ? m_signedInUser() : std::nullopt;
    QList<Notice> notices;
    for (const InfoUpdate& info : *infos) {
        const NoticeView view = info.viewFor(signedIn);
        if (view.visibility == NoticeView::Visibility::Hidden)
            continue;
        notices << Notice{view.visibility == NoticeView::Visibility::Shown,
                          view.heading,
                          info.content(),
                          info.isWarning(),
                          info.link(),
                          info.routePath()};
    }
    co_return notices;
}
