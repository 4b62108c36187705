/*
 * Turns the platform's wake lock on at construction and off at destruction; without a WakeLock
 * service it does nothing.
 */
#include "screens/score/keep_awake.h"

#include "main/platform_services.h"
#include "platform/wake_lock.h"

KeepAwake::KeepAwake(QObject* parent) : QObject(parent) {
    if (auto* wakeLock = PlatformServices::get<platform::WakeLock>())
        wakeLock->setEnabled(true);
}

KeepAwake::~KeepAwake() {
    if (auto* wakeLock = PlatformServices::get<platform::WakeLock>())
        wakeLock->setEnabled(false);
}
