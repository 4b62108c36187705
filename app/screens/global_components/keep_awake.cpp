/*
 * Switches the wake lock on at construction, and off at destruction if m_releaseOnClose is set by
 * then; without a WakeLock service nothing happens.
 */
#include "screens/global_components/keep_awake.h"

#include "main/platform_services.h"
#include "platform/wake_lock.h"

namespace {

void holdWakeLock(bool on) {
    if (auto* wakeLock = PlatformServices::get<platform::WakeLock>())
        wakeLock->setEnabled(on);
}

} // namespace

KeepAwake::KeepAwake(QObject* parent) : QObject(parent) {
    holdWakeLock(true);
}

KeepAwake::~KeepAwake() {
    if (m_releaseOnClose)
        holdWakeLock(false);
}
