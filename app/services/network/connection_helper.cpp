/*
 * Answers whether the service host can be tried, in steps that stop at the first no. It waits for
 * NetworkStart, then asks the platform's connectivity service if there is one, and looks up the
 * host name last. HostLookup bridges the look-up's callback to co_await.
 */
#include "services/network/connection_helper.h"

#include "helpers/logging.h"
#include "main/platform_services.h"
#include "platform/connectivity.h"
#include "services/network/network_start.h"
#include "services/network/service_settings.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace {

int g_lookups = 0;

// Turns QHostInfo's callback into a signal a coroutine can await.
class HostLookup : public QObject {
    Q_OBJECT
public:
    void start(const QString& host) { QHostInfo::lookupHost(host, this, &HostLookup::finished); }
signals:
    void finished(const QHostInfo& info);
};

} // namespace

QCoro::Task<bool> ConnectionHelper::hasConnection() {
    co_await NetworkStart::ready();
    auto* connectivity = PlatformServices::get<platform::Connectivity>();
    if (connectivity &&
        co_await connectivity->checkConnectivity() == platform::ConnectivityStatus::None)
        co_return false;

    // Counted only after the connectivity check has passed, so an offline answer leaves dnsLookups
    // unchanged.
    ++g_lookups;
    auto lookup = std::make_unique<HostLookup>();
    // No suspension lies between start and the await, so the coroutine is listening before the
    // event loop delivers the result.
    lookup->start(ServiceSettings::hostName());
    const QHostInfo info = co_await qCoro(lookup.get(), &HostLookup::finished);
    if (info.error() != QHostInfo::NoError) {
        Log::debug(info.errorString(), QStringLiteral("ConnectionHelper - hasConnection"));
        co_return false;
    }
    for (const QHostAddress& address : info.addresses()) {
        if (!address.isNull())
            co_return true;
    }
    co_return false;
}

int ConnectionHelper::dnsLookups() {
    return g_lookups;
}

#include "connection_helper.moc"
