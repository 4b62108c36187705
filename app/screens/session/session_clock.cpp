#include "screens/session/session_clock.h"

#include "main/my_app.h"
#include "providers/setting_provider.h"

#include <cmath>

SessionClock::SessionClock(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SessionClock::update);
}

void SessionClock::start(qint64 totalMs, qint64 alreadyUsedMs) {
    m_totalMs = std::max<qint64>(0, totalMs);
    m_usedBeforeMs = std::clamp<qint64>(alreadyUsedMs, 0, m_totalMs);
    m_frozenUsedMs = m_usedBeforeMs;
    m_elapsed.start();
    const bool wasFinished = m_finished;
    m_finished = false;
    if (wasFinished)
        emit finishedChanged();
    if (!m_running) {
        m_running = true;
        emit runningChanged();
    }
    update();
}

void SessionClock::startTest(qint64 alreadyUsedMs) {
    start(testTotalMs(rootHolder<SettingProvider>()->extraTimeMultiplier()), alreadyUsedMs);
}

void SessionClock::stop() {
    if (!m_running)
        return;
    m_frozenUsedMs = usedMs();
    m_running = false;
    m_timer.stop();
    emit runningChanged();
}

qint64 SessionClock::usedMs() const {
    if (!m_running)
        return m_frozenUsedMs;
    return std::min(m_totalMs, m_usedBeforeMs + m_elapsed.elapsed());
}

qint64 SessionClock::remainingMs() const {
    return m_totalMs - usedMs();
}

int SessionClock::remainingSeconds() const {
    return int((remainingMs() + 999) / 1000);
}

QString SessionClock::remainingText() const {
    const int seconds = remainingSeconds();
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool SessionClock::finalMinutes() const {
    return m_totalMs > 0 && remainingSeconds() <= kFinalMinutesSeconds;
}

qint64 SessionClock::testTotalMs(double extraTimeMultiplier) {
    const double multiplier =
        std::isfinite(extraTimeMultiplier) && extraTimeMultiplier >= 1 ? extraTimeMultiplier : 1.0;
    return std::llround(double(kTestMs) * multiplier);
}

// Works out the state again from the monotonic clock; how late this call comes does not matter.
void SessionClock::update() {
    if (!m_running)
        return;
    emit tick();
    if (remainingMs() > 0) {
        scheduleNextTick();
        return;
    }
    m_frozenUsedMs = m_totalMs;
    m_running = false;
    m_finished = true;
    emit runningChanged();
    emit finishedChanged();
    emit expired();
}

// Wakes up when the shown (rounded-up) second changes next.
void SessionClock::scheduleNextTick() {
    const qint64 remaining = remainingMs();
    const qint64 untilChange = remaining % 1000 == 0 ? 1000 : remaining % 1000;
    m_timer.start(int(std::min<qint64>(untilChange, remaining)) + 1);
}
