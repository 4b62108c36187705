#pragma once

#include <QDateTime>
#include <functional>

// The current time as the screens see it. Tests put a fixed time in its place.
class Clock {
public:
    static QDateTime now();
    // An empty function restores the system clock.
    static void setSource(std::function<QDateTime()> source);
};
