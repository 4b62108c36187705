#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The count-down of a timed session. What remains is always worked out from a monotonic clock
// (QElapsedTimer) and the time already used, never by adding up timer ticks: a tick that comes
// late because the machine is busy, or a change of the wall clock, moves nothing. The timer only
// wakes the clock when the shown second changes.
class SessionClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY tick)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY tick)
    // True in the last five minutes: the count-down is then shown whatever the screen hides.
    Q_PROPERTY(bool finalMinutes READ finalMinutes NOTIFY tick)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY finishedChanged)

public:
    // The computer-based test's two hours.
    static constexpr qint64 kTestMs = 2 * 60 * 60 * 1000;
    static constexpr int kFinalMinutesSeconds = 5 * 60;

    explicit SessionClock(QObject* parent = nullptr);

    // Starts counting down `totalMs`, of which `alreadyUsedMs` were used before (a resumed
    // session). A clock already finished by then finishes at once.
    Q_INVOKABLE void start(qint64 totalMs, qint64 alreadyUsedMs = 0);
    // The computer-based test: two hours times the extra-time setting.
    Q_INVOKABLE void startTest(qint64 alreadyUsedMs = 0);
    // Stops counting; what was used stays readable.
    Q_INVOKABLE void stop();
    // Time used so far, never more than the total.
    Q_INVOKABLE qint64 usedMs() const;
    qint64 totalMs() const { return m_totalMs; }

    // Whole seconds left, rounded up: 02:00:00 at the start, 00:00:00 only once time is up.
    int remainingSeconds() const;
    QString remainingText() const; // "hh:mm:ss"
    bool finalMinutes() const;
    bool running() const { return m_running; }
    bool finished() const { return m_finished; }

    // The total of a computer-based test under the extra-time multiplier (1 = none).
    static qint64 testTotalMs(double extraTimeMultiplier);

signals:
    void tick();
    void runningChanged();
    void finishedChanged();
    // Once, when the time runs out.
    void expired();

private:
    qint64 remainingMs() const;
    void update();
    void scheduleNextTick();

    qint64 m_totalMs = 0;
    qint64 m_usedBeforeMs = 0;
    qint64 m_frozenUsedMs = 0;
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    bool m_running = false;
    bool m_finished = false;
};
