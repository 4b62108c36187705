/*
 * Reads the desktop's colour-scheme setting over the session bus and keeps the latest value in
 * m_scheme. The constructor only subscribes to the change signal; the first prefersDark() makes
 * one blocking read, and later calls answer from the stored value. A matching change signal
 * replaces that value before changed() is emitted, so a listener that calls prefersDark() in
 * response gets the new answer without a bus call.
 */
#include "host/plugins/desktop_color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace host {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
// Start-up waits for the answer; a portal that does not answer soon is taken as none.
constexpr int kTimeoutMs = 300;

// The portal wraps the value in one or two variants, depending on its version.
std::optional<uint> schemeOf(QVariant value) {
    // Each pass strips one wrapper: a number inside two variants takes two passes, a bare number
    // none.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return ok ? std::optional<uint>(scheme) : std::nullopt;
}

// No preference (0), an unlisted number such as 3 and a missing value all give nullopt, which
// leaves the choice to the caller.
std::optional<bool> darkOf(std::optional<uint> scheme) {
    if (scheme == 1u)
        return true;
    if (scheme == 2u)
        return false;
    return std::nullopt;
}

} // namespace

DesktopColorScheme::DesktopColorScheme(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(onSettingChanged(QDBusMessage)));
}

std::optional<bool> DesktopColorScheme::prefersDark() {
    if (!m_asked) {
        // Set before the read, so a failed or timed-out call is not repeated and later callers do
        // not wait again.
        m_asked = true;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            QDBusMessage read =
                QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
            read << kGroup << kKey;
            const QDBusMessage reply = bus.call(read, QDBus::Block, kTimeoutMs);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                m_scheme = schemeOf(reply.arguments().constFirst());
        }
    }
    return darkOf(m_scheme);
}

void DesktopColorScheme::onSettingChanged(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    // The signal also reports other settings; those leave the stored value alone.
    if (arguments.size() != 3 || arguments[0].toString() != kGroup ||
        arguments[1].toString() != kKey)
        return;
    // The signal has brought a current value, so a first read is no longer needed.
    m_asked = true;
    m_scheme = schemeOf(arguments[2]);
    emit changed();
}

} // namespace host
