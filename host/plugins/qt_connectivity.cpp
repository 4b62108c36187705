/*
 * Answers each connectivity query afresh, first from Qt's network information backend. If no
 * backend loads, or it cannot tell the reachability, the network interfaces are scanned instead.
 */
#include "host/plugins/qt_connectivity.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace host {

namespace {

// The first running Wi-Fi or Ethernet interface in the system's order decides. With neither,
// another non-loopback interface such as a tunnel gives Other, and loopback alone gives None.
platform::ConnectivityStatus fromInterfaces() {
    bool loopbackOnly = true;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        if (interface.type() == QNetworkInterface::Wifi)
            return platform::ConnectivityStatus::Wifi;
        if (interface.type() == QNetworkInterface::Ethernet)
            return platform::ConnectivityStatus::Ethernet;
        // The scan goes on after this, as a Wi-Fi or Ethernet interface may still follow.
        if (!flags.testFlag(QNetworkInterface::IsLoopBack))
            loopbackOnly = false;
    }
    return loopbackOnly ? platform::ConnectivityStatus::None : platform::ConnectivityStatus::Other;
}

} // namespace

QCoro::Task<platform::ConnectivityStatus> QtConnectivity::checkConnectivity() {
    if (QNetworkInformation::loadDefaultBackend()) {
        const auto* info = QNetworkInformation::instance();
        // Only Disconnected counts as no connection; a network that reaches just the local site is
        // still reported by its medium.
        if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
            co_return platform::ConnectivityStatus::None;
        // Unknown leaves this block and falls through to the interface scan.
        if (info->reachability() != QNetworkInformation::Reachability::Unknown) {
            switch (info->transportMedium()) {
            case QNetworkInformation::TransportMedium::WiFi:
                co_return platform::ConnectivityStatus::Wifi;
            case QNetworkInformation::TransportMedium::Ethernet:
                co_return platform::ConnectivityStatus::Ethernet;
            case QNetworkInformation::TransportMedium::Cellular:
                co_return platform::ConnectivityStatus::Mobile;
            // Also taken when the backend knows the reachability but not the medium.
            default:
                co_return platform::ConnectivityStatus::Other;
            }
        }
    }
    co_return fromInterfaces();
}

} // namespace host
