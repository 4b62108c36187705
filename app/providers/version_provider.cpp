/*
 * Fetches the published versions with the stored token and keeps the one for this platform only
 * when it is newer than this build. A missing token or platform entry throws into the same handler
 * as a service error, which logs it and leaves the state as it was.
 */
#include "providers/version_provider.h"

#include "helpers/logging.h"
#include "main/constants.h"
#include "models/user.h"
#include "services/api/version_api.h"

#include <QPointer>

VersionProvider::VersionProvider(QObject* parent) : QObject(parent) {}

QCoro::Task<> VersionProvider::getAllTask() {
    QPointer<VersionProvider> self(this);
    try {
        const QString token = co_await User::getAuthToken();
        if (token.isEmpty())
            throw std::runtime_error("nobody is signed in");
        const QList<Version> versions = co_await VersionApi::getAll(token);
        const auto windows = std::find_if(versions.cbegin(), versions.cend(), [](const Version& v) {
            return v.platform() == Constants::platformName();
        });
        if (windows == versions.cend())
            throw std::runtime_error("no version is published for Windows");
        // The provider may have been destroyed during either co_await, so members are touched only
        // after this check.
        if (!self)
            co_return;
        if (windows->isNewerThan(Constants::buildCount()))
            m_newest = *windows;
        m_fetched = true;
        emit changed();
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("VersionProvider - getAll"));
    }
}
